#pragma once

#include <QJsonObject>
#include <QString>

// What ffprobe and a full decode by ffmpeg say of a converted movie.
namespace StreamProbe {

struct Streams {
    QJsonObject video; // the first picture stream, as ffprobe -show_streams gives it
    QJsonObject audio; // the first sound stream
    int count = 0;     // every stream, data and text included
};

Streams probe(const QString& path);

// A stream's duration: its own field, or the end of its last packet when the container keeps none (AVI).
double streamSeconds(const QString& path, const QJsonObject& stream);

// A stream's bitrate in kbit/s: its own figure, or its bytes over its duration.
double streamKbits(const QString& path, const QJsonObject& stream);

// Whether a stream carries a display matrix (a rotation flag).
bool hasDisplayMatrix(const QJsonObject& stream);

// What ffmpeg prints at warning level while it decodes every stream of the file to nothing: empty for a
// clean file. Non-monotonic timestamps, damaged frames and missing references all show here.
QString decodeWarnings(const QString& path);

} // namespace StreamProbe
