// Helper tools benchmark: each of Reframer, faac, framepump and mp4creator against the bare ffmpeg command
// that does the same work, and the whole audio side of a job (extraction to WAV, AAC, muxing with the H.264
// picture) both ways, on a 2-minute 640x480 movie with 48 kHz stereo sound.
//
//   bench_tools [FOLDER] [RUNS]
//
// The movies are made in FOLDER (default: a temporary folder) unless they are there already. Each figure is
// the median wall-clock time of RUNS runs (default 3). The bare mux of the raw H.264 stream loses the order
// of its B-frames (that is why mp4creator exists); it is timed as the same amount of work.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

// All results go to standard output through this stream, and failures go to standard error.
QTextStream out(stdout);
QString resources;

// Every helper program, ffmpeg and settings file is looked up in the resources folder that main
// sets.
QString tool(const QString& name) {
    return QDir(resources).filePath(name);
}

// Without an output file, both channels are merged, so the failure message shows what the program
// wrote anywhere. With one, its standard output goes to that file; the benchmark passes /dev/null
// to throw it away.
bool run(const QString& program, const QStringList& arguments, const QString& standardOutput = QString()) {
    QProcess process;
    if (standardOutput.isEmpty())
        process.setProcessChannelMode(QProcess::MergedChannels);
    else
        process.setStandardOutputFile(standardOutput);
    process.start(program, arguments);
    // The wait has no time limit. A crash, a failure to start or a nonzero exit code all count as
    // failure.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        QTextStream(stderr) << program << " failed: " << process.readAll().right(2000)
                            << process.readAllStandardError().right(2000) << '\n';
        return false;
    }
    // The merged output is read and dropped.
    process.readAll();
    return true;
}

// "-y" lets each run overwrite the file the run before wrote, and "-nostdin" keeps ffmpeg from
// reading the terminal. "-loglevel error" leaves only errors for the failure message.
bool ffmpeg(const QStringList& arguments, const QString& standardOutput = QString()) {
    return run(tool(QStringLiteral("ffmpeg")),
               QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-y"),
                           QStringLiteral("-loglevel"), QStringLiteral("error")} +
                   arguments,
               standardOutput);
}

// A value of -1 marks a measurement that failed.
struct Timing {
    double wallMs = -1;
    double cpuMs = -1; // user and system time of the programs run
};

// RUSAGE_CHILDREN covers child processes that have ended and been waited for. The difference
// around one run therefore gives that run's processor time; for example, 1 s user plus 0.7 s
// system gives 1700 ms.
double childrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The medians of the wall-clock and processor times of runs runs.
Timing median(int runs, const std::function<bool()>& work) {
    std::vector<double> walls;
    std::vector<double> cpus;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const double cpuBefore = childrenCpuMs();
        timer.start();
        // The first failing run gives up and returns the -1 defaults.
        if (!work())
            return {};
        walls.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpus.push_back(childrenCpuMs() - cpuBefore);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    // With 3 runs, index 1 is the middle value. With an even count, such as 4, index 2 takes the
    // upper of the two middle values.
    return {walls[walls.size() / 2], cpus[cpus.size() / 2]};
}

// Both sides are measured in full, ours first. The ratio is ours divided by bare, so 300 ms
// against 200 ms prints x1.50.
void compare(const QString& what, int runs, const std::function<bool()>& ours,
             const std::function<bool()>& bare) {
    const Timing oursTime = median(runs, ours);
    const Timing bareTime = median(runs, bare);
    out << qSetFieldWidth(40) << Qt::left << what << qSetFieldWidth(0)
        << QStringLiteral("wall %1 / %2 ms (x%3), processor %4 / %5 ms (x%6)")
               .arg(oursTime.wallMs, 0, 'f', 0)
               .arg(bareTime.wallMs, 0, 'f', 0)
               .arg(oursTime.wallMs / bareTime.wallMs, 0, 'f', 2)
               .arg(oursTime.cpuMs, 0, 'f', 0)
               .arg(bareTime.cpuMs, 0, 'f', 0)
               .arg(oursTime.cpuMs / bareTime.cpuMs, 0, 'f', 2)
        << Qt::endl;
}

// An existing file is reused as it is, without checking what it contains. An empty result means
// ffmpeg failed.
QString made(const QString& path, const QStringList& ffmpegArguments) {
    if (QFileInfo::exists(path))
        return path;
    out << "Making " << path << " ..." << Qt::endl;
    return ffmpeg(ffmpegArguments + QStringList{path}) ? path : QString();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // KESTRANE_RESOURCES_DIR, when set, overrides the resources folder fixed at build time.
    resources = qEnvironmentVariable("KESTRANE_RESOURCES_DIR", QStringLiteral(KESTRANE_RESOURCES_BUILD_DIR));
    // The temporary folder lasts until main returns and is removed then, together with the movies
    // made in it.
    QTemporaryDir temporary;
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path());
    // A count that is not a number reads as 0 and is raised to 1.
    const int runs = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3;
    // Both inputs come from lavfi: 120 s of test pattern at 25 fps, plus a sine at 48 kHz made
    // stereo by "-ac 2".
    const QStringList lavfi{
        QStringLiteral("-f"),  QStringLiteral("lavfi"),
        QStringLiteral("-i"),  QStringLiteral("testsrc2=size=640x480:rate=25:duration=120"),
        QStringLiteral("-f"),  QStringLiteral("lavfi"),
        QStringLiteral("-i"),  QStringLiteral("sine=sample_rate=48000:duration=120"),
        QStringLiteral("-ac"), QStringLiteral("2")};
    const QString movie =
        made(folder.filePath(QStringLiteral("movie-120s.mov")),
             lavfi + QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"),
                                 QStringLiteral("3"), QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")});
    const QString mjpeg =
        made(folder.filePath(QStringLiteral("mjpeg-120s.mov")),
             lavfi + QStringList{QStringLiteral("-c:v"), QStringLiteral("mjpeg"), QStringLiteral("-pix_fmt"),
                                 QStringLiteral("yuvj422p"), QStringLiteral("-an")});
    // The raw H.264 stream is encoded from the movie's picture only, so the movie has to be made
    // first.
    const QString h264 =
        made(folder.filePath(QStringLiteral("sample-120s.h264")),
             {QStringLiteral("-i"), movie.isEmpty() ? QStringLiteral("-") : movie, QStringLiteral("-an"),
              QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
              QStringLiteral("veryfast"), QStringLiteral("-f"), QStringLiteral("h264")});
    // Stops when any of the three movies could not be made.
    if (movie.isEmpty() || mjpeg.isEmpty() || h264.isEmpty())
        return 1;
    const QString wav = folder.filePath(QStringLiteral("sample.wav"));
    const QString aac = folder.filePath(QStringLiteral("sample.aac"));
    const QString mp4 = folder.filePath(QStringLiteral("out.mp4"));
    const QString dv = folder.filePath(QStringLiteral("sample.mov"));
    const QString null = QStringLiteral("/dev/null");

    const auto ourWav = [&] {
        return run(tool(QStringLiteral("Reframer")),
                   {"-i", movie, "-o", wav, "-s", tool(QStringLiteral("wav48.set")), "-f", "wav"});
    };
    const auto bareWav = [&] {
        return ffmpeg({"-i", movie, "-vn", "-c:a", "pcm_s16le", "-ar", "48000", "-f", "wav", wav});
    };
    const auto ourAac = [&] { return run(tool(QStringLiteral("faac")), {wav}); };
    const auto bareAac = [&] {
        return ffmpeg({"-i", wav, "-c:a", "aac", "-b:a", "128k", "-f", "adts", aac});
    };
    // mp4creator runs twice on one file: first the AAC track, then the H.264 one. The file is
    // removed first so a run does not add to the file of the run before.
    const auto ourMux = [&] {
        QFile::remove(mp4);
        return run(tool(QStringLiteral("mp4creator")), {aac, "-aac-profile=4", mp4}) &&
               run(tool(QStringLiteral("mp4creator")), {h264, "-rate=25.00", mp4});
    };
    // "-r 25" before the input gives the raw stream its frame rate, and "-c copy" muxes without
    // encoding again.
    const auto bareMux = [&] { return ffmpeg({"-r", "25", "-i", h264, "-i", aac, "-c", "copy", mp4}); };

    out << "Helper tools (ours) against bare ffmpeg, medians of " << runs
        << " runs, 120 s of 640x480 at 25 fps" << Qt::endl;
    // The order of the comparisons matters: faac reads sample.wav and mp4creator reads sample.aac,
    // both left by the comparisons above them.
    compare(QStringLiteral("Reframer -f wav (wav48.set)"), runs, ourWav, bareWav);
    compare(QStringLiteral("faac"), runs, ourAac, bareAac);
    compare(QStringLiteral("mp4creator, AAC then H.264"), runs, ourMux, bareMux);
    // The DV and sv3 comparisons both write sample.mov, and the second overwrites the first.
    compare(
        QStringLiteral("Reframer -f mov (DV.set)"), runs,
        [&] {
            return run(tool(QStringLiteral("Reframer")),
                       {"-i", movie, "-o", dv, "-s", tool(QStringLiteral("DV.set")), "-f", "mov"});
        },
        [&] {
            return ffmpeg({"-i", movie, "-vf", "fps=25,scale=720:576,setdar=4/3", "-pix_fmt", "yuv420p",
                           "-c:v", "dvvideo", "-c:a", "pcm_s16le", "-ar", "48000", "-ac", "2", "-f", "mov",
                           dv});
        });
    compare(
        QStringLiteral("Reframer -f mov (sv3.set)"), runs,
        [&] {
            return run(tool(QStringLiteral("Reframer")),
                       {"-i", movie, "-o", dv, "-s", tool(QStringLiteral("sv3.set")), "-f", "mov"});
        },
        [&] {
            return ffmpeg({"-i", movie, "-c:v", "mjpeg", "-q:v", "2", "-pix_fmt", "yuvj422p", "-c:a",
                           "pcm_s16le", "-f", "mov", dv});
        });
    // Both sides write the yuv4mpeg stream to /dev/null, so only the decoding and the conversion
    // are timed.
    compare(
        QStringLiteral("framepump (MJPEG to yuv4mpeg)"), runs,
        [&] {
            return run(tool(QStringLiteral("framepump")),
                       {"-w", "640", "-h", "480", "-F", "25:1", "-a", "4:3", "-f", "-s", mjpeg}, null);
        },
        [&] {
            return ffmpeg({"-i", mjpeg, "-pix_fmt", "yuv420p", "-f", "yuv4mpegpipe", "-"}, null);
        });
    // The sum of the three steps, timed as one piece of work in each run.
    compare(
        QStringLiteral("whole audio job, AAC (WAV, AAC, mux)"), runs,
        [&] { return ourWav() && ourAac() && ourMux(); },
        [&] { return bareWav() && bareAac() && bareMux(); });
    // MP3 is encoded by ffmpeg both ways; only the extraction and the muxing differ.
    const QString mp3 = folder.filePath(QStringLiteral("sample.mp3"));
    const auto mp3Encoding = [&] {
        return ffmpeg({"-i", wav, "-vn", "-acodec", "mp3", "-ab", "128k", "-ac", "2", mp3});
    };
    compare(
        QStringLiteral("whole audio job, MP3 (WAV, MP3, mux)"), runs,
        [&] {
            // The file is removed for the same reason as in ourMux: the two mp4creator runs build
            // one file.
            QFile::remove(mp4);
            return ourWav() && mp3Encoding() && run(tool(QStringLiteral("mp4creator")), {mp3, mp4}) &&
                   run(tool(QStringLiteral("mp4creator")), {h264, "-rate=25.00", mp4});
        },
        [&] {
            return bareWav() && mp3Encoding() &&
                   ffmpeg({"-r", "25", "-i", h264, "-i", mp3, "-c", "copy", mp4});
        });
    // Reaching this line means every comparison has printed, even one whose timing failed and
    // shows -1.
    return 0;
}
