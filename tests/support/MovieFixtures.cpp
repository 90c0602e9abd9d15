#include "MovieFixtures.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QtTest>

namespace MovieFixtures {

bool runFfmpeg(const QStringList& arguments, QString* output) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-y")} + arguments);
    if (!ffmpeg.waitForFinished(120000)) {
        qWarning("ffmpeg did not finish: %s", qPrintable(ffmpeg.errorString()));
        return false;
    }
    const QString text = QString::fromUtf8(ffmpeg.readAll());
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
    const qsizetype mediaHeader = data.indexOf("mdat");
    QFile cut(QDir(folder).filePath(fileName));
    if (mediaHeader < 0 || !cut.open(QIODevice::WriteOnly) || cut.write(data.left(mediaHeader + 4)) < 0)
        return {};
    return cut.fileName();
}

QString make(const QString& folder, const MovieSpec& request) {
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
    arguments << request.extraArguments << path;
    return runFfmpeg(arguments) ? path : QString();
}

} // namespace MovieFixtures
