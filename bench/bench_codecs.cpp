// Codec benchmark: every video codec of the format table at the same bitrate, on a 20-second 720p movie with
// fine detail, grain, motion and stereo sound. Each codec is converted by `kestrane-cli convert` itself, so
// the speed options of the table are what is measured: one pass, 1500 kbit/s, MKV, the source size, AAC.
//
//   bench_codecs [--presets[=CODEC,...]] [FOLDER] [RUNS]
//
// With --presets, the candidate speed presets of H.265, AV1 and VP9 (or of the codecs named) are measured
// instead: the command `kestrane-cli convert --dry-run` prints for the codec, with the table's speed options
// swapped for each.
//
// The source is made in FOLDER (default: a temporary folder) unless it is there already. The conversions are
// taken in turn (A B C ... A B C ...), RUNS times (default 3); the table gives the median wall-clock time,
// the processor time (user and system, of every process started) and the speed against real time. The machine
// is shared, so the table also gives the CPU-limited speed: the duration over the processor time spread on
// two cores, what an idle two-core machine would reach. Size and PSNR (average, against the source) are
// those of the last run of each.
#include "BenchProcess.h"
#include "formats/FormatTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace {

QTextStream out(stdout);

constexpr int kCores = 2;                // the machine the presets are chosen for
constexpr const char* kBitrate = "1500"; // kbit/s of video, for every codec

// The presets tried with --presets, slowest first, for the codecs whose speed the table sets.
struct Candidate {
    const char* codec;
    const char* options;
};
constexpr Candidate kCandidates[] = {
    {"h265", "-preset fast"},
    {"h265", "-preset faster"},
    {"h265", "-preset veryfast"},
    {"h265", "-preset superfast"},
    {"h265", "-preset ultrafast"},
    {"av1", "-preset 8"},
    {"av1", "-preset 9"},
    {"av1", "-preset 10"},
    {"av1", "-preset 12"},
    // libvpx 1.12 runs "good" no faster above -cpu-used 5 (6 and 8 measured the same); "realtime" suits one
    // pass only: its first pass writes no statistics.
    {"vp9", "-deadline good -cpu-used 5 -row-mt 1"},
    {"vp9", "-deadline realtime -cpu-used 5 -row-mt 1 -tile-columns 2"},
    {"vp9", "-deadline realtime -cpu-used 6 -row-mt 1 -tile-columns 2"},
    {"vp9", "-deadline realtime -cpu-used 7 -row-mt 1 -tile-columns 2"},
    {"vp9", "-deadline realtime -cpu-used 8 -row-mt 1 -tile-columns 2"},
};

using Result = BenchResult;

Result run(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = {}) {
    return runToEnd(program, arguments, environment);
}

// A zooming fractal (fine detail everywhere, drawn at half size and enlarged, else its edges are pure noise
// that no bitrate holds) with a test pattern sailing over it and film-like grain, in H.264 at high quality,
// with a stereo tone: hard enough that the encoders work as on a detailed, grainy movie.
QString sourceMovie(const QDir& folder) {
    const QString path = folder.filePath(QStringLiteral("mandelbrot-720p-20s.mkv"));
    if (QFileInfo::exists(path))
        return path;
    out << "Making " << path << " ..." << Qt::endl;
    const QString picture =
        QStringLiteral("mandelbrot=size=640x360:rate=25,scale=1280x720:flags=bicubic[back];testsrc2=size="
                       "480x270:rate=25[front];"
                       "[back][front]overlay=x='(W-w)*(0.5+0.5*sin(0.9*t))':y='(H-h)*(0.5+0.5*cos(0.6*t))',"
                       "noise=alls=3:allf=t,format=yuv420p");
    const QString sound =
        QStringLiteral("aevalsrc=0.2*sin(2*PI*440*t)*(1+sin(PI*t))|0.2*sin(2*PI*554*t):sample_rate=48000");
    const QString part = path + QStringLiteral(".part.mkv");
    const bool made = run(QStringLiteral("ffmpeg"),
                          {"-hide_banner", "-y",  "-f",   "lavfi", "-i",   picture,   "-f",      "lavfi",
                           "-i",           sound, "-t",   "20",    "-c:v", "libx264", "-preset", "veryfast",
                           "-crf",         "14",  "-c:a", "aac",   "-b:a", "192k",    part})
                          .ok;
    return made && QFile::rename(part, path) ? path : QString();
}

std::optional<double> durationOf(const QString& movie) {
    const Result probe = run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=duration",
                                                         "-of", "default=noprint_wrappers=1:nokey=1", movie});
    bool ok = false;
    const double seconds = probe.output.trimmed().toDouble(&ok);
    return probe.ok && ok && seconds > 0 ? std::optional(seconds) : std::nullopt;
}

// The average PSNR of the picture of a converted movie against its source, in dB. Both start at time zero:
// the filter pairs frames by time, and the two files need not start their pictures at the same time.
std::optional<double> psnrOf(const QString& converted, const QString& source) {
    const Result compare =
        run(QStringLiteral("ffmpeg"),
            {"-hide_banner", "-nostats", "-i", converted, "-i", source, "-lavfi",
             "[0:v]setpts=PTS-STARTPTS[converted];[1:v]setpts=PTS-STARTPTS[source];[converted][source]psnr",
             "-f", "null", "-"});
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("PSNR y:.* average:([0-9.]+)"))
                                              .match(QString::fromUtf8(compare.output));
    return compare.ok && match.hasMatch() ? std::optional(match.captured(1).toDouble()) : std::nullopt;
}

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly)
               ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
               : QStringLiteral("unknown");
}

// Processor time used so far by the finished children of this process, in seconds.
double childrenCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One conversion to measure: a codec with its speed options, the command that makes it and its output.
struct Entry {
    QString codec;
    QString options;
    QString program;
    QStringList arguments;
    QString destination;
    std::vector<double> wall;
    std::vector<double> cpu;
};

QStringList convertArguments(const QString& codec, const QString& source, const QString& destination) {
    return {"convert",  source, "-o",         destination, "--container", "mkv",
            "--vcodec", codec,  "--passes",   "1",         "--bitrate",   kBitrate,
            "--acodec", "aac",  "--abitrate", "128",       "--overwrite"};
}

// The conversions as kestrane-cli runs them, one per codec of the table.
std::vector<Entry> tableEntries(const QString& source, const QDir& folder) {
    std::vector<Entry> entries;
    for (const Formats::VideoCodec& codec : Formats::videoCodecs()) {
        const QString id = QLatin1String(codec.id);
        const QString destination = folder.filePath(QStringLiteral("converted-%1.mkv").arg(id));
        entries.push_back({id,
                           QLatin1String(codec.speedOptions),
                           QStringLiteral(KESTRANE_CLI),
                           convertArguments(id, source, destination),
                           destination,
                           {},
                           {}});
    }
    return entries;
}

// The command kestrane-cli would run for a codec, with its speed options swapped for a candidate's.
std::optional<Entry> candidateEntry(const Candidate& candidate, const QString& source, const QDir& folder,
                                    int number, const QProcessEnvironment& environment) {
    const QString id = QLatin1String(candidate.codec);
    const Formats::VideoCodec* codec = Formats::videoCodec(Formats::videoCodecIndex(id).value_or(-1));
    const QString destination = folder.filePath(QStringLiteral("candidate-%1-%2.mkv").arg(id).arg(number));
    const Result plan = run(QStringLiteral(KESTRANE_CLI),
                            convertArguments(id, source, destination) << "--dry-run", environment);
    if (!codec || !plan.ok || !*codec->speedOptions)
        return std::nullopt;
    const QString tableOptions = QStringLiteral(" %1 ").arg(QLatin1String(codec->speedOptions));
    const QString candidateOptions = QStringLiteral(" %1 ").arg(QLatin1String(candidate.options));
    for (const QJsonValue& stepValue :
         QJsonDocument::fromJson(plan.output).object().value("steps").toArray()) {
        const QJsonObject step = stepValue.toObject();
        QStringList arguments;
        bool swapped = false;
        for (const QJsonValue& value : step.value("arguments").toArray()) {
            QString argument = value.toString();
            if (argument.contains(tableOptions)) {
                argument.replace(tableOptions, candidateOptions);
                swapped = true;
            }
            arguments << argument;
        }
        if (swapped)
            return Entry{id,
                         QLatin1String(candidate.options),
                         step.value("program").toString(),
                         arguments,
                         destination,
                         {},
                         {}};
    }
    QTextStream(stderr) << "no step of the plan holds" << tableOptions << ": " << plan.output << '\n';
    return std::nullopt;
}

// Runs an entry once and keeps its times; false when it fails.
bool measure(Entry& entry, const QProcessEnvironment& environment) {
    QFile::remove(entry.destination);
    const double cpuBefore = childrenCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    if (!run(entry.program, entry.arguments, environment).ok)
        return false;
    entry.wall.push_back(timer.nsecsElapsed() / 1e9);
    entry.cpu.push_back(childrenCpuSeconds() - cpuBefore);
    return true;
}

void printTable(const std::vector<Entry>& entries, const QString& source, double duration) {
    out << "\n| Codec | Encoder options | Wall (s) | Speed | CPU (s) | CPU-limited speed | Size (MB) | "
           "Total kbit/s | PSNR (dB) |\n"
           "|---|---|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Entry& entry : entries) {
        const double wall = median(entry.wall);
        const double cpu = median(entry.cpu);
        const qint64 bytes = QFileInfo(entry.destination).size();
        const std::optional<double> psnr = psnrOf(entry.destination, source);
        out << QStringLiteral("| %1 | %2 | %3 | %4x | %5 | %6x | %7 | %8 | %9 |\n")
                   .arg(entry.codec, entry.options.isEmpty() ? QStringLiteral("(encoder default)")
                                                             : QStringLiteral("`%1`").arg(entry.options))
                   .arg(wall, 0, 'f', 1)
                   .arg(duration / wall, 0, 'f', 2)
                   .arg(cpu, 0, 'f', 1)
                   .arg(duration / (cpu / kCores), 0, 'f', 2)
                   .arg(bytes / 1e6, 0, 'f', 2)
                   .arg(bytes * 8 / 1000.0 / duration, 0, 'f', 0)
                   .arg(psnr ? QString::number(*psnr, 'f', 2) : QStringLiteral("?"))
            << Qt::flush;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const QString presetsOption = arguments.isEmpty() ? QString() : arguments.first();
    const bool presets = presetsOption.startsWith(QLatin1String("--presets"));
    if (presets)
        arguments.removeFirst();
    // --presets=vp9,h265: the candidates of those codecs only.
    const QStringList presetCodecs =
        presetsOption.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QTemporaryDir temporary;
    const QDir folder(!arguments.isEmpty() ? arguments.at(0) : temporary.path());
    const int runs = arguments.size() > 1 ? qMax(1, arguments.at(1).toInt()) : 3;

    QTemporaryDir configHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KESTRANE_RESOURCES_DIR"),
                       QStringLiteral(KESTRANE_RESOURCES_BUILD_DIR));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path()); // default preferences

    const QString source = sourceMovie(folder);
    const std::optional<double> duration = source.isEmpty() ? std::nullopt : durationOf(source);
    if (!duration)
        return 1;

    std::vector<Entry> entries;
    if (presets) {
        int number = 0;
        for (const Candidate& candidate : kCandidates) {
            if (!presetCodecs.isEmpty() && !presetCodecs.contains(QLatin1String(candidate.codec)))
                continue;
            std::optional<Entry> entry = candidateEntry(candidate, source, folder, ++number, environment);
            if (!entry)
                return 1;
            entries.push_back(*entry);
        }
    } else {
        entries = tableEntries(source, folder);
    }

    out << "Source: " << source << QStringLiteral(" (%1 s)").arg(*duration, 0, 'f', 2) << "\nVideo "
        << kBitrate << " kbit/s, one pass, MKV, AAC 128 kbit/s; " << runs << " runs of each, in turn\n"
        << "Load average at the start: " << loadAverage() << Qt::endl;
    for (int i = 0; i < runs; ++i) {
        for (Entry& entry : entries) {
            if (!measure(entry, environment))
                return 1;
            out << QStringLiteral("run %1: %2 %3: %4 s, processor %5 s, load %6")
                       .arg(i + 1)
                       .arg(entry.codec, entry.options)
                       .arg(entry.wall.back(), 0, 'f', 2)
                       .arg(entry.cpu.back(), 0, 'f', 2)
                       .arg(loadAverage())
                << Qt::endl;
        }
    }
    out << "Load average at the end: " << loadAverage() << Qt::endl;
    out << "\nSpeed: the duration over the median wall-clock time. CPU-limited speed: the duration over the "
           "median processor time shared by "
        << kCores << " cores.\n";
    printTable(entries, source, *duration);
    return 0;
}
