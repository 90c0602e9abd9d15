/*
 * Makes small movie files with the system ffmpeg and reshapes QuickTime headers in place for
 * tests. make turns a MovieSpec into lavfi test-pattern and sine inputs plus encoder options, and
 * runFfmpeg carries out every ffmpeg call and logs its failures. The header editors read the whole
 * file and find boxes by walking size and type pairs through boxes and tracks. They then overwrite
 * a few bytes and write the file back, returning false when the expected box is not found.
 */
#include "MovieFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QtEndian>
#include <QtTest>
#include <cmath>

namespace MovieFixtures {

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

quint32 big32(const QByteArray& data, qsizetype at) {
    return qFromBigEndian<quint32>(data.constData() + at);
}

void putBig32(QByteArray& data, qsizetype at, qint32 value) {
    qToBigEndian<qint32>(value, data.data() + at);
}

// The boxes directly inside [begin, end) of the given type, as (start, size) pairs.
QList<QPair<qsizetype, qsizetype>> boxes(const QByteArray& data, qsizetype begin, qsizetype end,
                                         const char* type) {
    QList<QPair<qsizetype, qsizetype>> found;
    // Each box starts with a 4-byte big-endian size that counts its own 8-byte header; a size
    // below 8, or one reaching past end, stops the walk.
    for (qsizetype at = begin; at + 8 <= end;) {
        const qsizetype size = big32(data, at);
        if (size < 8 || at + size > end)
            break;
        if (data.mid(at + 4, 4) == type)
            found.append({at, size});
        at += size;
    }
    return found;
}

// The track boxes of the movie, each with the handler type its media declares ("vide", "soun", "text").
QList<QPair<qsizetype, QByteArray>> tracks(const QByteArray& data) {
    QList<QPair<qsizetype, QByteArray>> list;
    for (const auto& [movie, movieSize] : boxes(data, 0, data.size(), "moov")) {
        for (const auto& [track, trackSize] : boxes(data, movie + 8, movie + movieSize, "trak")) {
            const QByteArray trackBytes = data.mid(track, trackSize);
            // The handler type sits 12 bytes after the "hdlr" tag: 4 for the tag, 4 for version
            // and flags, and 4 for the pre-defined field.
            const qsizetype handler = trackBytes.indexOf("hdlr");
            if (handler >= 0)
                list.append({track, trackBytes.mid(handler + 12, 4)});
        }
    }
    return list;
}

} // namespace

QString subtitleFile(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("captions.srt"));
    return writeAll(path, "1\n00:00:00,000 --> 00:00:01,000\nHello\n") ? path : QString();
}

bool setDisplayRotation(const QString& path, int clockwiseDegrees) {
    QByteArray data = readAll(path);
    for (const auto& [track, handler] : tracks(data)) {
        if (handler != "vide")
            continue;
        const qsizetype header = data.indexOf("tkhd", track);
        if (header < 0)
            return false;
        // After the version: times, track id, duration, layer, group, volume; version 1 has 64-bit times.
        const qsizetype matrix = header + 4 + (data.at(header + 4) == 1 ? 52 : 40);
        // The matrix of a counter-clockwise turn by -clockwiseDegrees, in 16.16 fixed point.
        const double radians = -clockwiseDegrees * M_PI / 180.0;
        const auto fixed = [](double value) { return qint32(std::lround(value * 65536.0)); };
        // Only a, b, c and d of the 3x3 matrix are rewritten, at byte offsets 0, 4, 12 and 16. For
        // 90 degrees the radians are -pi/2, giving a = 0, b = 65536, c = -65536 and d = 0.
        putBig32(data, matrix + 0, fixed(std::cos(radians)));
        putBig32(data, matrix + 4, fixed(-std::sin(radians)));
        putBig32(data, matrix + 12, fixed(std::sin(radians)));
        putBig32(data, matrix + 16, fixed(std::cos(radians)));
        // The loop returns on the first video track, so any later picture track keeps its matrix.
        return writeAll(path, data);
    }
    return false;
}

bool relabelTextTrackAsMetadata(const QString& path) {
    QByteArray data = readAll(path);
    for (const auto& [track, handler] : tracks(data)) {
        if (handler != "text" && handler != "sbtl")
            continue;
        const qsizetype handlerAt = data.indexOf("hdlr", track);
        const qsizetype descriptions = data.indexOf("stsd", track);
        if (handlerAt < 0 || descriptions < 0)
            return false;
        // The same 12-byte offset as in tracks, now counted from this track's own hdlr tag.
        data.replace(handlerAt + 12, 4, "meta");
        // stsd: version and flags, entry count, then the first entry's size and type.
        data.replace(descriptions + 16, 4, "mebx");
        return writeAll(path, data);
    }
    return false;
}

QString truncatedCopy(const QString& source, const QString& fileName, qint64 bytes) {
    const QString path = QFileInfo(source).dir().filePath(fileName);
    // A byte count beyond the file's size copies the whole file.
    return writeAll(path, readAll(source).left(bytes)) ? path : QString();
}

bool runFfmpeg(const QStringList& arguments, QString* output) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // -y lets a rerun overwrite an existing output file instead of ffmpeg stopping to ask.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-y")} + arguments);
    // Waits two minutes at most; a process that cannot start also lands here, with errorString
    // telling why.
    if (!ffmpeg.waitForFinished(120000)) {
        qWarning("ffmpeg did not finish: %s", qPrintable(ffmpeg.errorString()));
        return false;
    }
    const QString text = QString::fromUtf8(ffmpeg.readAll());
    // The merged text is handed back even when ffmpeg then fails, so a caller can inspect the
    // error.
    if (output)
        *output = text;
    if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        qWarning("ffmpeg failed: %s", qPrintable(text.right(2000)));
        return false;
    }
    return true;
}

QString cutAfterMediaHeader(const QString& folder, const QString& fileName) {
    const QString whole = QDir(folder).filePath(QStringLiteral("whole-") + fileName);
    if (!runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("testsrc2=size=160x120:rate=25:duration=1"), QStringLiteral("-c:v"),
                    QStringLiteral("mjpeg"), QStringLiteral("-movflags"), QStringLiteral("+faststart"),
                    whole}))
        return {};
    QFile source(whole);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = source.readAll();
    // +faststart moves the movie index ahead of the media data. Cutting at mediaHeader + 4, just
    // after the mdat tag, therefore keeps ftyp, the whole index and the 8-byte media header, but
    // none of the frames.
    const qsizetype mediaHeader = data.indexOf("mdat");
    QFile cut(QDir(folder).filePath(fileName));
    if (mediaHeader < 0 || !cut.open(QIODevice::WriteOnly) || cut.write(data.left(mediaHeader + 4)) < 0)
        return {};
    return cut.fileName();
}

QString make(const QString& folder, const MovieSpec& request) {
    // The C locale keeps a decimal point in durations whatever the machine's locale: 2.5 s gives
    // "2.5", never "2,5", and the default 2.0 gives testsrc2=size=320x240:rate=25:duration=2.
    const QLocale c = QLocale::c();
    const QString path = QDir(folder).filePath(request.fileName);
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("testsrc2=size=%1x%2:rate=%3:duration=%4")
                              .arg(request.width)
                              .arg(request.height)
                              .arg(request.rate, c.toString(request.seconds))};
    if (request.audioRate > 0) {
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2")
                         .arg(request.audioRate)
                         .arg(c.toString(request.seconds));
    }
    arguments << QStringLiteral("-c:v") << request.videoCodec;
    if (!request.pixelFormat.isEmpty())
        arguments << QStringLiteral("-pix_fmt") << request.pixelFormat;
    if (request.audioRate > 0)
        arguments << QStringLiteral("-c:a") << request.audioCodec;
    // The extra arguments come after the codec options and just before the path, so ffmpeg takes
    // them as output options.
    arguments << request.extraArguments << path;
    return runFfmpeg(arguments) ? path : QString();
}

} // namespace MovieFixtures
