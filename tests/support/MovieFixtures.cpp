#include "MovieFixtures.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QtTest>

namespace MovieFixtures {

bool runFfmpeg(const QStringList& arguments, QString* output) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-y")} + arguments);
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
