// Movies as phones, cameras and other programs make them, through kestrane-cli: a portrait phone movie
// with its display matrix, slow motion at 120 fps, a phone clip with timecode and metadata tracks, 10-bit
// and 4:2:2 full-range pictures, odd and variable frame rates. Each is analysed as it is shown and
// converted into every common kind of job; ffprobe and a full decode check the result. Damaged and
// pictureless files are refused with their reason.
#include "CliRun.h"
#include "DamagedMovie.h"
#include "MovieFixtures.h"
#include "StreamProbe.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using CliRun::Run;

// Runs the CLI with the arguments given and a 180 s limit, in milliseconds.
Run cli(const QStringList& arguments) {
    return CliRun::run(QStringLiteral(KESTRANE_CLI), arguments, 180000);
}

// ffmpeg input options that read a generated lavfi graph instead of a file.
QStringList lavfi(const QString& graph) {
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph};
}

// A testsrc2 picture source; filters are appended right after the duration, so they must begin
// with a comma: picture("352x288", "25", 4, ",noise=alls=40:allf=t") gives
// "testsrc2=size=352x288:rate=25:duration=4,noise=alls=40:allf=t".
QStringList picture(const char* size, const char* rate, double seconds, const char* filters = "") {
    return lavfi(
        QStringLiteral("testsrc2=size=%1:rate=%2:duration=%3%4").arg(size, rate).arg(seconds).arg(filters));
}

// A 440 Hz sine source at the given sample rate and length.
QStringList sound(int rate, double seconds) {
    return lavfi(QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(rate).arg(seconds)) +
           QStringList{QStringLiteral("-ac"), QStringLiteral("2")};
}

// What the analysis must find in a source, and how long its picture lasts.
struct Source {
    // The source file; empty when its fixture failed, which add() reports.
    QString path;
    QString size;      // "%d x %d pixels", upright
    QString framerate; // "%.2f fps"
    // The codec name as analyse --json reports it, such as "H264" or "MJPEG".
    QString codec;
    QSize output; // the output size the form proposes: the upright size in multiples of 16
    // Whether analysis must report sound and the output must hold a second stream.
    bool sound = true;
    // How long the picture lasts, the mark the output's video duration is checked against.
    double seconds = 0;
};

} // namespace

// Makes every source once in initTestCase; analysis, conversions and refused then run once per row
// against them.
class TestRealSources final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    // Expectations by source name; analysis_data and conversions_data make their rows from its
    // keys.
    QHash<QString, Source> m_sources;

    // Runs ffmpeg with the output path appended last and returns that path, or an empty string
    // when ffmpeg fails.
    QString make(const QString& fileName, const QStringList& arguments) {
        const QString path = m_folder.filePath(fileName);
        return MovieFixtures::runFfmpeg(arguments + QStringList{path}) ? path : QString();
    }

    // Writes an FFMETADATA file with two chapters of one second each, in milliseconds, and returns
    // its path, empty if the file cannot be opened.
    QString chapters() {
        QFile file(m_folder.filePath(QStringLiteral("chapters.txt")));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\ntitle=One\n"
                   "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\ntitle=Two\n");
        return file.fileName();
    }

    // Fails the set-up naming the source when its path is empty, otherwise records what analysis
    // and conversion must find; the values go into Source in field order.
    void add(const QString& name, const QString& path, const char* size, const char* framerate,
             const char* codec, QSize output, double seconds, bool withSound = true) {
        QVERIFY2(!path.isEmpty(), qPrintable(name));
        m_sources.insert(name, {path, QLatin1String(size), QLatin1String(framerate), QLatin1String(codec),
                                output, withSound, seconds});
    }

private slots:
    void initTestCase();
    void analysis_data();
    void analysis();
    void conversions_data();
    void conversions();
    void refused_data();
    void refused();
};

void TestRealSources::initTestCase() {
    QVERIFY(m_folder.isValid());
    // H.264 with keyframes at most 30 frames apart, and AAC sound.
    const QStringList h264AndAac{"-c:v", "libx264", "-g", "30", "-c:a", "aac"};

    // A phone holding the camera upright stores landscape frames and a quarter-turn matrix.
    const QString portrait = make(QStringLiteral("portrait phone.mov"),
                                  picture("320x240", "30", 2) + sound(48000, 2) + h264AndAac);
    // After a 90-degree display rotation, analysis must report the picture upright as 240 x 320
    // and the output must be 240 wide by 320 high.
    QVERIFY(MovieFixtures::setDisplayRotation(portrait, 90));
    add(QStringLiteral("portrait phone"), portrait, "240 x 320 pixels", "30.00 fps", "H264", {240, 320}, 2);

    // Declares a 600-unit track timescale; 600 divides evenly by 120, so each frame lasts exactly
    // 5 units.
    add(QStringLiteral("slow motion, 120 fps"),
        make(QStringLiteral("slow motion.mov"), picture("176x144", "120", 1.5) + sound(44100, 1.5) +
                                                    h264AndAac +
                                                    QStringList{"-video_track_timescale", "600"}),
        "176 x 144 pixels", "120.00 fps", "H264", {176, 144}, 1.5);

    // Timecode and a phone's metadata track beside picture and sound.
    const QString tracks = make(QStringLiteral("phone clip.mov"),
                                picture("320x240", "30000/1001", 2) + sound(48000, 2) +
                                    QStringList{"-i", MovieFixtures::subtitleFile(m_folder.path())} +
                                    QStringList{"-map", "0", "-map", "1", "-map", "2", "-c:s", "mov_text",
                                                "-timecode", "01:00:00;00"} +
                                    h264AndAac);
    QVERIFY(MovieFixtures::relabelTextTrackAsMetadata(tracks));
    add(QStringLiteral("29.97 fps with timecode and metadata tracks"), tracks, "320 x 240 pixels",
        "29.97 fps", "H264", {320, 240}, 2);

    // A 10-bit source; the conversion check still requires 8-bit yuv420p out.
    add(QStringLiteral("10-bit"),
        make(QStringLiteral("ten bit.mov"), picture("320x240", "25", 2) + sound(48000, 2) + h264AndAac +
                                                QStringList{"-pix_fmt", "yuv420p10le"}),
        "320 x 240 pixels", "25.00 fps", "H264", {320, 240}, 2);

    // A camera's Motion JPEG, full-range 4:2:2: read through framepump.
    add(QStringLiteral("Motion JPEG 4:2:2 full range"),
        make(QStringLiteral("camera.mov"),
             picture("320x240", "25", 2) + sound(48000, 2) +
                 QStringList{"-c:v", "mjpeg", "-pix_fmt", "yuvj422p", "-c:a", "pcm_s16le"}),
        "320 x 240 pixels", "25.00 fps", "MJPEG", {320, 240}, 2);

    add(QStringLiteral("30.12 fps"),
        make(QStringLiteral("odd rate.mov"), picture("320x240", "30.12", 2) + sound(44100, 2) +
                                                 QStringList{"-c:v", "mpeg4", "-c:a", "pcm_s16le"}),
        "320 x 240 pixels", "30.12 fps", "MPEG4", {320, 240}, 2);

    // 23.976 fps, printed with two decimals, is expected as "23.98 fps".
    add(QStringLiteral("23.976 fps"),
        make(QStringLiteral("film rate.mov"),
             picture("320x240", "24000/1001", 2) + sound(48000, 2) + h264AndAac),
        "320 x 240 pixels", "23.98 fps", "H264", {320, 240}, 2);

    // A screen recording: 30 fps while the screen moves, then 15: 44 intervals over 1 + 28/30 s.
    add(QStringLiteral("variable frame timing"),
        make(
            QStringLiteral("screen.mov"),
            picture("320x240", "30", 2) + sound(48000, 2) + h264AndAac +
                QStringList{"-bf", "0", "-vf", "select='lt(t,1)+not(mod(n,2))'", "-fps_mode", "passthrough"}),
        "320 x 240 pixels", "22.76 fps", "H264", {320, 240}, 2);

    // Grain that uses every bit given to it, for the bitrate asked of two passes.
    add(QStringLiteral("grainy"),
        make(QStringLiteral("grainy.mov"), picture("352x288", "25", 4, ",noise=alls=40:allf=t") +
                                               sound(48000, 4) + h264AndAac + QStringList{"-crf", "12"}),
        "352 x 288 pixels", "25.00 fps", "H264", {352, 288}, 4);
}

// One row per source; rows follow QHash order, which is not the order of initTestCase.
void TestRealSources::analysis_data() {
    QTest::addColumn<QString>("source");
    for (const QString& name : m_sources.keys())
        QTest::newRow(qPrintable(name)) << name;
}

// Runs analyse --json and compares its size, rate and codec strings and its audio flag with the
// expectations, string for string.
void TestRealSources::analysis() {
    QFETCH(QString, source);
    const Source expected = m_sources.value(source);
    const Run run = cli({"analyse", "--json", expected.path});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QJsonObject summary = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(summary.value("size").toString(), expected.size);
    QCOMPARE(summary.value("framerate").toString(), expected.framerate);
    QCOMPARE(summary.value("codec").toString(), expected.codec);
    QCOMPARE(summary.value("audio").toBool(), expected.sound);
}

// Each source gets H.264 MP4 with AAC, MPEG-4 AVI with MP3 and a two-pass XviD AVI; the grainy
// source gets only the XviD row, the one whose bitrate is checked, at 1000 kbit/s.
void TestRealSources::conversions_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("videoCodec");
    // An empty tag means the codec tag is not compared; the H.264 rows leave it empty.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("audioCodec");
    QTest::addColumn<int>("bitrate"); // the video bitrate the output must hold within 10 %; 0: not checked

    const QStringList h264Mp4{"--vcodec", "h264", "--container", "mp4", "--acodec", "aac"};
    const QStringList mpeg4Avi{"--vcodec", "mpeg4", "--container", "avi", "--acodec", "mp3"};
    const QStringList xvidTwoPasses{"--vcodec", "xvid", "--container", "avi",
                                    "--passes", "2",    "--bitrate",   "1000"};
    for (const QString& name : m_sources.keys()) {
        const bool grainy = name == QLatin1String("grainy");
        if (!grainy) {
            QTest::addRow("%s: H.264 MP4, AAC", qPrintable(name)) << name << h264Mp4 << "mp4"
                                                                  << "h264"
                                                                  << ""
                                                                  << "aac" << 0;
            QTest::addRow("%s: MPEG-4 AVI, MP3", qPrintable(name)) << name << mpeg4Avi << "avi"
                                                                   << "mpeg4"
                                                                   << "DX50"
                                                                   << "mp3" << 0;
        }
        // XviD output is probed as codec "mpeg4" with tag "XVID", and with MP3 sound although the
        // options name no audio codec.
        QTest::addRow("%s: XviD two passes", qPrintable(name)) << name << xvidTwoPasses << "avi"
                                                               << "mpeg4"
                                                               << "XVID"
                                                               << "mp3" << (grainy ? 1000 : 0);
    }
}

// Converts into a fresh folder, then checks streams, pixel format, size, durations, sync, bitrate
// and a full decode.
void TestRealSources::conversions() {
    QFETCH(QString, source);
    QFETCH(QStringList, options);
    QFETCH(QString, extension);
    QFETCH(QString, videoCodec);
    QFETCH(QString, tag);
    QFETCH(QString, audioCodec);
    QFETCH(int, bitrate);
    const Source expected = m_sources.value(source);
    // A fresh output folder per row, with a space in its name, removed when the row ends.
    QTemporaryDir out(m_folder.filePath(QStringLiteral("out XXXXXX")));
    const QString destination = QDir(out.path()).filePath(QStringLiteral("result.") + extension);

    const Run run = cli(QStringList{"convert", expected.path, "-o", destination} + options);
    QVERIFY2(run.status == 0, qPrintable(run.err.right(3000)));

    using namespace StreamProbe;
    const Streams streams = probe(destination);
    // Picture and sound only: timecode, metadata and text tracks stay behind.
    QCOMPARE(streams.count, expected.sound ? 2 : 1);
    const QJsonObject& video = streams.video;
    QCOMPARE(video.value("codec_name").toString(), videoCodec);
    if (!tag.isEmpty())
        QCOMPARE(video.value("codec_tag_string").toString(), tag);
    // Plain 8-bit 4:2:0 in the limited range, that every player takes; upright, without a rotation flag.
    QCOMPARE(video.value("pix_fmt").toString(), QStringLiteral("yuv420p"));
    // Passes when the range is "tv" or not reported at all; only full range "pc" fails.
    QVERIFY(video.value("color_range").toString() != QLatin1String("pc"));
    // The profile is checked only for H.264, where it must be one of the four listed.
    if (videoCodec == QLatin1String("h264")) {
        const QString profile = video.value("profile").toString();
        QVERIFY2(QStringList({"High", "Main", "Constrained Baseline", "Baseline"}).contains(profile),
                 qPrintable(profile));
    }
    // The output size is compared with the proposal stored in Source, e.g. 240 x 320 for the
    // portrait phone.
    QCOMPARE(QSize(video.value("width").toInt(), video.value("height").toInt()), expected.output);
    QVERIFY(!hasDisplayMatrix(video));

    // As long as the source, within 0.1 s or one frame, and the sound with it.
    const double videoSeconds = streamSeconds(destination, video);
    const double frame = 1.0 / qMax(1.0, expected.framerate.toDouble());
    QVERIFY2(
        qAbs(videoSeconds - expected.seconds) <= qMax(0.1, frame) + 1e-6,
        qPrintable(
            QStringLiteral("video lasts %1 s, the source %2 s").arg(videoSeconds).arg(expected.seconds)));
    // Only with sound: the audio codec, its length within 0.15 s of the picture's, and its start
    // within 0.05 s of the picture's start, either way.
    if (expected.sound) {
        QCOMPARE(streams.audio.value("codec_name").toString(), audioCodec);
        const double audioSeconds = streamSeconds(destination, streams.audio);
        QVERIFY2(qAbs(audioSeconds - videoSeconds) <= 0.15,
                 qPrintable(QStringLiteral("sound %1 s, picture %2 s").arg(audioSeconds).arg(videoSeconds)));
        // start_time is read as a string and parsed; a positive offset means the sound starts
        // after the picture.
        const double offset = streams.audio.value("start_time").toString().toDouble() -
                              video.value("start_time").toString().toDouble();
        QVERIFY2(qAbs(offset) <= 0.05,
                 qPrintable(QStringLiteral("sound starts %1 s after the picture").arg(offset)));
    }
    // Within 10 % either way: for 1000 kbit/s, anything from 900 to 1100 passes.
    if (bitrate > 0) {
        const double kbits = streamKbits(destination, video);
        QVERIFY2(qAbs(kbits - bitrate) <= bitrate * 0.10, qPrintable(QStringLiteral("%1 kbit/s").arg(kbits)));
    }
    // Any text from the full decode fails the row; the first 2000 characters are shown.
    const QString warnings = decodeWarnings(destination);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.left(2000)));
}

// Damaged and pictureless files, each with the reason analyse and convert must print.
void TestRealSources::refused_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    // A PAL DV tape, used only to cut its first 4096 bytes into a fragment.
    const QString dv =
        make(QStringLiteral("tape.dv"), picture("720x576", "25", 1) + QStringList{"-target", "pal-dv"});
    QTest::newRow("4 KB of a DV frame")
        << MovieFixtures::truncatedCopy(dv, QStringLiteral("fragment.dv"), 4096)
        << "None of this movie's pictures can be decoded";
    const QString zeroed =
        make(QStringLiteral("zeroed.mov"),
             picture("320x240", "25", 1) + sound(48000, 1) + QStringList{"-c:v", "libx264", "-c:a", "aac"});
    QVERIFY(DamagedMovie::withMediaZeroed(zeroed, zeroed, 0));
    QTest::newRow("media data zeroed") << zeroed << "None of this movie's pictures can be decoded";
    QTest::newRow("media data missing") << MovieFixtures::cutAfterMediaHeader(m_folder.path())
                                        << "None of this movie's pictures can be decoded";
    // Holds only a text track and timecode, no picture or sound.
    QTest::newRow("text and timecode only")
        << make(QStringLiteral("captions.mov"),
                QStringList{"-i", MovieFixtures::subtitleFile(m_folder.path()), "-c:s", "mov_text",
                            "-timecode", "01:00:00:00"})
        << "holds no picture";
    QTest::newRow("sound only") << make(QStringLiteral("sound.mov"),
                                        sound(44100, 1) + QStringList{"-c:a", "aac"})
                                << "holds no picture";
}

// Both analyse and convert must exit with status 2 and print the reason on standard error, and
// convert must leave no output file behind.
void TestRealSources::refused() {
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QVERIFY(!path.isEmpty());
    const Run analysed = cli({"analyse", path});
    QCOMPARE(analysed.status, 2);
    QVERIFY2(analysed.err.contains(reason), qPrintable(analysed.err));

    const QString destination = m_folder.filePath(QStringLiteral("refused.avi"));
    const Run converted = cli({"convert", path, "-o", destination});
    QCOMPARE(converted.status, 2);
    QVERIFY2(converted.err.contains(reason), qPrintable(converted.err));
    // One path serves every row, so a file left by an earlier row would fail this check as well.
    QVERIFY(!QFileInfo::exists(destination));
}

QTEST_GUILESS_MAIN(TestRealSources)
#include "tst_realsources.moc"
