#pragma once

#include <QString>
#include <QStringList>

// Small real movies made by the system ffmpeg at test time (nothing is committed). Each call writes one file
// in the given folder and returns its path; an empty path means ffmpeg failed (the reason is in the log).
namespace MovieFixtures {

struct MovieSpec {
    QString fileName = QStringLiteral("movie.mov");
    int width = 320;
    int height = 240;
    QString rate = QStringLiteral("25");
    double seconds = 2.0;
    QString videoCodec = QStringLiteral("mpeg4"); // an ffmpeg encoder name
    QString pixelFormat;                          // empty: the encoder's default
    int audioRate = 48000;                        // 0: no audio track
    QString audioCodec = QStringLiteral("pcm_s16le");
    QStringList extraArguments; // placed before the output file
};

QString make(const QString& folder, const MovieSpec& request);

// A one-second QuickTime movie cut right after the header of its media data: its index promises frames the
// file does not hold, and ffmpeg cannot identify its picture. Written as `fileName` in `folder`.
QString cutAfterMediaHeader(const QString& folder, const QString& fileName = QStringLiteral("cut.mov"));

// A one-caption subtitle file ("captions.srt") in `folder`, for a text track; empty on failure.
QString subtitleFile(const QString& folder);

// What real cameras, phones and programs write and ffmpeg will not, done to a QuickTime file in place by
// rewriting a few bytes of its header. Each returns false when the file is not laid out as expected.

// Sets the display matrix of the first picture track: the stored picture is shown turned clockwise by
// `clockwiseDegrees`, as a phone records a portrait movie.
bool setDisplayRotation(const QString& path, int clockwiseDegrees);

// Turns the first text track (mov_text, from a subtitle input) into a phone's timed metadata track
// ("mebx"), which ffmpeg lists as a data stream it cannot decode.
bool relabelTextTrackAsMetadata(const QString& path);

// The first `bytes` bytes of `source`, written as `fileName` beside it; empty on failure.
QString truncatedCopy(const QString& source, const QString& fileName, qint64 bytes);

// Runs ffmpeg with the given arguments; returns its merged output, or fails the running test.
bool runFfmpeg(const QStringList& arguments, QString* output = nullptr);

} // namespace MovieFixtures
