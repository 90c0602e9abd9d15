#include "pipeline/MuxCommands.h"

#include "pipeline/ShellQuoting.h"

QString muxAudioPath(const JobSettings& settings, const QString& pathProjet) {
    const QString extension = settings.value(QStringLiteral("codecAudio")) == QLatin1String("aac")
                                  ? QStringLiteral("aac")
                                  : QStringLiteral("mp3");
    return QStringLiteral("%1.%2").arg(inProject(pathProjet, QStringLiteral("sample")), extension);
}

QStringList ffmpegMuxArguments(const JobSettings& settings, const QString& pathProjet) {
    const QString extension = settings.value(QStringLiteral("extension"));
    return {QStringLiteral("-y"),
            QStringLiteral("-f"),
            extension,
            QStringLiteral("-i"),
            QStringLiteral("%1.%2").arg(inProject(pathProjet, QStringLiteral("sample")), extension),
            QStringLiteral("-i"),
            muxAudioPath(settings, pathProjet),
            QStringLiteral("-vcodec"),
            QStringLiteral("copy"),
            QStringLiteral("-acodec"),
            QStringLiteral("copy"),
            settings.value(QStringLiteral("destination"))};
}

QString mp4creatorCommandLine(const JobSettings& settings, const QString& pathProjet,
                              const ToolPaths& tools) {
    const QString creator = quotedPath(tools.mp4creator());
    const QString destination = quotedPath(settings.value(QStringLiteral("destination")));
    QString line;
    if (JobTerms::hasAudio(settings)) {
        const QString audio = quotedPath(muxAudioPath(settings, pathProjet));
        line += settings.value(QStringLiteral("codecAudio")) == QLatin1String("aac")
                    ? QStringLiteral("%1 %2 -aac-profile=4 %3; ").arg(creator, audio, destination)
                    : QStringLiteral("%1 %2 %3; ").arg(creator, audio, destination);
    }
    line += QStringLiteral("%1 %2 -rate=%3 %4")
                .arg(creator, quotedPath(inProject(pathProjet, QStringLiteral("sample.h264"))),
                     settings.value(QStringLiteral("framerate")), destination);
    return line;
}
