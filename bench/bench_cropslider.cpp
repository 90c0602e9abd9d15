// Crop slider benchmark: the crop window's frame requests over a sweep of the slider, against
// `ffmpeg -ss T -i SOURCE -frames:v 1 -f null -` for the same frames, on a 60-second 720p H.264 movie with a
// key frame every 10 seconds, a PAL DV file and an MJPEG movie.
//
//   bench_cropslider [FOLDER] [POSITIONS]
//
// The movies are made in FOLDER (default: a temporary folder) unless they are there already. The sweep moves
// the slider to POSITIONS evenly spread positions (default 40), one frame request each, as a drag across the
// whole slider does. Run with QT_QPA_PLATFORM=offscreen when there is no display.
#include "crop/CropCTRL.h"
#include "crop/MovieWrapper.h"
#include "platform/MovieToolbox.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

namespace {

QTextStream out(stdout);

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        QTextStream(stderr) << program << " failed: " << process.readAll().right(2000) << '\n';
        return false;
    }
    return true;
}

QString make(const QDir& folder, const QString& name, const QStringList& arguments) {
    const QString path = folder.filePath(name);
    if (QFileInfo::exists(path))
        return path;
    out << "Making " << path << " ..." << Qt::endl;
    const QString part = folder.filePath(QStringLiteral("part-") + name);
    if (!run(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-y"} + arguments + QStringList{part}))
        return {};
    return QFile::rename(part, path) ? path : QString();
}

struct Sweep {
    double ms = 0;
    int failures = 0;
};

// Moves the crop window's slider through `positions` positions, timing each frame request.
Sweep sweepCropWindow(const QString& path, int positions) {
    QWidget parent;
    CropCTRL crop;
    if (!crop.affCropWin(&parent, path, QString()))
        return {0, positions};
    auto* slider = parent.findChild<QSlider*>(QStringLiteral("cropSlide"));
    Sweep sweep;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < positions; ++i) {
        const QSignalBlocker blocker(slider);
        slider->setValue(slider->minimum() + (slider->maximum() - slider->minimum()) * i / (positions - 1));
        crop.advanceInMovie();
    }
    sweep.ms = double(timer.nsecsElapsed()) / 1e6;
    return sweep;
}

// The same frames by the ffmpeg tool: one seek and decode per position.
Sweep sweepFfmpeg(const QString& path, int positions) {
    const auto movie = MovieToolbox::openMovie(path);
    const QLocale c = QLocale::c();
    Sweep sweep;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < positions; ++i) {
        const float fraction = float(i) / float(positions - 1);
        const double seconds =
            double(stillFrameTime(movie->duration(), fraction)) / double(movie->timeScale());
        if (!run(QStringLiteral("ffmpeg"), {"-hide_banner", "-ss", c.toString(seconds, 'f', 6), "-i", path,
                                            "-frames:v", "1", "-f", "null", "-"}))
            ++sweep.failures;
    }
    sweep.ms = double(timer.nsecsElapsed()) / 1e6;
    return sweep;
}

void compare(const QString& label, const QString& path, int positions, double goalFps) {
    sweepCropWindow(path, 4); // the file in the page cache
    const Sweep window = sweepCropWindow(path, positions);
    const Sweep tool = sweepFfmpeg(path, positions);
    const QLocale c = QLocale::c();
    const double windowFps = positions / (window.ms / 1000);
    const double toolFps = positions / (tool.ms / 1000);
    out << label << "\n"
        << "  crop window: " << c.toString(window.ms / positions, 'f', 1) << " ms a frame, "
        << c.toString(windowFps, 'f', 1) << " frames/s" << (window.failures ? " (FAILED)" : "") << "\n"
        << "  ffmpeg -ss:  " << c.toString(tool.ms / positions, 'f', 1) << " ms a frame, "
        << c.toString(toolFps, 'f', 1) << " frames/s" << (tool.failures ? " (FAILED)" : "") << "\n";
    if (goalFps > 0)
        out << "  goal: " << c.toString(goalFps, 'f', 0) << " frames/s or more\n";
    else
        out << "  goal: no slower than ffmpeg (ratio " << c.toString(window.ms / tool.ms, 'f', 2) << ")\n";
    out << Qt::endl;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTemporaryDir temporary;
    const QDir folder(arguments.size() > 1 ? arguments.at(1) : temporary.path());
    if (!QDir().mkpath(folder.path()))
        return 1;
    const int positions = arguments.size() > 2 ? qMax(2, arguments.at(2).toInt()) : 40;

    const QString h264 = make(folder, QStringLiteral("slider-h264-720p-60s.mov"),
                              {"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25:duration=60", "-c:v",
                               "libx264", "-preset", "veryfast", "-g", "250", "-pix_fmt", "yuv420p"});
    const QString dv = make(folder, QStringLiteral("slider-pal-60s.dv"),
                            {"-f", "lavfi", "-i", "testsrc2=size=720x576:rate=25:duration=60", "-f", "lavfi",
                             "-i", "sine=sample_rate=48000:duration=60", "-target", "pal-dv"});
    const QString mjpeg = make(folder, QStringLiteral("slider-mjpeg-pal-60s.mov"),
                               {"-f", "lavfi", "-i", "testsrc2=size=720x576:rate=25:duration=60", "-c:v",
                                "mjpeg", "-pix_fmt", "yuvj420p", "-q:v", "3"});
    if (h264.isEmpty() || dv.isEmpty() || mjpeg.isEmpty())
        return 1;
    out << positions << " slider positions over the whole movie, " << QThread::idealThreadCount()
        << " cores\n\n";
    compare(QStringLiteral("H.264 720p, 60 s, key frame every 10 s"), h264, positions, 0);
    compare(QStringLiteral("PAL DV 720 x 576, 60 s"), dv, positions, 20);
    compare(QStringLiteral("MJPEG 720 x 576, 60 s"), mjpeg, positions, 20);
    return 0;
}
