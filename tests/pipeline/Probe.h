/*
 * Runs ffprobe on a converted movie and turns its answer into plain values for the tests to check.
 * probeMovie asks for a few format and stream entries as JSON and fills a ProbedMovie, keeping the
 * first video stream and counting the audio streams. maximumSaturation runs the signalstats filter
 * over the movie's start and keeps the largest SATMAX it reads. Both wait up to 30 seconds; when
 * ffprobe prints nothing, the defaults stay.
 */
#pragma once

// What ffprobe says of a converted movie.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// Every field keeps its default when ffprobe fails or writes no JSON, and the accessors then give
// an empty string or 0, since a missing key reads as empty.
struct ProbedMovie {
    QString formatName;
    double duration = 0;
    qint64 size = 0;
    QJsonObject video; // the first video stream
    int audioStreams = 0;

    QString videoCodec() const { return video.value("codec_name").toString(); }
    QString videoTag() const { return video.value("codec_tag_string").toString(); }
    int width() const { return video.value("width").toInt(); }
    int height() const { return video.value("height").toInt(); }
};

inline ProbedMovie probeMovie(const QString& path) {
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries",
                                            "format=format_name,duration,size:stream=codec_type,codec_name,"
                                            "codec_tag_string,width,height",
                                            "-of", "json", path});
    probe.waitForFinished(30000);
    const QJsonObject root = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    ProbedMovie movie;
    const QJsonObject format = root.value("format").toObject();
    movie.formatName = format.value("format_name").toString();
    // ffprobe's JSON gives duration and size as strings, so they are read as text before
    // converting; an absent or malformed value becomes 0.
    movie.duration = format.value("duration").toString().toDouble();
    movie.size = format.value("size").toString().toLongLong();
    for (const QJsonValue& value : root.value("streams").toArray()) {
        const QJsonObject stream = value.toObject();
        // The isEmpty test keeps the first video stream; any later one is ignored.
        if (stream.value("codec_type") == QLatin1String("video") && movie.video.isEmpty())
            movie.video = stream;
        if (stream.value("codec_type") == QLatin1String("audio"))
            ++movie.audioStreams;
    }
    return movie;
}

// The largest colour saturation of the first frames: about 0 for a grey picture.
inline int maximumSaturation(const QString& path) {
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-f", "lavfi", "-i", "movie='" + path + "',signalstats", "-show_entries",
                 "frame_tags=lavfi.signalstats.SATMAX", "-of", "csv=p=0", "-read_intervals", "%+0.3"});
    probe.waitForFinished(30000);
    // Stays -1 when no frame line came back. A line that does not parse counts as 0.
    int maximum = -1;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            maximum = qMax(maximum, line.trimmed().toInt());
    }
    return maximum;
}
