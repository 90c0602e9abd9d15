#pragma once

#include "pipeline/JobSettings.h"
#include "pipeline/ToolPaths.h"

// The shell command line of a video pass ("0" single, "1" first, "2" second), written fragment by fragment
// in the option dialect of the job settings, before translation for the shipped ffmpeg.
QString videoCommandLine(const JobSettings& settings, const QString& pass, const QString& pathProjet,
                         const ToolPaths& tools);

// The file a video pass writes: the destination, or "sample" with the right extension in the project folder
// when muxing follows.
QString videoOutputPath(const JobSettings& settings, const QString& pathProjet);

// The start of a video pass's line: ffmpeg reading the source, or framepump decoding it into ffmpeg's input.
QString videoInput(const JobSettings& settings, const ToolPaths& tools);

// The statistics a first pass leaves for the second, in the project folder.
QString passLogPath(const QString& pathProjet);

// The frame rate, the crop and the output size of a video pass, in the option dialect of the job settings.
QString pictureOptions(const JobSettings& settings);
