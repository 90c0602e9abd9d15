/*
 * Builds the commands of the steps before the video: Reframer argument lists for the export to an
 * intermediate movie and for the audio extraction to sample.wav, and the shell line that encodes
 * that WAV with faac or ffmpeg. The settings file names come from the stored codecInterm
 * preference and from the job's "freq". Every path lies in the project folder, through inProject.
 */
#include "pipeline/PrepCommands.h"

#include "pipeline/ShellQuoting.h"
#include "platform/Defaults.h"

QString exportSettingsFile(std::optional<int> codecInterm) {
    // A missing preference compares unequal to 1, so it also gives "sv3.set".
    return codecInterm == 1 ? QStringLiteral("DV.set") : QStringLiteral("sv3.set");
}

std::optional<int> storedCodecInterm() {
    const QString key = QStringLiteral("codecInterm");
    // Only a stored key yields a value, so a preference that was never set stays distinct from one
    // set to 0.
    return Defaults::shared().has(key) ? std::optional<int>(Defaults::shared().intValue(key)) : std::nullopt;
}

QString exportedSourcePath(const QString& pathProjet) {
    return inProject(pathProjet, QStringLiteral("sample.mov"));
}

QStringList exportArguments(const QString& source, const QString& pathProjet,
                            const QString& settingsFilePath) {
    return {QStringLiteral("-i"), source,           QStringLiteral("-o"), exportedSourcePath(pathProjet),
            QStringLiteral("-s"), settingsFilePath, QStringLiteral("-f"), QStringLiteral("mov")};
}

QString extractionSettingsFile(const JobSettings& settings) {
    // The setting is read as a whole number, so a "freq" that is not one gives 0 and the name
    // "wav40.set".
    return QStringLiteral("wav4%1.set").arg(settings.value(QStringLiteral("freq")).toInt());
}

QStringList extractionArguments(const JobSettings& settings, const QString& pathProjet,
                                const QString& settingsFilePath) {
    return {QStringLiteral("-i"), settings.value(QStringLiteral("source")),
            QStringLiteral("-o"), inProject(pathProjet, QStringLiteral("sample.wav")),
            QStringLiteral("-s"), settingsFilePath,
            QStringLiteral("-f"), QStringLiteral("wav")};
}

bool audioIsAac(const JobSettings& settings) {
    return settings.value(QStringLiteral("codecAudio")) == QLatin1String("aac");
}

QString faacOptions(const JobSettings& settings) {
    // The size target counts "debitAudio", so faac must write that bitrate and the chosen channels; a
    // record without them (or with nonsense) leaves faac its own choice.
    QString options;
    bool valid = false;
    // toInt reports failure through valid, so a non-number and a value of 0 or less both leave the
    // option out. "96" and "1" give " -b 96 --channels 1"; "" and "2" give " --channels 2".
    const int kbps = settings.value(QStringLiteral("debitAudio")).toInt(&valid);
    if (valid && kbps > 0)
        options += QStringLiteral(" -b %1").arg(kbps);
    const int channels = settings.value(QStringLiteral("canaux")).toInt(&valid);
    if (valid && channels > 0)
        options += QStringLiteral(" --channels %1").arg(channels);
    return options;
}

QString audioEncodingCommandLine(const JobSettings& settings, const QString& pathProjet,
                                 const ToolPaths& tools) {
    const QString wav = inProject(pathProjet, QStringLiteral("sample.wav"));
    // faac's options already begin with a space, so none is put between the program and them.
    if (audioIsAac(settings))
        return QStringLiteral("%1%2 %3").arg(quotedPath(tools.faac()), faacOptions(settings),
                                             quotedPath(wav));
    QString line = QStringLiteral("%1 -y -i %2").arg(quotedPath(tools.ffmpeg()), quotedPath(wav));
    line += QStringLiteral(" -vn");
    line += QStringLiteral(" -acodec mp3");
    // Unlike faac, ffmpeg gets "debitAudio" and "canaux" exactly as written, even when they are
    // empty.
    line += QStringLiteral(" -ab %1 -ac %2")
                .arg(settings.value(QStringLiteral("debitAudio")), settings.value(QStringLiteral("canaux")));
    line += QStringLiteral(" %1").arg(quotedPath(inProject(pathProjet, QStringLiteral("sample.mp3"))));
    return line;
}
