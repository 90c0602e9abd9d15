/*
 * Asks ffprobe and ffmpeg about a media file on behalf of tests. probe() reads ffprobe's JSON
 * stream list once and keeps the first video stream, the first audio stream and the stream count.
 * streamSeconds() and streamKbits() take one of those stream objects and prefer the figure ffprobe
 * declares for it. Without one, they run ffprobe again over that stream's packets, chosen by its
 * index. streamKbits() calls streamSeconds() for its divisor, and decodeWarnings() decodes the
 * whole file with ffmpeg to a null output and returns what it printed.
 */
#include "StreamProbe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace StreamProbe {

namespace {

// Runs ffprobe at error level with the given arguments, waits up to 60 seconds and returns only
// its standard output; its error text is not returned.
QByteArray ffprobe(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("ffprobe"),
               QStringList{QStringLiteral("-v"), QStringLiteral("error")} + arguments);
    tool.waitForFinished(60000);
    return tool.readAllStandardOutput();
}

// Gives the stream's "index" field as text, the form that -select_streams takes.
QString streamIndex(const QJsonObject& stream) {
    return QString::number(stream.value(QStringLiteral("index")).toInt());
}

} // namespace

Streams probe(const QString& path) {
    const QJsonArray list = QJsonDocument::fromJson(ffprobe({"-show_streams", "-of", "json", path}))
                                .object()
                                .value(QStringLiteral("streams"))
                                .toArray();
    Streams streams;
    streams.count = int(list.size());
    for (const QJsonValue& value : list) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value(QStringLiteral("codec_type")).toString();
        // Only the first stream of each kind is kept, so a later video or audio stream leaves the
        // earlier one in place.
        if (type == QLatin1String("video") && streams.video.isEmpty())
            streams.video = stream;
        else if (type == QLatin1String("audio") && streams.audio.isEmpty())
            streams.audio = stream;
    }
    return streams;
}

double streamSeconds(const QString& path, const QJsonObject& stream) {
    bool ok = false;
    // ffprobe writes the duration as a string, so it is parsed here; a missing or unparsable value
    // leaves ok false and the packet fallback runs.
    const double declared = stream.value(QStringLiteral("duration")).toString().toDouble(&ok);
    if (ok && declared > 0)
        return declared;
    const QByteArray packets = ffprobe({"-select_streams", streamIndex(stream), "-show_entries",
                                        "packet=pts_time,duration_time", "-of", "csv=p=0", path});
    double end = 0;
    // Each CSV line is pts_time,duration_time, and the stream ends where its latest packet ends:
    // "1.960000,0.040000" gives 2.0. Lines with fewer than two fields, such as the trailing empty
    // one, are skipped.
    for (const QByteArray& line : packets.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        if (fields.size() >= 2)
            end = qMax(end, fields.at(0).toDouble() + fields.at(1).toDouble());
    }
    return end;
}

double streamKbits(const QString& path, const QJsonObject& stream) {
    bool ok = false;
    const double declared = stream.value(QStringLiteral("bit_rate")).toString().toDouble(&ok);
    // The declared bit_rate is in bit/s, so "128000" gives 128 kbit/s.
    if (ok && declared > 0)
        return declared / 1000.0;
    const QByteArray sizes = ffprobe(
        {"-select_streams", streamIndex(stream), "-show_entries", "packet=size", "-of", "csv=p=0", path});
    qint64 bytes = 0;
    // Sums the packet sizes; empty lines convert to 0 and add nothing.
    for (const QByteArray& line : sizes.split('\n'))
        bytes += line.trimmed().toLongLong();
    const double seconds = streamSeconds(path, stream);
    // Converts bytes to kilobits and divides by seconds: 250000 bytes over 2 s give 250000 × 8 /
    // 1000 / 2 = 1000 kbit/s. A zero duration returns 0 instead of dividing.
    return seconds > 0 ? bytes * 8.0 / 1000.0 / seconds : 0;
}

bool hasDisplayMatrix(const QJsonObject& stream) {
    for (const QJsonValue& data : stream.value(QStringLiteral("side_data_list")).toArray()) {
        if (data.toObject().value(QStringLiteral("side_data_type")).toString() ==
            QLatin1String("Display Matrix"))
            return true;
    }
    return false;
}

QString decodeWarnings(const QString& path) {
    QProcess ffmpeg;
    // Merging the channels lets readAll() collect the warnings that ffmpeg writes to standard
    // error.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // The "?" after each map keeps a missing video or audio stream from being an error, and
    // -nostdin keeps ffmpeg from reading standard input.
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-nostdin", "-v", "warning", "-i", path, "-map",
                                            "0:v?", "-map", "0:a?", "-f", "null", "-"});
    if (!ffmpeg.waitForFinished(120000))
        return QStringLiteral("ffmpeg did not finish decoding");
    const QString text = QString::fromUtf8(ffmpeg.readAll()).trimmed();
    // A crash or a non-zero exit always yields non-empty text, so a caller that tests for
    // emptiness sees the failure even when ffmpeg printed nothing.
    if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return text.isEmpty() ? QStringLiteral("ffmpeg failed to decode") : text;
    return text;
}

} // namespace StreamProbe
