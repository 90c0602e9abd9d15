#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// Source movies for the benchmarks, made by ffmpeg in a folder the first time and reused after.

// Makes PATH by running ffmpeg with INPUTS_AND_OPTIONS followed by a partial file that is renamed to PATH
// once whole, so that an interrupted run leaves nothing to reuse; nothing when PATH exists already. Returns
// PATH, or an empty text when ffmpeg failed.
QString movieMadeOnce(const QString& path, const QStringList& inputsAndOptions);

// A 1280x720, 25 frames a second test pattern in H.264 (x264 at the given speed preset, a key frame every
// 10 seconds) with a stereo AAC tone a different pitch on each side, in QuickTime.
QString testPatternMovie(const QDir& folder, int seconds, const QString& x264Preset);

// A 10-minute raw PAL DV file with 48 kHz stereo sound.
QString palDvMovie(const QDir& folder);
