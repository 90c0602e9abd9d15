// Conversion benchmark: `kestrane-cli convert` against the bare ffmpeg command it runs, on a 60-second 720p
// movie converted to MPEG-4 in AVI, one pass, 1200 kbit/s. The difference is what the converter adds around
// the encoder: the analysis of the source, the project folder, reading the progress, the free-space check.
//
//   bench_convert [FOLDER] [RUNS]
//
// The source is made in FOLDER (default: a temporary folder) unless it is there already. The bare command is
// the one `kestrane-cli convert --dry-run` prints, run through the shell as the job runs it. Each figure is
// the median and the fastest wall-clock time of RUNS runs of each (default 3), the two taken in turn, with
// the processor time (user and system, of every process started) beside it.
#include "BenchMovies.h"
#include "BenchProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace {

QTextStream out(stdout);

using Result = BenchResult;

Result run(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = {}) {
    return runToEnd(program, arguments, environment);
}

QString sourceMovie(const QDir& folder) {
    return movieMadeOnce(folder.filePath(QStringLiteral("h264-720p-60s-silent.mov")),
                         {"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25:duration=60", "-c:v",
                          "libx264", "-preset", "veryfast", "-g", "250"});
}

// Processor time used so far by the finished children of this process, in seconds.
double childrenCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Timing {
    double wall = 0;
    double cpu = 0;
};

// Runs a program and times it; nothing when it fails.
std::optional<Timing> timed(const QString& program, const QStringList& arguments,
                            const QProcessEnvironment& environment) {
    const double cpuBefore = childrenCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    if (!run(program, arguments, environment).ok)
        return std::nullopt;
    return Timing{timer.nsecsElapsed() / 1e9, childrenCpuSeconds() - cpuBefore};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTemporaryDir temporary;
    const QDir folder(arguments.size() > 1 ? arguments.at(1) : temporary.path());
    const int runs = arguments.size() > 2 ? qMax(1, arguments.at(2).toInt()) : 3;

    const QString source = sourceMovie(folder);
    if (source.isEmpty())
        return 1;
    const QString destination = folder.filePath(QStringLiteral("converted.avi"));
    const QStringList convert{"convert",   source,     "-o",         destination,  "--container",
                              "avi",       "--vcodec", "mpeg4",      "--passes",   "1",
                              "--bitrate", "1200",     "--no-audio", "--overwrite"};

    QTemporaryDir configHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KESTRANE_RESOURCES_DIR"),
                       QStringLiteral(KESTRANE_RESOURCES_BUILD_DIR));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path()); // default preferences

    const Result plan = run(QStringLiteral(KESTRANE_CLI), convert + QStringList{"--dry-run"}, environment);
    if (!plan.ok)
        return 1;
    const QJsonArray steps = QJsonDocument::fromJson(plan.output).object().value("steps").toArray();
    if (steps.size() != 1) {
        QTextStream(stderr) << "expected one step, got: " << plan.output << '\n';
        return 1;
    }
    const QJsonObject step = steps.at(0).toObject();
    const QString program = step.value("program").toString();
    QStringList bare;
    for (const QJsonValue& value : step.value("arguments").toArray())
        bare << value.toString();
    out << "Source: " << source << "\nBare command: " << step.value("commandLine").toString() << "\n";

    std::vector<double> cliWall, cliCpu, bareWall, bareCpu;
    for (int i = 0; i < runs; ++i) {
        const auto cli = timed(QStringLiteral(KESTRANE_CLI), convert, environment);
        QFile::remove(destination);
        const auto bareRun = timed(program, bare, environment);
        QFile::remove(destination);
        if (!cli || !bareRun)
            return 1;
        cliWall.push_back(cli->wall);
        cliCpu.push_back(cli->cpu);
        bareWall.push_back(bareRun->wall);
        bareCpu.push_back(bareRun->cpu);
        out << QStringLiteral(
                   "run %1: kestrane-cli convert %2 s (processor %3 s), bare ffmpeg %4 s (processor %5 s)")
                   .arg(i + 1)
                   .arg(cli->wall, 0, 'f', 2)
                   .arg(cli->cpu, 0, 'f', 2)
                   .arg(bareRun->wall, 0, 'f', 2)
                   .arg(bareRun->cpu, 0, 'f', 2)
            << Qt::endl;
    }
    const auto report = [&](const char* what, double withCli, double alone) {
        out << QStringLiteral(
                   "%1 of %2 runs: kestrane-cli convert %3 s, bare ffmpeg %4 s, overhead %5 s (%6 %)")
                   .arg(QLatin1String(what))
                   .arg(runs)
                   .arg(withCli, 0, 'f', 2)
                   .arg(alone, 0, 'f', 2)
                   .arg(withCli - alone, 0, 'f', 2)
                   .arg((withCli - alone) / alone * 100.0, 0, 'f', 1)
            << Qt::endl;
    };
    report("median wall time", median(cliWall), median(bareWall));
    report("median processor time", median(cliCpu), median(bareCpu));
    // Other work on the machine only ever adds time: the fastest runs are the least disturbed.
    report("fastest wall time", *std::min_element(cliWall.begin(), cliWall.end()),
           *std::min_element(bareWall.begin(), bareWall.end()));
    return 0;
}
