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
// A two-pass job whose sound ffmpeg joins: the second pass takes the encoded sound as a second input and
// copies it beside the picture, so that no other ffmpeg has to read the whole movie again to join them,
// and the muxing step only moves the joined movie to its place (see movedResultArguments). A single pass
// runs beside the sound's steps, before the sound exists, and leaves the joining to the muxing step.
bool joinsSoundInSecondPass(const JobSettings& settings);
// The words of an ffmpeg run (shell words, as translated) with the sound file (a shell word) as a second
// input after the first, its first audio stream copied in place of -an.
QStringList withSoundJoined(const QStringList& words, const QString& soundWord);
// Arguments of /bin/mv moving the second pass's movie, sound joined, to the destination.
QStringList movedResultArguments(const JobSettings& settings, const QString& pathProjet);
// The shell command line of the mp4creator variant: one run for the sound, one for the picture.
QString mp4creatorCommandLine(const JobSettings& settings, const QString& pathProjet, const ToolPaths& tools);
// The same tracks added by one run, as the step runs it: each start of mp4creator costs as much as adding
// a track.
QString mp4creatorRunLine(const JobSettings& settings, const QString& pathProjet, const ToolPaths& tools);
