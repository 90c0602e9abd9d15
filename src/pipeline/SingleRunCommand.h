#pragma once

#include "pipeline/JobSettings.h"
#include "pipeline/ToolPaths.h"

// The line of one pass of a single-run job ("0" the only pass, "1" the first of two, "2" the second): one
// ffmpeg run that writes the finished file, picture and sound together, in the option dialect of the job
// settings, before translation for the shipped ffmpeg. A first pass writes only its statistics.
QString singleRunCommandLine(const JobSettings& settings, const QString& pass, const QString& pathProjet,
                             const ToolPaths& tools);

// A path as a value of libx265's key=value list, where ':' and '=' separate and '\' and '\'' quote.
QString x265ParamsValue(const QString& path);
