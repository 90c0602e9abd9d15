/*
 * Builds the one ffmpeg line of a single-run pass. The picture comes from the file or from a
 * framepump pipe, while sound and metadata come from the file. The container, video codec and
 * audio codec are looked up in the format tables by the names in the settings, and a name the
 * tables lack falls back to index 0. Two-pass options follow the codec's TwoPass style and point
 * at the pass log in the project folder.
 */
#include "pipeline/SingleRunCommand.h"

#include "formats/FormatTable.h"
#include "pipeline/ShellQuoting.h"
#include "pipeline/VideoCommand.h"

using namespace JobTerms;

namespace {

// For x265 the whole pass=…:stats=… list is one shell word: the log path is escaped first for the
// key=value list, then the list is quoted for the shell.
QString passOptions(Formats::TwoPass style, const QString& pass, const QString& logPath) {
    switch (style) {
    case Formats::TwoPass::PassLogFile:
        return QStringLiteral(" -pass %1 -passlogfile %2").arg(pass, quotedPath(logPath));
    case Formats::TwoPass::X265Params:
        return QStringLiteral(" -x265-params %1")
            .arg(quotedPath(QStringLiteral("pass=%1:stats=%2").arg(pass, x265ParamsValue(logPath))));
    // A codec with no two-pass style adds nothing.
    case Formats::TwoPass::None:
        break;
    }
    return {};
}

} // namespace

QString x265ParamsValue(const QString& path) {
    QString escaped;
    // Each of the four characters gets a backslash in front: "a:b" becomes "a\:b".
    for (const QChar c : path) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'') || c == QLatin1Char(':') ||
            c == QLatin1Char('='))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString singleRunCommandLine(const JobSettings& settings, const QString& pass, const QString& pathProjet,
                             const ToolPaths& tools) {
    const auto value = [&settings](const char* key) { return settings.value(QLatin1String(key)); };
    // An unknown name maps to index 0, the first entry of the table, rather than to no entry.
    const Formats::Container* container =
        Formats::container(Formats::containerIndex(value("extension")).value_or(0));
    const Formats::VideoCodec* video =
        Formats::videoCodec(Formats::videoCodecIndex(value("videoCodec")).value_or(0));
    // Pass "1" only gathers statistics: no sound, the null muxer and /dev/null as output. Passes
    // "0" and "2" write the destination.
    const bool firstPass = pass == QLatin1String("1");
    const bool withSound = hasAudio(settings) && !firstPass;
    // framepump brings the picture through a pipe; the sound and the metadata still come from the file.
    const bool framepump = value("framepump") == QLatin1String("1");
    // With framepump the pipe is input 0 and the source file is input 1, so the sound and metadata
    // maps point at 1; without it, everything comes from input 0.
    const QString fileInput = framepump ? QStringLiteral("1") : QStringLiteral("0");

    QString line = videoInput(settings, tools);
    // videoInput ends after the pipe's "-i - ", so the file is appended as a second input.
    if (framepump)
        line += QStringLiteral("-i %1").arg(quotedPath(value("source")));
    // The capital V selects video streams that are not attached pictures, and only the first one
    // is taken.
    line += QStringLiteral(" -map 0:V:0");
    if (withSound)
        line += QStringLiteral(" -map %1:a:0").arg(fileInput);
    line += QStringLiteral(" -map_metadata %1").arg(fileInput);
    line +=
        QStringLiteral(" -f %1").arg(firstPass ? QStringLiteral("null") : QLatin1String(container->muxer));
    line += QStringLiteral(" -vcodec %1").arg(QLatin1String(video->encoder));
    // The tag is written only when the codec has one and the container's bit is InMp4.
    if (video->mp4Tag && container->bit == Formats::InMp4)
        line += QStringLiteral(" -vtag %1").arg(QLatin1String(video->mp4Tag));
    // Every pass except "0" passes true to speedOptionsFor; an empty result adds nothing.
    if (const char* speed = Formats::speedOptionsFor(*video, pass != QLatin1String("0")); *speed)
        line += QLatin1Char(' ') + QLatin1String(speed);
    if (hasConstantQuality(settings)) {
        line += QStringLiteral(" %1 %2").arg(QLatin1String(video->quality.option), value("quality"));
        // libvpx reads a bitrate beside the quality as a ceiling; 0 leaves the quality alone.
        if (video->quality.zeroBitrate)
            line += QStringLiteral(" -b 0");
    } else {
        line += QStringLiteral(" -b %1").arg(value("debitVideo"));
    }
    line += pictureOptions(settings);
    // Both passes see the same picture (deinterlaced, grey...), so that the statistics fit the second.
    line += value("filters");
    // Only passes "1" and "2" get pass options, and both use the same log, so the second pass
    // reads what the first wrote.
    if (pass != QLatin1String("0"))
        line += passOptions(video->twoPass, pass, passLogPath(pathProjet));
    if (withSound) {
        const Formats::AudioCodec* audio =
            Formats::audioCodec(Formats::audioCodecIndex(value("codecAudio")).value_or(0));
        line += QStringLiteral(" -acodec %1 -ab %2 -ac %3")
                    .arg(QLatin1String(audio->encoder), value("debitAudio"), value("canaux"));
    } else {
        // The first pass, and any job without sound, drops the audio.
        line += QStringLiteral(" -an");
    }
    // Subtitle and data streams are never carried.
    line += QStringLiteral(" -sn -dn");
    // faststart moves the index to the front of a real file, so the first pass, which writes to
    // /dev/null, skips it.
    if (container->indexInFront && !firstPass)
        line += QStringLiteral(" -movflags +faststart");
    line +=
        QStringLiteral(" %1").arg(firstPass ? QStringLiteral("/dev/null") : quotedPath(value("destination")));
    return line;
}
