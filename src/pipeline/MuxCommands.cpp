/*
 * Builds the last step of a job in two forms: argument lists for ffmpeg and /bin/mv run directly,
 * and shell command lines for mp4creator, all read from the job settings record. Every command
 * that names the encoded sound takes it from muxAudioPath, so they all agree on one file. When
 * joinsSoundInSecondPass holds, withSoundJoined rewrites the second pass's words so that it also
 * takes the sound, and movedResultArguments then only moves that movie to the destination.
 */
#include "pipeline/MuxCommands.h"

#include "pipeline/ShellQuoting.h"

QString muxAudioPath(const JobSettings& settings, const QString& pathProjet) {
    // Any "codecAudio" other than "aac", an empty one included, names the MP3 file.
    const QString extension = settings.value(QStringLiteral("codecAudio")) == QLatin1String("aac")
                                  ? QStringLiteral("aac")
                                  : QStringLiteral("mp3");
    return QStringLiteral("%1.%2").arg(inProject(pathProjet, QStringLiteral("sample")), extension);
}

QStringList ffmpegMuxArguments(const JobSettings& settings, const QString& pathProjet) {
    // The "extension" setting is both ffmpeg's -f format and the suffix of the encoded video in
    // the project folder, so the two always agree.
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

bool joinsSoundInSecondPass(const JobSettings& settings) {
    // All four terms must hold. H.264 in MP4 goes through mp4creator instead, so its second pass
    // never takes the sound.
    return JobTerms::isTwoPass(settings) && JobTerms::hasAudio(settings) && JobTerms::needsMuxing(settings) &&
           !JobTerms::isH264InMp4(settings);
}

QStringList withSoundJoined(const QStringList& words, const QString& soundWord) {
    QStringList joined;
    bool soundAdded = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        // Every "-an" is replaced, not only the first. The replacement maps the first input's
        // video and the second input's first audio stream, and copies the audio.
        if (word == QLatin1String("-an")) {
            joined << QStringLiteral("-map") << QStringLiteral("0:V:0") << QStringLiteral("-map")
                   << QStringLiteral("1:a:0") << QStringLiteral("-acodec") << QStringLiteral("copy");
            continue;
        }
        joined << word;
        // Options before an input apply to it: the sound goes right after the movie's input.
        if (word == QLatin1String("-i") && !soundAdded && i + 1 < words.size()) {
            joined << words.at(++i) << QStringLiteral("-i") << soundWord;
            soundAdded = true;
        }
    }
    return joined;
}

QStringList movedResultArguments(const JobSettings& settings, const QString& pathProjet) {
    const QString extension = settings.value(QStringLiteral("extension"));
    // "-f" replaces an existing destination without asking. "--" ends the options, so a
    // destination that begins with "-" is read as a path.
    return {QStringLiteral("-f"), QStringLiteral("--"),
            QStringLiteral("%1.%2").arg(inProject(pathProjet, QStringLiteral("sample")), extension),
            settings.value(QStringLiteral("destination"))};
}

QString mp4creatorRunLine(const JobSettings& settings, const QString& pathProjet, const ToolPaths& tools) {
    // The sound is named before the picture, with -aac-profile=4 only for AAC. The frame rate goes
    // in unquoted, exactly as stored in "framerate".
    QStringList words{quotedPath(tools.mp4creator())};
    if (JobTerms::hasAudio(settings)) {
        words << quotedPath(muxAudioPath(settings, pathProjet));
        if (settings.value(QStringLiteral("codecAudio")) == QLatin1String("aac"))
            words << QStringLiteral("-aac-profile=4");
    }
    words << quotedPath(inProject(pathProjet, QStringLiteral("sample.h264")))
          << QStringLiteral("-rate=%1").arg(settings.value(QStringLiteral("framerate")))
          << quotedPath(settings.value(QStringLiteral("destination")));
    return words.join(QLatin1Char(' '));
}

QString mp4creatorCommandLine(const JobSettings& settings, const QString& pathProjet,
                              const ToolPaths& tools) {
    const QString creator = quotedPath(tools.mp4creator());
    const QString destination = quotedPath(settings.value(QStringLiteral("destination")));
    QString line;
    if (JobTerms::hasAudio(settings)) {
        const QString audio = quotedPath(muxAudioPath(settings, pathProjet));
        // The sound's run ends with "; " so that the picture's run follows it in the same shell
        // line. Both runs name the same destination.
        line += settings.value(QStringLiteral("codecAudio")) == QLatin1String("aac")
                    ? QStringLiteral("%1 %2 -aac-profile=4 %3; ").arg(creator, audio, destination)
                    : QStringLiteral("%1 %2 %3; ").arg(creator, audio, destination);
    }
    line += QStringLiteral("%1 %2 -rate=%3 %4")
                .arg(creator, quotedPath(inProject(pathProjet, QStringLiteral("sample.h264"))),
                     settings.value(QStringLiteral("framerate")), destination);
    return line;
}
