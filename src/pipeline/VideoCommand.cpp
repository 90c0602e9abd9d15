/*
 * Writes the shell line of a video pass. Single-run jobs are handed to singleRunCommandLine. Any
 * other job gets a video-only line built from videoInput, pictureOptions and passLogPath, written
 * to the destination or to a sample file in the project folder when muxing follows. The line stays
 * in the option dialect of the settings.
 */
#include "pipeline/VideoCommand.h"

#include "pipeline/ShellQuoting.h"
#include "pipeline/SingleRunCommand.h"

using namespace JobTerms;

QString videoOutputPath(const JobSettings& settings, const QString& pathProjet) {
    // Example: H.264 for mp4 that needs muxing writes <project>/sample.h264, a raw stream; any
    // other muxed job writes sample.<extension>.
    if (!needsMuxing(settings))
        return settings.value(QStringLiteral("destination"));
    const QString extension =
        isH264InMp4(settings) ? QStringLiteral("h264") : settings.value(QStringLiteral("extension"));
    return QStringLiteral("%1.%2").arg(inProject(pathProjet, QStringLiteral("sample")), extension);
}

QString videoCommandLine(const JobSettings& settings, const QString& pass, const QString& pathProjet,
                         const ToolPaths& tools) {
    if (isSingleRun(settings))
        return singleRunCommandLine(settings, pass, pathProjet, tools);
    const auto value = [&settings](const char* key) { return settings.value(QLatin1String(key)); };
    const QString videoCodec = value("videoCodec");
    const QString extension = value("extension");
    const QString logPath = passLogPath(pathProjet);

    QString line = videoInput(settings, tools);
    // H.264 meant for mp4 is written as a raw h264 stream, and the muxing step wraps it.
    line += isH264InMp4(settings) ? QStringLiteral(" -f h264") : QStringLiteral(" -f %1").arg(extension);
    line += QStringLiteral(" -vcodec %1").arg(videoCodec);
    // In AVI, -vtag sets the stored tag: DX50 for mpeg4 and XVID for xvid; any other codec gets no
    // -vtag.
    if (extension == QLatin1String("avi")) {
        if (videoCodec == QLatin1String("mpeg4"))
            line += QStringLiteral(" -vtag DX50");
        else if (videoCodec == QLatin1String("xvid"))
            line += QStringLiteral(" -vtag XVID");
    }
    line += QStringLiteral(" -b %1").arg(value("debitVideo"));
    line += pictureOptions(settings);
    if (pass == QLatin1String("1")) {
        // The first pass only gathers statistics: the encoder options wait for the second.
        line += QStringLiteral(" -pass 1 -passlogfile %1").arg(quotedPath(logPath));
    } else {
        // Passes "0" and "2" get the filters, and only "2" reads the log.
        line += value("filters");
        if (pass == QLatin1String("2"))
            line += QStringLiteral(" -pass 2 -passlogfile %1").arg(quotedPath(logPath));
    }
    // Sound never goes through this line; it has its own steps.
    line += QStringLiteral(" -an");
    line += QStringLiteral(" %1").arg(quotedPath(videoOutputPath(settings, pathProjet)));
    return line;
}

QString videoInput(const JobSettings& settings, const ToolPaths& tools) {
    const QString source = quotedPath(settings.value(QStringLiteral("source")));
    if (settings.value(QStringLiteral("framepump")) == QLatin1String("1")) {
        // With framepump the line is a pipe: framepump reads the source and ffmpeg reads its
        // output as yuv4mpegpipe on stdin. The line ends open after "-i - " so that callers can
        // append options or a second input.
        return QStringLiteral("%1  %2 -F 25:1 -a 4:3 -f -s %3| %4 -f yuv4mpegpipe -y -i - ")
            .arg(quotedPath(tools.framepump()), settings.value(QStringLiteral("srcdim")), source,
                 quotedPath(tools.ffmpeg()));
    }
    // Otherwise ffmpeg reads the source directly, and -y lets it overwrite an output that already
    // exists.
    return QStringLiteral("%1 -y -i %2").arg(quotedPath(tools.ffmpeg()), source);
}

QString passLogPath(const QString& pathProjet) {
    return inProject(pathProjet, QStringLiteral("encodage.log"));
}

QString pictureOptions(const JobSettings& settings) {
    const auto value = [&settings](const char* key) { return settings.value(QLatin1String(key)); };
    // Each option starts with a space so it can be appended straight onto a line; the crop is
    // added only when cropTop is present, and then all four values are read.
    QString options = QStringLiteral(" -r %1").arg(value("framerate"));
    if (settings.contains(QStringLiteral("cropTop"))) {
        options += QStringLiteral(" -croptop %1 -cropbottom %2 -cropleft %3 -cropright %4")
                       .arg(value("cropTop"), value("cropBottom"), value("cropLeft"), value("cropRight"));
    }
    options += QStringLiteral(" -s %1").arg(value("dimensions"));
    return options;
}
