// Analysis benchmark: `kestrane-cli analyse` against the bare `ffmpeg -i` on a 60-second 720p H.264 movie and
// a 10-minute PAL DV file, and one still frame at 5 % in-process against
// `ffmpeg -ss T -i SOURCE -frames:v 1 -f null -` for the same frame. The analysis is also timed inside this
// running process, as the desktop application runs it, apart from kestrane-cli's own start.
//
//   bench_analysis [FOLDER] [RUNS]
//
// The movies are made in FOLDER (default: a temporary folder) unless they are there already. Each figure is
// the median wall-clock time of RUNS runs (default 7).
#include "BenchMovies.h"
#include "crop/MovieWrapper.h"
#include "intake/SourceAnalysis.h"
#include "platform/MovieToolbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

QTextStream out(stdout);

QString ffmpegTool() {
    return QDir(qEnvironmentVariable("KESTRANE_RESOURCES_DIR")).filePath(QStringLiteral("ffmpeg"));
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
        QTextStream(stderr) << program << " failed: " << process.readAll().right(2000) << '\n';
        return false;
    }
    process.readAll();
    return true;
}

struct Timing {
    double wallMs = 0;
    double cpuMs = 0; // user + system, of this process or of the tool processes it ran
};

double cpuMsOf(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Medians of both clocks: the wall clock is what a user waits, the processor time what the work costs
// whatever else the machine is doing.
enum class Work { InProcess, ToolProcesses, Both };

Timing measure(int runs, Work kind, const std::function<void()>& work) {
    const auto cpuMs = [kind] {
        return (kind != Work::ToolProcesses ? cpuMsOf(RUSAGE_SELF) : 0.0) +
               (kind != Work::InProcess ? cpuMsOf(RUSAGE_CHILDREN) : 0.0);
    };
    std::vector<double> walls;
    std::vector<double> cpus;
    for (int i = 0; i < runs; ++i) {
        const double cpuBefore = cpuMs();
        QElapsedTimer timer;
        timer.start();
        work();
        walls.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpus.push_back(cpuMs() - cpuBefore);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    return {walls[walls.size() / 2], cpus[cpus.size() / 2]};
}

QString h264Movie(const QDir& folder) {
    // A key frame every 10 seconds, as a camera or an editor writes long-GOP H.264.
    return movieMadeOnce(folder.filePath(QStringLiteral("h264-720p-60s.mov")),
                         {"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25:duration=60", "-f", "lavfi",
                          "-i", "sine=sample_rate=48000:duration=60", "-c:v", "libx264", "-preset",
                          "veryfast", "-g", "250", "-c:a", "aac"});
}

void compare(const QString& label, const QString& path, int runs) {
    // One untimed pass of each, so that every timed run finds the file in the page cache.
    run(QStringLiteral(KESTRANE_CLI), {"analyse", path});
    run(ffmpegTool(), {"-i", path});

    const Timing analysis = measure(runs, Work::ToolProcesses, [&] {
        run(QStringLiteral(KESTRANE_CLI), {"analyse", path});
    });
    const Timing bare = measure(runs, Work::ToolProcesses, [&] { run(ffmpegTool(), {"-i", path}); });
    // What the desktop application waits for: the same analysis in a process that has already started.
    const Timing inApplication = measure(runs, Work::Both, [&] { analyseSource(path); });

    const auto movie = MovieToolbox::openMovie(path);
    const qint64 time = stillFrameTime(movie->duration(), 0.05f);
    const QString seconds = QLocale::c().toString(double(time) / double(movie->timeScale()), 'f', 6);
    giveMeImageAt(path, 0.05f);
    const Timing inProcess = measure(runs, Work::InProcess, [&] { giveMeImageAt(path, 0.05f); });
    const Timing ffmpegFrame = measure(runs, Work::ToolProcesses, [&] {
        run(ffmpegTool(), {"-ss", seconds, "-i", path, "-frames:v", "1", "-f", "null", "-"});
    });

    const QLocale c = QLocale::c();
    const auto row = [&](const char* what, const Timing& timing) {
        out << "  " << QString::fromLatin1(what).leftJustified(44)
            << c.toString(timing.wallMs, 'f', 1).rightJustified(8) << " ms"
            << c.toString(timing.cpuMs, 'f', 1).rightJustified(9) << " ms\n";
    };
    const auto ratio = [&](const Timing& ours, const Timing& theirs, const char* goal) {
        out << "  " << QStringLiteral("ratio").leftJustified(44)
            << c.toString(ours.wallMs / theirs.wallMs, 'f', 2).rightJustified(8) << "   "
            << c.toString(ours.cpuMs / theirs.cpuMs, 'f', 2).rightJustified(9) << "    (goal: " << goal
            << ")\n";
    };
    out << label << " (" << QFileInfo(path).size() / (1024 * 1024) << " MiB)" << QString(30, QLatin1Char(' '))
        << "wall     processor\n";
    row("kestrane-cli analyse", analysis);
    row("ffmpeg -i", bare);
    ratio(analysis, bare, "1.50 or less");
    row("analyseSource() in a running application", inApplication);
    ratio(inApplication, bare, "1.50 or less");
    row(qPrintable(QStringLiteral("still frame at %1 s, in-process").arg(seconds)), inProcess);
    row(qPrintable(QStringLiteral("ffmpeg -ss %1 ... -frames:v 1 -f null -").arg(seconds)), ffmpegFrame);
    ratio(inProcess, ffmpegFrame, "below 1.00");
    out << Qt::endl;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("KESTRANE_RESOURCES_DIR"))
        qputenv("KESTRANE_RESOURCES_DIR", KESTRANE_RESOURCES_BUILD_DIR);
    const QStringList arguments = QCoreApplication::arguments();
    QTemporaryDir temporary;
    const QDir folder(arguments.size() > 1 ? arguments.at(1) : temporary.path());
    if (!QDir().mkpath(folder.path()))
        return 1;
    const int runs = arguments.size() > 2 ? qMax(1, arguments.at(2).toInt()) : 7;

    const QString h264 = h264Movie(folder);
    const QString dv = palDvMovie(folder);
    if (h264.isEmpty() || dv.isEmpty())
        return 1;
    QFile loadAverage(QStringLiteral("/proc/loadavg"));
    loadAverage.open(QIODevice::ReadOnly);
    out << "Median of " << runs << " runs, " << QThread::idealThreadCount() << " cores, load average "
        << loadAverage.readAll().split(' ').value(0) << "\n\n";
    compare(QStringLiteral("H.264 720p, 60 s, key frame every 10 s"), h264, runs);
    compare(QStringLiteral("PAL DV, 10 min"), dv, runs);
    return 0;
}
