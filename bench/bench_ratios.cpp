// Every performance ratio in one table: each kind of job `kestrane-cli` runs against the bare ffmpeg command
// (or two, for two passes) that makes the same file, and against HandBrakeCLI making the same kind of file;
// and the analysis of a movie against `ffmpeg -i` and HandBrake's scan.
//
//   bench_ratios FOLDER [ROUNDS]
//
// The movies are made in FOLDER the first time (a 30-second and a 10-minute 720p H.264 movie with stereo
// sound, a 10-minute PAL DV file) and reused after. The tools of one comparison take turns (A B C A B C ...)
// ROUNDS times (default 5). Every run is checked (a conversion's output with ffprobe: codecs, picture size,
// duration within 0.2 s of the source; an analysis by what it prints), and a tool with a failed run gets no
// figure, so no ratio ever rests on a failed run. The table, in Markdown on standard output, gives the median
// wall-clock time, the median processor time, the peak memory, and the ratios of the medians; progress goes
// to standard error. HandBrakeCLI is run only when it is on the PATH.
#include "BenchMovies.h"
#include "BenchProcess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

QTextStream out(stdout);
QTextStream progress(stderr);

constexpr int kVideoBitrate = 1000; // kbit/s, HandBrake's default
constexpr int kAudioBitrate = 128;
constexpr int kWidth = 640;
constexpr int kHeight = 352; // 640 at 16:9, rounded down to a multiple of 16 as Kestrane sizes pictures
constexpr double kDurationTolerance = 0.2;

QString number(double value, int decimals) {
    return QLocale::c().toString(value, 'f', decimals);
}

QString firstLineOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readLine()).trimmed() : QString();
}

QString processorModel() {
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("model name"))
            return QString::fromLatin1(line.mid(line.indexOf(':') + 1)).trimmed();
    return QStringLiteral("unknown");
}

QString loadAverage() {
    return firstLineOf(QStringLiteral("/proc/loadavg")).section(QLatin1Char(' '), 0, 2);
}

// What a run must have made to count.
struct Expected {
    QString output;     // the converted movie, checked with ffprobe; empty for an analysis
    QString videoCodec; // ffprobe's codec_name
    QString audioCodec;
    double duration = 0; // seconds
    QByteArray printed;  // for an analysis: a text its output must hold
};

// Why a converted movie does not count (ffprobe reads its first video and first audio stream), or nothing.
std::optional<QString> problemWithOutput(const Expected& expected) {
    if (!QFileInfo::exists(expected.output))
        return QStringLiteral("no output file");
    const auto probe = [&](const char* stream, const char* entries) {
        return QString::fromUtf8(runToEnd(QStringLiteral("ffprobe"),
                                          {"-v", "error", "-select_streams", stream, "-show_entries", entries,
                                           "-of", "default=noprint_wrappers=1", expected.output})
                                     .output);
    };
    const QString video = probe("v:0", "stream=codec_name,width,height");
    const QString audio = probe("a:0", "stream=codec_name");
    const QString format = probe("v:0", "format=duration");
    const auto value = [](const QString& facts, const QString& key) {
        for (const QString& line : facts.split(QLatin1Char('\n')))
            if (line.startsWith(key + QLatin1Char('=')))
                return line.mid(key.size() + 1).trimmed();
        return QString();
    };
    if (value(video, QStringLiteral("codec_name")) != expected.videoCodec)
        return QStringLiteral("video codec %1").arg(value(video, QStringLiteral("codec_name")));
    if (value(video, QStringLiteral("width")).toInt() != kWidth ||
        value(video, QStringLiteral("height")).toInt() != kHeight)
        return QStringLiteral("picture %1x%2")
            .arg(value(video, QStringLiteral("width")), value(video, QStringLiteral("height")));
    if (value(audio, QStringLiteral("codec_name")) != expected.audioCodec)
        return QStringLiteral("audio codec %1").arg(value(audio, QStringLiteral("codec_name")));
    const double duration = value(format, QStringLiteral("duration")).toDouble();
    if (std::abs(duration - expected.duration) > kDurationTolerance)
        return QStringLiteral("duration %1 s").arg(number(duration, 2));
    return std::nullopt;
}

// One program run of a tool; `anyExit` for `ffmpeg -i`, which ends in failure as it has no output to write.
struct Command {
    Command(QString program, QStringList arguments, bool anyExit = false)
        : program(std::move(program))
        , arguments(std::move(arguments))
        , anyExit(anyExit) {}

    QString program;
    QStringList arguments;
    bool anyExit = false;
};

// A tool doing one job: its commands run one after another, counted as one run.
struct Contender {
    Contender(QString name, std::vector<Command> commands, Expected expected, QString unavailable = {})
        : name(std::move(name))
        , commands(std::move(commands))
        , expected(std::move(expected))
        , unavailable(std::move(unavailable)) {}

    QString name;
    std::vector<Command> commands;
    Expected expected;
    QString unavailable; // why it is not run, when it is not
    std::vector<double> wall, cpu, peak;
    QString failure;
};

// One job, done by each tool in turn.
struct Comparison {
    QString job;
    QString source;
    std::vector<Contender> contenders; // Kestrane first, then bare ffmpeg, then HandBrakeCLI
    QString note;
};

QString commandLine(const Command& command) {
    QStringList words{QFileInfo(command.program).fileName()};
    for (const QString& argument : command.arguments)
        words << (argument.contains(QRegularExpression(QStringLiteral("[^A-Za-z0-9_./:=,+-]")))
                      ? QStringLiteral("'%1'").arg(argument)
                      : argument);
    return words.join(QLatin1Char(' '));
}

// Runs a contender once, records its figures or its failure.
void runOnce(Contender& contender, const QProcessEnvironment& environment) {
    if (!contender.expected.output.isEmpty())
        QFile::remove(contender.expected.output);
    double wall = 0, cpu = 0, peak = 0;
    QByteArray printed;
    for (const Command& command : contender.commands) {
        const MeasuredRun run = runMeasured(command.program, command.arguments, environment);
        if (!run.started || (!command.anyExit && run.exitCode != 0)) {
            contender.failure = QStringLiteral("%1 ended with %2: %3")
                                    .arg(QFileInfo(command.program).fileName())
                                    .arg(run.exitCode)
                                    .arg(QString::fromUtf8(run.output.right(300)).simplified());
            return;
        }
        wall += run.wallSeconds;
        cpu += run.cpuSeconds;
        peak = std::max(peak, run.peakMiB);
        printed += run.output;
    }
    if (contender.expected.output.isEmpty()) {
        if (!printed.contains(contender.expected.printed)) {
            contender.failure =
                QStringLiteral("printed no \"%1\"").arg(QString::fromUtf8(contender.expected.printed));
            return;
        }
    } else if (const auto problem = problemWithOutput(contender.expected)) {
        contender.failure = QStringLiteral("output: ") + *problem;
        return;
    }
    contender.wall.push_back(wall);
    contender.cpu.push_back(cpu);
    contender.peak.push_back(peak);
    progress << "  " << contender.name << ": " << number(wall, 2) << " s, processor " << number(cpu, 2)
             << " s, peak " << number(peak, 0) << " MiB" << Qt::endl;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool measured(const Contender& contender) {
    return contender.unavailable.isEmpty() && contender.failure.isEmpty() && !contender.wall.empty();
}

// Reads a file once, so that the first tool to run does not pay for bringing it into the page cache.
void readThrough(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        while (!file.read(1 << 20).isEmpty()) {
        }
}

void runComparison(Comparison& comparison, int rounds, const QProcessEnvironment& environment) {
    progress << comparison.job << Qt::endl;
    readThrough(comparison.source);
    for (int round = 1; round <= rounds; ++round) {
        progress << " round " << round << " of " << rounds << Qt::endl;
        for (Contender& contender : comparison.contenders)
            if (contender.unavailable.isEmpty() && contender.failure.isEmpty())
                runOnce(contender, environment);
    }
    for (Contender& contender : comparison.contenders)
        if (!contender.failure.isEmpty())
            progress << "  " << contender.name << " FAILED: " << contender.failure << Qt::endl;
}

// The cell of a tool in the table: its figure, or why there is none.
QString figureCell(const Contender& contender, const std::function<QString(const Contender&)>& figure) {
    if (!contender.unavailable.isEmpty())
        return contender.unavailable;
    if (!contender.failure.isEmpty())
        return QStringLiteral("failed");
    return figure(contender);
}

QString ratioCell(const Contender& ours, const Contender& theirs) {
    if (!measured(ours) || !measured(theirs))
        return QStringLiteral("–");
    return number(median(ours.wall) / median(theirs.wall), 2);
}

void printTable(const std::vector<Comparison>& comparisons) {
    out << "| Job | Tool | Wall, median (s) | Processor, median (s) | Peak memory (MiB) | ÷ bare ffmpeg | "
           "÷ HandBrakeCLI |\n|---|---|--:|--:|--:|--:|--:|\n";
    for (const Comparison& comparison : comparisons) {
        const Contender& bare = comparison.contenders.at(1);
        const Contender& handBrake = comparison.contenders.at(2);
        for (const Contender& contender : comparison.contenders) {
            out << "| " << (&contender == &comparison.contenders.front() ? comparison.job : QString())
                << " | " << contender.name << " | "
                << figureCell(contender, [](const Contender& c) { return number(median(c.wall), 3); })
                << " | " << figureCell(contender, [](const Contender& c) { return number(median(c.cpu), 3); })
                << " | "
                << figureCell(contender,
                              [](const Contender& c) {
                                  return number(*std::max_element(c.peak.begin(), c.peak.end()), 0);
                              })
                << " | " << (&contender == &bare ? QString() : ratioCell(contender, bare)) << " | "
                << (&contender == &handBrake ? QString() : ratioCell(contender, handBrake)) << " |\n";
        }
    }
    out << '\n';
}

void printCommands(const std::vector<Comparison>& comparisons) {
    out << "## Commands\n\n";
    for (const Comparison& comparison : comparisons) {
        out << "**" << comparison.job << "**";
        if (!comparison.note.isEmpty())
            out << " — " << comparison.note;
        out << "\n\n```\n";
        for (const Contender& contender : comparison.contenders) {
            if (!contender.unavailable.isEmpty())
                continue;
            for (const Command& command : contender.commands)
                out << commandLine(command) << '\n';
        }
        out << "```\n\n";
    }
    QStringList failures;
    for (const Comparison& comparison : comparisons)
        for (const Contender& contender : comparison.contenders)
            if (!contender.failure.isEmpty())
                failures
                    << QStringLiteral("- %1, %2: %3").arg(comparison.job, contender.name, contender.failure);
    if (!failures.isEmpty())
        out << "## Failed runs (no figure, no ratio)\n\n" << failures.join(QLatin1Char('\n')) << "\n\n";
}

std::optional<double> durationOf(const QString& movie) {
    const BenchResult probe =
        runToEnd(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=duration", "-of",
                                             "default=noprint_wrappers=1:nokey=1", movie});
    bool ok = false;
    const double seconds = probe.output.trimmed().toDouble(&ok);
    return probe.ok && ok && seconds > 0 ? std::optional(seconds) : std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        progress << "usage: bench_ratios FOLDER [ROUNDS]" << Qt::endl;
        return 2;
    }
    const QDir folder(arguments.at(1));
    const int rounds = arguments.size() > 2 ? qMax(1, arguments.at(2).toInt()) : 5;
    if (!QDir().mkpath(folder.path()))
        return 1;

    const QString source = testPatternMovie(folder, 30, QStringLiteral("veryfast"));
    // Ten minutes at the fastest preset: the analysis reads the file, its picture hardly matters.
    const QString longMovie = testPatternMovie(folder, 600, QStringLiteral("ultrafast"));
    const QString dv = palDvMovie(folder);
    const std::optional<double> sourceDuration = source.isEmpty() ? std::nullopt : durationOf(source);
    if (!sourceDuration || longMovie.isEmpty() || dv.isEmpty())
        return 1;

    QTemporaryDir configHome; // default preferences
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("KESTRANE_RESOURCES_DIR")))
        environment.insert(QStringLiteral("KESTRANE_RESOURCES_DIR"),
                           QStringLiteral(KESTRANE_RESOURCES_BUILD_DIR));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());

    const QString cli = QStringLiteral(KESTRANE_CLI);
    const QString ffmpeg = QStringLiteral("ffmpeg");
    const QString handBrakePath = QStandardPaths::findExecutable(QStringLiteral("HandBrakeCLI"));
    const QString handBrake = handBrakePath.isEmpty() ? QStringLiteral("HandBrakeCLI") : handBrakePath;
    const QString notInstalled = handBrakePath.isEmpty() ? QStringLiteral("not installed") : QString();
    const QString bitrate = QString::number(kVideoBitrate);
    const QString audioBitrate = QString::number(kAudioBitrate);
    const QString size = QStringLiteral("%1x%2").arg(kWidth).arg(kHeight);
    const auto output = [&](const QString& name) { return folder.filePath(name); };
    // HandBrake as close to a plain conversion as it goes: the whole picture (no automatic crop), square
    // pixels at exactly the size asked, the source's frame rate, one stereo track.
    const QStringList handBrakePicture{
        "--crop", "0:0:0:0",
        // Its plain "non-anamorphic" mode keeps the display shape and moves the
        // width off 640; square pixels at a given size need the custom mode.
        "--custom-anamorphic", "--pixel-aspect", "1:1", "--no-keep-display-aspect", "-w",
        QString::number(kWidth), "-l", QString::number(kHeight), "--mixdown", "stereo"};

    std::vector<Comparison> comparisons;

    // H.264 and AAC in MP4, one pass.
    {
        const Expected h264{output(QStringLiteral("kestrane-h264.mp4")), "h264", "aac", *sourceDuration, {}};
        Expected bareH264 = h264;
        bareH264.output = output(QStringLiteral("ffmpeg-h264.mp4"));
        Expected handBrakeH264 = h264;
        handBrakeH264.output = output(QStringLiteral("handbrake-h264.mp4"));
        comparisons.push_back(
            {QStringLiteral("H.264 + AAC 128 in MP4, one pass, %1 kbit/s, %2").arg(bitrate, size),
             source,
             {{QStringLiteral("kestrane-cli convert"),
               {{cli, {"convert",     source,
                       "-o",          h264.output,
                       "--container", "mp4",
                       "--vcodec",    "h264",
                       "--passes",    "1",
                       "--bitrate",   bitrate,
                       "--width",     QString::number(kWidth),
                       "--ratio",     "16:9",
                       "--acodec",    "aac",
                       "--abitrate",  audioBitrate,
                       "--channels",  "2",
                       "--overwrite"}}},
               h264},
              // The job runs Reframer and faac for the sound, ffmpeg for a raw H.264 stream beside them, and
              // one mp4creator to put both in the MP4 (`kestrane-cli convert ... --dry-run` prints the
              // lines). The one ffmpeg command making the same file: its video options copied from the job's
              // ffmpeg step as it runs (libx264 at its default preset and its own thread count, the bitrate,
              // 25 frames a second, the size), the sound with ffmpeg's own AAC encoder at the same bitrate,
              // stereo.
              {QStringLiteral("bare ffmpeg"),
               {{ffmpeg,
                 {"-hide_banner",
                  "-nostdin",
                  "-y",
                  "-i",
                  source,
                  "-map",
                  "0:v:0",
                  "-map",
                  "0:a:0",
                  "-c:v",
                  "libx264",
                  "-pix_fmt",
                  "yuv420p",
                  "-b:v",
                  bitrate + "k",
                  "-r",
                  "25.00",
                  "-s",
                  size,
                  "-c:a",
                  "aac",
                  "-b:a",
                  audioBitrate + "k",
                  "-ac",
                  "2",
                  bareH264.output}}},
               bareH264},
              {QStringLiteral("HandBrakeCLI"),
               {{handBrake, QStringList{"-i", source, "-o", handBrakeH264.output, "-f", "av_mp4", "-e",
                                        "x264", "-b", bitrate, "-E", "av_aac", "-B", audioBitrate} +
                                handBrakePicture}},
               handBrakeH264,
               notInstalled}},
             {}});
    }

    // MPEG-4 and MP3 in AVI, two passes.
    {
        const Expected mpeg4{
            output(QStringLiteral("kestrane-mpeg4.avi")), "mpeg4", "mp3", *sourceDuration, {}};
        Expected bareMpeg4 = mpeg4;
        bareMpeg4.output = output(QStringLiteral("ffmpeg-mpeg4.avi"));
        Expected handBrakeMpeg4 = mpeg4;
        handBrakeMpeg4.output = output(QStringLiteral("handbrake-mpeg4.mkv"));
        const QString passLog = output(QStringLiteral("ffmpeg-mpeg4-pass"));
        comparisons.push_back(
            {QStringLiteral("MPEG-4 + MP3 128 in AVI, two passes, %1 kbit/s, %2").arg(bitrate, size),
             source,
             {{QStringLiteral("kestrane-cli convert"),
               {{cli, {"convert",     source,
                       "-o",          mpeg4.output,
                       "--container", "avi",
                       "--vcodec",    "mpeg4",
                       "--passes",    "2",
                       "--bitrate",   bitrate,
                       "--width",     QString::number(kWidth),
                       "--ratio",     "16:9",
                       "--acodec",    "mp3",
                       "--abitrate",  audioBitrate,
                       "--channels",  "2",
                       "--overwrite"}}},
               mpeg4},
              // The job runs Reframer and ffmpeg for the MP3 beside the first video pass, then ffmpeg for the
              // second pass, which copies the MP3 in, and moves the AVI into place. The two ffmpeg commands making the same
              // file: the job's two video passes as they are (DX50 tag, bitrate, 25 frames a second, size;
              // two threads in the second pass only, as the job runs them), the first writing nothing, the
              // second with the sound encoded by LAME at the same bitrate, stereo.
              {QStringLiteral("bare ffmpeg (2 passes)"),
               {{ffmpeg, {"-hide_banner", "-nostdin", "-y",    "-i",       source, "-c:v",         "mpeg4",
                          "-pix_fmt",     "yuv420p",  "-vtag", "DX50",     "-b:v", bitrate + "k",  "-r",
                          "25.00",        "-s",       size,    "-pass",    "1",    "-passlogfile", passLog,
                          "-an",          "-f",       "null",  "/dev/null"}},
                {ffmpeg,
                 {"-hide_banner",
                  "-nostdin",
                  "-y",
                  "-i",
                  source,
                  "-map",
                  "0:v:0",
                  "-map",
                  "0:a:0",
                  "-c:v",
                  "mpeg4",
                  "-pix_fmt",
                  "yuv420p",
                  "-vtag",
                  "DX50",
                  "-b:v",
                  bitrate + "k",
                  "-r",
                  "25.00",
                  "-s",
                  size,
                  "-threads",
                  "2",
                  "-pass",
                  "2",
                  "-passlogfile",
                  passLog,
                  "-c:a",
                  "libmp3lame",
                  "-b:a",
                  audioBitrate + "k",
                  "-ac",
                  "2",
                  bareMpeg4.output}}},
               bareMpeg4},
              {QStringLiteral("HandBrakeCLI"),
               {{handBrake, QStringList{"-i", source, "-o", handBrakeMpeg4.output, "-f", "av_mkv", "-e",
                                        "mpeg4", "-b", bitrate, "-2", "-E", "mp3", "-B", audioBitrate} +
                                handBrakePicture}},
               handBrakeMpeg4,
               notInstalled}},
             QStringLiteral(
                 "HandBrake writes no AVI: its file is MKV, with the same codecs, size and passes")});
    }

    // The facts of a movie: what the window waits for when a movie is dropped on it.
    const std::pair<QString, QString> analysed[] = {
        {QStringLiteral("Analysis, H.264 720p, 30 s"), source},
        {QStringLiteral("Analysis, H.264 720p, 10 min"), longMovie},
        {QStringLiteral("Analysis, PAL DV, 10 min"), dv},
    };
    for (const auto& [job, movie] : analysed) {
        comparisons.push_back({job,
                               movie,
                               {{QStringLiteral("kestrane-cli analyse"),
                                 {{cli, {"analyse", movie}}},
                                 {{}, {}, {}, 0, "duration"}},
                                {QStringLiteral("ffmpeg -i"),
                                 {{ffmpeg, {"-hide_banner", "-i", movie}, true}},
                                 {{}, {}, {}, 0, "Duration:"}},
                                // HandBrake prints its scan on standard error, merged here with the rest.
                                {QStringLiteral("HandBrakeCLI --scan"),
                                 {{handBrake, {"-i", movie, "--scan"}}},
                                 {{}, {}, {}, 0, "+ duration:"},
                                 notInstalled}},
                               {}});
    }

    const QString loadBefore = loadAverage();
    const QDateTime started = QDateTime::currentDateTimeUtc();
    for (Comparison& comparison : comparisons)
        runComparison(comparison, rounds, environment);
    const QString loadAfter = loadAverage();

    out << "# Kestrane against bare ffmpeg and HandBrakeCLI\n\n"
        << "- Date: " << started.toString(Qt::ISODate) << " to "
        << QDateTime::currentDateTimeUtc().toString(Qt::ISODate) << " (UTC)\n"
        << "- Machine: " << processorModel() << ", " << QThread::idealThreadCount() << " processors (nproc)\n"
        << "- Load average (1, 5, 15 min): " << loadBefore << " before, " << loadAfter << " after\n"
        << "- Tools: " << firstLineOf(QStringLiteral("/proc/version")).section(QLatin1Char(' '), 0, 2) << "; "
        << QString::fromUtf8(runToEnd(ffmpeg, {"-version"}).output).section(QLatin1Char('\n'), 0, 0) << "; "
        << (handBrakePath.isEmpty() ? QStringLiteral("HandBrakeCLI not installed")
                                    : QString::fromUtf8(runToEnd(handBrake, {"--version"}).output)
                                          .split(QLatin1Char('\n'))
                                          .filter(QRegularExpression(QStringLiteral("^HandBrake [0-9]")))
                                          .value(0)
                                          .trimmed())
        << "\n- Rounds: " << rounds << ", the tools of each job in turn; source "
        << QFileInfo(source).fileName() << " (" << number(*sourceDuration, 2) << " s)\n\n"
        << "Wall and processor times are medians; processor time is user plus system of the whole process "
           "tree; "
           "peak memory is the largest resident set of any one process of the tree. Each ratio is the row's "
           "median wall time over the column's.\n\n";
    printTable(comparisons);
    printCommands(comparisons);
    return 0;
}
