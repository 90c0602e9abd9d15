/*
 * Builds benchmark source movies with ffmpeg and keeps them in a folder, so a later call returns
 * the existing file unchanged. Each movie is written under a temporary name and renamed into place
 * only after it is complete. An empty string means failure. The test pattern goes straight through
 * movieMadeOnce, while the DV movie is stitched together from a one-second clip made the same way.
 */
#include "BenchMovies.h"

#include "BenchProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QString movieMadeOnce(const QString& path, const QStringList& inputsAndOptions) {
    if (QFileInfo::exists(path))
        return path;
    QTextStream(stderr) << "Making " << path << " ..." << Qt::endl;
    // The partial name keeps the real suffix so ffmpeg still picks the container from the
    // extension, for example "a.mov" becomes "a.mov.part.mov".
    const QString part = path + QStringLiteral(".part.") + QFileInfo(path).suffix();
    const bool made = runToEnd(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-nostdin", "-y"} +
                                                             inputsAndOptions + QStringList{part})
                          .ok;
    // The rename happens only after ffmpeg succeeds; a failed rename also yields an empty string.
    return made && QFile::rename(part, path) ? path : QString();
}

QString testPatternMovie(const QDir& folder, int seconds, const QString& x264Preset) {
    // The length goes into the file name as well, so different lengths are cached as different
    // files, for example 60 gives "h264-720p-60s-stereo.mov".
    const QString duration = QString::number(seconds);
    return movieMadeOnce(
        folder.filePath(QStringLiteral("h264-720p-%1s-stereo.mov").arg(duration)),
        {"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=1280x720:rate=25:duration=%1").arg(duration),
         "-f", "lavfi", "-i",
         QStringLiteral("aevalsrc=0.2*sin(2*PI*440*t)|0.2*sin(2*PI*554*t):sample_rate=48000:duration=%1")
             .arg(duration),
         "-c:v", "libx264", "-preset", x264Preset, "-g", "250", "-c:a", "aac", "-b:a", "128k"});
}

QString palDvMovie(const QDir& folder) {
    const QString path = folder.filePath(QStringLiteral("pal-dv-10min.dv"));
    if (QFileInfo::exists(path))
        return path;
    // Raw DV is a run of self-contained frames: one second of it, 600 times over, is a valid 10-minute file.
    const QString second =
        movieMadeOnce(folder.filePath(QStringLiteral("pal-dv-1s.dv")),
                      {"-f", "lavfi", "-i", "testsrc2=size=720x576:rate=25:duration=1", "-f", "lavfi", "-i",
                       "sine=sample_rate=48000:duration=1", "-ac", "2", "-target", "pal-dv"});
    if (second.isEmpty())
        return {};
    QTextStream(stderr) << "Making " << path << " ..." << Qt::endl;
    QFile input(second);
    // No extension is needed here, because this file is written by plain copying rather than by
    // ffmpeg.
    QFile output(path + QStringLiteral(".part"));
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly))
        return {};
    // The whole one-second clip is held in memory and written 600 times, which gives 600 seconds.
    const QByteArray frames = input.readAll();
    for (int i = 0; i < 600; ++i)
        output.write(frames);
    output.close();
    // The clip is deleted afterwards, so it is only made again if the ten-minute file is missing.
    input.remove();
    return QFile::rename(output.fileName(), path) ? path : QString();
}
