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

QString make(const QString& folder, const Spec& spec) {
    const QLocale c = QLocale::c();
    const QString path = QDir(folder).filePath(spec.fileName);
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("testsrc2=size=%1x%2:rate=%3:duration=%4")
                              .arg(spec.width)
                              .arg(spec.height)
                              .arg(spec.rate, c.toString(spec.seconds))};
    if (spec.audioRate > 0) {
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2")
                         .arg(spec.audioRate)
                         .arg(c.toString(spec.seconds));
    }
    arguments << QStringLiteral("-c:v") << spec.videoCodec;
    if (!spec.pixelFormat.isEmpty())
        arguments << QStringLiteral("-pix_fmt") << spec.pixelFormat;
    if (spec.audioRate > 0)
        arguments << QStringLiteral("-c:a") << spec.audioCodec;
    arguments << spec.extraArguments << path;
    return runFfmpeg(arguments) ? path : QString();
}

} // namespace MovieFixtures
