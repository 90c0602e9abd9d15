#pragma once

#include "pipeline/JobSettings.h"
#include "pipeline/ToolPaths.h"

#include <QStringList>

// The last step of jobs with audio or H.264 in MP4: ffmpeg copies the encoded video and audio into the
// destination, or mp4creator builds the MP4 from the raw H.264 stream (and the audio, first).

// "sample.aac" or "sample.mp3" in the project folder.
QString muxAudioPath(const JobSettings& settings, const QString& pathProjet);
// Arguments of ffmpeg run directly: -y -f EXT -i VIDEO -i AUDIO -vcodec copy -acodec copy DESTINATION.
QStringList ffmpegMuxArguments(const JobSettings& settings, const QString& pathProjet);
// The shell command line of the mp4creator variant.
QString mp4creatorCommandLine(const JobSettings& settings, const QString& pathProjet, const ToolPaths& tools);
