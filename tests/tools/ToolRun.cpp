/*
 * Runs the bundled helper tools, and ffmpeg or ffprobe, from tests and turns what they print into
 * values to compare. run() starts a tool from the Resources folder and reports its exit code,
 * whether it crashed, and both output streams. The other functions go through runCapturing() and
 * parse ffprobe JSON, framemd5 text or CSV lines. Every text parser here splits its input with
 * lines().
 */
#include "ToolRun.h"

#include "platform/ResourcesDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace ToolRun {
namespace {

// Waits up to two minutes; on a timeout it only warns and still returns whatever output was read.
// Standard error is handed back through errors only when a pointer is given.
QByteArray runCapturing(const QString& program, const QStringList& arguments, QString* errors = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        qWarning("%s did not finish", qPrintable(program));
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return process.readAllStandardOutput();
}

// The checksum column of framemd5 lines, with the stream index and size when asked.
QStringList framemd5(const QByteArray& text, bool withStreamAndSize) {
    QStringList hashes;
    for (const QString& line : lines(text)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        // A framemd5 data line has six comma-separated fields: stream index, dts, pts, duration,
        // size and checksum. Shorter lines are skipped.
        if (fields.size() < 6)
            continue;
        // With withStreamAndSize, the line "0, 0, 0, 1, 3110400, <checksum>" becomes "0 3110400
        // <checksum>"; without it only the checksum is kept.
        hashes << (withStreamAndSize ? QStringLiteral("%1 %2 %3")
                                           .arg(fields[0].trimmed(), fields[4].trimmed(), fields[5].trimmed())
                                     : fields[5].trimmed());
    }
    return hashes;
}

} // namespace

QString toolPath(const QString& name) {
    return ResourcesDir::path(name);
}

Result run(const QString& tool, const QStringList& arguments, const QString& outputFile) {
    QProcess process;
    // Once output goes to a file, readAllStandardOutput() returns nothing for this run.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(toolPath(tool), arguments);
    Result result;
    // On a timeout the tool is killed and reaped, and the default Result is returned, so a hang
    // shows as exit code -1 and not crashed.
    if (!process.waitForFinished(120000)) {
        qWarning("%s did not finish: %s", qPrintable(tool), qPrintable(process.errorString()));
        process.kill();
        process.waitForFinished();
        return result;
    }
    // The exit code means something only for a normal exit; crashed lets callers tell the two
    // cases apart.
    result.crashed = process.exitStatus() != QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QJsonObject probe(const QString& path, bool countFrames) {
    QStringList arguments{
        QStringLiteral("-v"),   QStringLiteral("error"),        QStringLiteral("-print_format"),
        QStringLiteral("json"), QStringLiteral("-show_format"), QStringLiteral("-show_streams")};
    if (countFrames)
        arguments << QStringLiteral("-count_frames");
    return QJsonDocument::fromJson(runCapturing(QStringLiteral("ffprobe"), arguments << path)).object();
}

QJsonObject streamOf(const QJsonObject& probe, const QString& kind) {
    // Streams are searched in ffprobe's order, so the first stream of the kind in that list is
    // returned.
    for (const QJsonValue& stream : probe.value(QStringLiteral("streams")).toArray()) {
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == kind)
            return stream.toObject();
    }
    return {};
}

double number(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    // ffprobe writes many numbers as strings ("48000") and some as JSON numbers, and both paths
    // give a double. A missing key or text that does not parse gives 0.
    return value.isDouble() ? value.toDouble() : value.toString().toDouble();
}

QString decodeComplaints(const QString& path) {
    QString complaints;
    // -map 0 decodes every stream and the null muxer keeps the decoded data, so only the warnings
    // on standard error are kept.
    runCapturing(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-v"),
                  QStringLiteral("warning"), QStringLiteral("-i"), path, QStringLiteral("-map"),
                  QStringLiteral("0"), QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")},
                 &complaints);
    // Raw ADTS and MP3 streams carry no duration: the reader's note about estimating it is no complaint.
    QStringList kept;
    // Drops every line that mentions the duration estimate and keeps the other lines in their
    // order.
    for (const QString& line : lines(complaints.toUtf8())) {
        if (!line.contains(QLatin1String("Estimating duration from bitrate")))
            kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

QStringList pictureHashes(const QString& path, const QStringList& inputOptions) {
    // -map 0:v:0 decodes only the first video stream. inputOptions go before -i so that they apply
    // to reading the input.
    return framemd5(runCapturing(QStringLiteral("ffmpeg"),
                                 QStringList{QStringLiteral("-v"), QStringLiteral("error")} + inputOptions +
                                     QStringList{QStringLiteral("-i"), path, QStringLiteral("-map"),
                                                 QStringLiteral("0:v:0"), QStringLiteral("-f"),
                                                 QStringLiteral("framemd5"), QStringLiteral("-")}),
                    false);
}

QStringList packetHashes(const QString& path, const QStringList& inputOptions) {
    // -c copy hashes the packets as stored, not the decoded pictures, and covers every stream.
    return framemd5(
        runCapturing(QStringLiteral("ffmpeg"),
                     QStringList{QStringLiteral("-v"), QStringLiteral("error")} + inputOptions +
                         QStringList{QStringLiteral("-i"), path, QStringLiteral("-map"), QStringLiteral("0"),
                                     QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"),
                                     QStringLiteral("framemd5"), QStringLiteral("-")}),
        true);
}

QList<double> pictureTimes(const QString& path) {
    QList<double> times;
    const QByteArray text = runCapturing(QStringLiteral("ffprobe"),
                                         {QStringLiteral("-v"), QStringLiteral("error"),
                                          QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                                          QStringLiteral("-show_entries"), QStringLiteral("frame=pts_time"),
                                          QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    // Each CSV line holds one frame's pts_time; a line that does not parse as a number gives 0.
    for (const QString& line : lines(text))
        times << line.trimmed().toDouble();
    return times;
}

QStringList lines(const QByteArray& text) {
    // Splitting on either character and skipping empty parts turns "a\r\nb\n" into ["a", "b"].
    return QString::fromUtf8(text).split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
}

} // namespace ToolRun
