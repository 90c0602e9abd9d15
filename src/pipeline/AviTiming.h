#pragma once

#include <QString>
#include <QStringList>

// An AVI keeps no times of its own: a picture's time is its position in the stream times the one frame
// rate of the stream. What the ffmpeg runs of a job add to their spelled options so that such files are
// written with a rate their readers agree on, and are read back with times for every picture.

// The rate an AVI is written at for a rate of the job settings, as ffmpeg's -r reads it. Readers take an
// AVI's rate for the standard rate nearest to it (ffmpeg's list: twelfths of a frame per second up to 30,
// whole rates to 60, the NTSC rates x 1000/1001); a movie written at 30.12 would be re-timed at 30 and show
// two pictures in one tick ("non monotonically increasing dts"). So a rate within 1 % of a standard rate is
// that rate: "29.97" gives "30000/1001", "30.12" gives "30". A rate that already is a standard one, or lies
// near none, keeps its text.
QString aviFrameRate(const QString& written);

// The options of one translated ffmpeg run, for a run that writes an AVI (its output "-f avi"): the rate
// as aviFrameRate() gives it, and no B-frames from libx264, whose pictures stored out of their order would
// need presentation times. Other runs are returned unchanged.
QStringList withAviTiming(const QStringList& arguments);

// The options of the run that copies an H.264 AVI and the sound into the destination: ffmpeg gives H.264
// read from an AVI no presentation times, so they are made from the decoding times.
QStringList withGeneratedPresentationTimes(const QStringList& muxArguments);
