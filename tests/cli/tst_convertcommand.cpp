// `kestrane-cli convert` as a user runs it: the real program on movies made at test time.
#include "DamagedMovie.h"
#include "FakeTools.h"
#include "MovieFixtures.h"
#include "ProcessTable.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

class Cli {
public:
    explicit Cli(const QString& configHome, const QString& resources = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The program reads the user's preferences; keep it to a folder of the test's own.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        if (!resources.isEmpty())
            environment.insert(QStringLiteral("KESTRANE_RESOURCES_DIR"), resources);
        m_process.setProcessEnvironment(environment);
    }

    void start(const QStringList& arguments) {
        m_process.start(QStringLiteral(KESTRANE_CLI), QStringList{QStringLiteral("convert")} + arguments);
    }

    Run finish(int timeoutMs = 60000) {
        if (!m_process.waitForFinished(timeoutMs))
            return {};
        return {m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1,
                QString::fromUtf8(m_process.readAllStandardOutput()),
                QString::fromUtf8(m_process.readAllStandardError())};
    }

    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

QJsonObject probeVideo(const QString& path) {
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-select_streams", "v:0", "-show_entries",
                 "stream=codec_name,codec_tag_string,width,height", "-of", "json", path});
    probe.waitForFinished(30000);
    return QJsonDocument::fromJson(probe.readAllStandardOutput())
        .object()
        .value("streams")
        .toArray()
        .at(0)
        .toObject();
}

QStringList stepNames(const QJsonObject& plan) {
    QStringList names;
    for (const QJsonValue& step : plan.value("steps").toArray())
        names << step.toObject().value("step").toString();
    return names;
}

} // namespace

// What the slowed tool of a test calls itself, so that it can be found among the processes.
const QString kSlowMark = QStringLiteral("kestrane-slow-test-tool");

class TestConvertCommand final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_config;
    QString m_source; // 640x480, 3 seconds, 48 kHz sound
    QString m_out;

    Run convert(const QStringList& arguments, const QString& resources = {}) {
        Cli cli(m_config.path(), resources);
        cli.start(arguments);
        return cli.finish();
    }

    QJsonObject plan(const QStringList& arguments) {
        const Run run = convert(QStringList{m_source, "--dry-run"} + arguments);
        if (run.status != 0)
            qWarning("%s", qPrintable(run.err));
        return QJsonDocument::fromJson(run.out.toUtf8()).object();
    }

    // A Resources folder in which `tool` never ends: it prints progress and waits; the real ffmpeg still
    // describes sources and encodes what does not go to an AVI file.
    static bool resourcesWithSlowTool(const QString& folder, const QString& tool) {
        // Deaf to a closed output, as ffmpeg is: it ignores SIGPIPE.
        const QByteArray slow = "trap '' PIPE; while :; do echo 'frame=1 time=00:00:01.00 " +
                                kSlowMark.toUtf8() + "'; sleep 0.2; done\n";
        const QByteArray endless = "exec bash -c \"" + slow + "\"";
        const QString real = qEnvironmentVariable("KESTRANE_RESOURCES_DIR") + QStringLiteral("/ffmpeg");
        const QByteArray script = tool == QLatin1String("ffmpeg")
                                      ? "for last; do :; done\ncase \"$last\" in\n*.avi) " + endless +
                                            " ;;\n*) exec '" + real.toUtf8() + "' \"$@\" ;;\nesac\n"
                                      : endless + "\n";
        return !FakeTools::resourcesWithTool(folder, tool, script).isEmpty();
    }

    QStringList leftovers() const {
        return QDir(m_out).entryList({QStringLiteral("KestrTMP*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid() && m_config.isValid());
        m_out = m_folder.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkdir(m_out));
        MovieFixtures::MovieSpec request;
        request.width = 640;
        request.height = 480;
        request.seconds = 3.0;
        m_source = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_source.isEmpty());
    }

    void cleanup() { QCOMPARE(leftovers(), QStringList()); }

    void dryRun() {
        const QJsonObject document = plan({"-o", m_out + "/clip", "--vcodec", "xvid", "--passes", "2",
                                           "--width", "320", "--hq", "--gray", "--no-audio"});
        const QJsonObject settings = document.value("settings").toObject();
        QCOMPARE(settings.value("source").toString(), m_source);
        QCOMPARE(settings.value("destination").toString(), m_out + "/clip.avi");
        QCOMPARE(settings.value("videoCodec").toString(), QStringLiteral("xvid"));
        QCOMPARE(settings.value("extension").toString(), QStringLiteral("avi"));
        QCOMPARE(settings.value("nbPass").toString(), QStringLiteral("2"));
        QCOMPARE(settings.value("dimensions").toString(), QStringLiteral("320x240"));
        QCOMPARE(settings.value("duree").toString(), QStringLiteral("3"));
        QCOMPARE(settings.value("debitVideo").toString(), QStringLiteral("1200"));
        QVERIFY(settings.value("filters").toString().startsWith(QStringLiteral(" -hq -gray")));
        QVERIFY(!settings.contains("codecAudio"));
        QCOMPARE(stepNames(document), (QStringList{"video", "secondPass"}));

        const QJsonObject second = document.value("steps").toArray().at(1).toObject();
        QCOMPARE(second.value("pass").toString(), QStringLiteral("2"));
        QCOMPARE(second.value("program").toString(), QStringLiteral("/bin/bash"));
        QVERIFY(second.value("writtenCommandLine")
                    .toString()
                    .contains(" -vcodec xvid -vtag XVID -b 1200 -r 25.00"));
        QVERIFY(second.value("commandLine")
                    .toString()
                    .contains(" -vcodec libxvid -pix_fmt yuv420p -vtag XVID -b:v 1200k -r 25.00"));
        QVERIFY(second.value("commandLine")
                    .toString()
                    .contains(" -pass 2 -passlogfile \"" + document.value("projectFolder").toString() +
                              "/encodage.log\""));
        // Nothing ran.
        QVERIFY(!QFileInfo::exists(m_out + "/clip.avi"));
    }

    void options_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QVariantMap>("expected"); // keys of the record; an empty value: absent
        QTest::addColumn<QStringList>("steps");

        QTest::newRow("defaults, with the source's sound")
            << QStringList{"-o", m_out + "/a"}
            << QVariantMap{{"dimensions", "640x480"},
                           {"codecAudio", "mp3"},
                           {"canaux", "2"},
                           {"debitAudio", "128"},
                           {"freq", "8"},
                           {"DV", "0"},
                           {"extension", "avi"},
                           {"destination", m_out + "/a.avi"}}
            << QStringList{"audioExtraction", "audioEncoding", "video", "muxing"};
        QTest::newRow("H.264 in MP4 with AAC, from the destination's extension")
            << QStringList{"-o",  m_out + "/b.mp4", "--vcodec", "h264",       "--acodec",
                           "aac", "--abitrate",     "96",       "--channels", "1"}
            << QVariantMap{{"extension", "mp4"}, {"videoCodec", "h264"}, {"codecAudio", "aac"},
                           {"canaux", "1"},      {"debitAudio", "96"},   {"destination", m_out + "/b.mp4"}}
            << QStringList{"audioExtraction", "audioEncoding", "video", "muxing"};
        QTest::newRow("16:9 width, intermediate movie")
            << QStringList{"-o", m_out + "/c", "--width", "320", "--ratio", "16:9", "--dv", "--no-audio"}
            << QVariantMap{{"dimensions", "320x176"}, {"DV", "1"}, {"codecAudio", ""}}
            << QStringList{"export", "video"};
        QTest::newRow("crop, adapted size")
            << QStringList{"-o",      m_out + "/d", "--crop",      "8,8,16,16",
                           "--adapt", "--no-audio", "--container", "mp4"}
            << QVariantMap{{"cropTop", "8"},    {"cropBottom", "8"},       {"cropLeft", "16"},
                           {"cropRight", "16"}, {"dimensions", "608x464"}, {"destination", m_out + "/d.mp4"}}
            << QStringList{"video"};
        QTest::newRow("target size, audio counted")
            << QStringList{"-o", m_out + "/e", "--size", "10"}
            << QVariantMap{{"debitVideo", QString::number(10 * 8290 / 3 - 128)}}
            << QStringList{"audioExtraction", "audioEncoding", "video", "muxing"};
        QTest::newRow("MP4 from the destination's extension in capitals")
            << QStringList{"-o", m_out + "/g.MP4", "--no-audio"}
            << QVariantMap{{"extension", "mp4"}, {"destination", m_out + "/g.MP4"}} << QStringList{"video"};
        QTest::newRow("encoder options")
            << QStringList{"-o",    m_out + "/f", "--qpel",    "--trell", "--nr", "--deinterlace",
                           "--4mv", "--no-audio", "--bitrate", "700"}
            << QVariantMap{{"debitVideo", "700"}} << QStringList{"video"};
    }

    void options() {
        QFETCH(QStringList, arguments);
        QFETCH(QVariantMap, expected);
        const QJsonObject document = plan(arguments);
        const QJsonObject settings = document.value("settings").toObject();
        QVERIFY(!settings.isEmpty());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            if (it.value().toString().isEmpty())
                QVERIFY2(!settings.contains(it.key()), qPrintable(it.key()));
            else
                QCOMPARE(settings.value(it.key()).toString(), it.value().toString());
        }
        QTEST(stepNames(document), "steps");
        if (arguments.contains("--qpel"))
            QVERIFY(settings.value("filters").toString().startsWith(" -qpel -trell -nr -deinterlace -4mv"));
    }

    // Many movies into one folder, one after another: each named after its source, none replacing a file
    // or another movie of the batch, a line each and a summary; one that cannot be read fails alone, and
    // is said at once, before the others are converted.
    void batchIntoFolder() {
        QTemporaryDir folder(m_folder.filePath(QStringLiteral("batch $x 'é' XXXXXX")));
        const QString other = QDir(folder.path()).filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(other));
        const QString twin = QDir(other).filePath(QFileInfo(m_source).fileName());
        QVERIFY(QFile::copy(m_source, twin));
        const QString broken = QDir(other).filePath(QStringLiteral("broken `x`.mov"));
        QFile junk(broken);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a movie");
        junk.close();
        const QString into = QDir(folder.path()).filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(into));
        const QString base = QDir(into).filePath(QFileInfo(m_source).completeBaseName());
        // A movie of the same name is there already, and stays as it was.
        QFile older(base + QStringLiteral(".mkv"));
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("the user's older movie");
        older.close();

        const Run run = convert({m_source, broken, twin, "--output-dir", into, "--container", "mkv",
                                 "--vcodec", "h264", "--acodec", "opus", "--width", "160"});
        QCOMPARE(run.status, 1);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines, QStringList({"failed: " + broken, "converted: " + m_source + " -> " + base + " 2.mkv",
                                     "converted: " + twin + " -> " + base + " 3.mkv",
                                     "2 of 3 movies converted; not converted: " + broken}));
        QVERIFY2(run.err.contains(QStringLiteral("This movie cannot be read")), qPrintable(run.err));
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), QByteArray("the user's older movie"));
        for (const QString& made : {base + " 2.mkv", base + " 3.mkv"})
            QCOMPARE(probeVideo(made).value("codec_name").toString(), QStringLiteral("h264"));
        QCOMPARE(QDir(into).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);

        // Every movie converted: status 0.
        const Run again = convert(
            {m_source, "--output-dir", into, "--container", "mkv", "--vcodec", "h264", "--width", "160"});
        QCOMPARE(again.status, 0);
        QVERIFY2(again.out.endsWith(QStringLiteral(" -> ") + base + " 4.mkv\n1 of 1 movies converted\n"),
                 qPrintable(again.out));
    }

    // --jobs 2: two movies convert at once (their progress interleaves before the first ends), and every
    // one is converted and reported.
    void severalAtOnce() {
        QTemporaryDir folder;
        QStringList sources;
        for (const QString name : {"first.mov", "second.mov", "third.mov"}) {
            sources << QDir(folder.path()).filePath(name);
            QVERIFY(QFile::copy(m_source, sources.last()));
        }
        // At the movie's own pace, so that the jobs surely overlap on any machine.
        const QString paced = FakeTools::resourcesWithFfmpeg(QDir(folder.path()).filePath("paced"),
                                                             "exec /usr/bin/ffmpeg -re \"$@\"\n");
        const Run run =
            convert(sources + QStringList{"--output-dir", folder.path(), "--container", "mkv", "--vcodec",
                                          "h264", "--width", "160", "--jobs", "2", "--progress", "json"},
                    paced);
        QCOMPARE(run.status, 0);
        QSet<QString> runningBeforeFirstEnd;
        bool ended = false;
        QStringList converted;
        for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QJsonObject event = QJsonDocument::fromJson(line.toUtf8()).object();
            if (event.value("event") == QLatin1String("progress") && !ended)
                runningBeforeFirstEnd.insert(event.value("destination").toString());
            if (event.value("event") == QLatin1String("converted")) {
                ended = true;
                converted << QFileInfo(event.value("destination").toString()).fileName();
            }
        }
        QCOMPARE(runningBeforeFirstEnd.size(), 2);
        converted.sort();
        QCOMPARE(converted, QStringList({"first.mkv", "second.mkv", "third.mkv"}));
        const QJsonObject summary =
            QJsonDocument::fromJson(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).last().toUtf8())
                .object();
        QCOMPARE(summary.value("event").toString(), QStringLiteral("summary"));
        QCOMPARE(summary.value("converted").toInt(), 3);
        QCOMPARE(summary.value("total").toInt(), 3);
        QCOMPARE(convert({m_source, "--output-dir", folder.path(), "--jobs", "0"}).status, 1);
    }

    // For scripts: one JSON object a line on standard output, progress as it goes, then how each movie ended
    // and, for a batch, the summary; nothing else there.
    void jsonProgress() {
        const QString made = m_out + QStringLiteral("/json progress.mkv");
        const QString missing = m_out + QStringLiteral("/no such movie.mov");
        const Run single = convert({m_source, "-o", made, "--vcodec", "h264", "--progress", "json"});
        QCOMPARE(single.status, 0);
        const Run batch = convert({m_source, missing, "--output-dir", m_out, "--vcodec", "h264",
                                   "--container", "mkv", "--progress", "json"});
        QCOMPARE(batch.status, 1);

        QList<QJsonObject> events;
        for (const QString& text : {single.out, batch.out}) {
            for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                QJsonParseError error;
                const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
                QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(), qPrintable(line));
                events << document.object();
            }
        }
        double lastPercent = -1;
        QStringList ends;
        for (const QJsonObject& event : std::as_const(events)) {
            const QString kind = event.value("event").toString();
            if (kind == QLatin1String("progress")) {
                const double percent = event.value("percent").toDouble(-1);
                QVERIFY(percent >= 0 && percent <= 100);
                QVERIFY(event.value("stepPercent").isDouble());
                QVERIFY(event.value("elapsedSeconds").isDouble());
                QVERIFY(event.contains("remainingSeconds") && event.contains("timesRealTime"));
                if (event.value("destination").toString() == made) {
                    QVERIFY(percent >= lastPercent);
                    lastPercent = percent;
                }
            } else {
                ends << kind + QLatin1Char(' ') + QFileInfo(event.value("source").toString()).fileName() +
                            QLatin1Char(' ') + event.value("destination").toString();
            }
        }
        QCOMPARE(lastPercent, 100.0);
        const QString batchMade = m_out + QLatin1Char('/') + QFileInfo(m_source).completeBaseName() + ".mkv";
        QCOMPARE(ends,
                 QStringList({"converted " + QFileInfo(m_source).fileName() + " " + made,
                              "failed no such movie.mov ",
                              "converted " + QFileInfo(m_source).fileName() + " " + batchMade, "summary  "}));
        QCOMPARE(events.last().value("converted").toInt(), 1);
        QCOMPARE(events.last().value("total").toInt(), 2);
        QCOMPARE(events.last().value("notConverted").toArray(), QJsonArray{missing});
        QVERIFY(QFile::remove(made) && QFile::remove(batchMade));
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no destination")
            << QStringList{"SOURCE"} << 1 << "usage: kestrane-cli convert SOURCE -o DEST";
        QTest::newRow("missing source") << QStringList{"/nonexistent.mov", "-o", "x"} << 1 << "no such file";
        QTest::newRow("two sources into one file") << QStringList{"SOURCE", "SOURCE", "-o", "x"} << 1
                                                   << "usage: kestrane-cli convert SOURCE -o DEST";
        QTest::newRow("a file and a folder") << QStringList{"SOURCE", "-o", "x", "--output-dir", "/tmp"} << 1
                                             << "give either -o DEST or --output-dir FOLDER";
        QTest::newRow("into a missing folder")
            << QStringList{"SOURCE", "--output-dir", "/nonexistent"} << 1 << "/nonexistent is not a folder";
        QTest::newRow("unknown codec")
            << QStringList{"SOURCE", "-o", "x", "--vcodec", "divx"} << 1 << "--vcodec";
        QTest::newRow("AAC in AVI") << QStringList{"SOURCE", "-o", "x", "--acodec", "aac"} << 1
                                    << "AVI cannot hold AAC sound.";
        QTest::newRow("MPEG-4 in WebM")
            << QStringList{"SOURCE", "-o", "x", "--container", "webm", "--vcodec", "mpeg4"} << 1
            << "WebM cannot hold MPEG-4 video.";
        QTest::newRow("VP9 in MP4") << QStringList{"SOURCE", "-o", "x.mp4", "--vcodec", "vp9"} << 1
                                    << "MP4 cannot hold VP9 video.";
        QTest::newRow("MP3 in WebM") << QStringList{"SOURCE",   "-o",  "x",        "--container", "webm",
                                                    "--vcodec", "vp9", "--acodec", "mp3"}
                                     << 1 << "WebM cannot hold MP3 sound.";
        QTest::newRow("unknown audio codec")
            << QStringList{"SOURCE", "-o", "x", "--acodec", "vorbis"} << 1 << "--acodec is mp3, aac, opus";
        QTest::newRow("two passes of AV1")
            << QStringList{"SOURCE", "-o", "x.mkv", "--vcodec", "av1", "--passes", "2"} << 1
            << "AV1 video is encoded in one pass only.";
        QTest::newRow("quality off the scale")
            << QStringList{"SOURCE", "-o", "x.mkv", "--vcodec", "h264", "--quality", "52"} << 1
            << "Constant quality for H.264 runs from 0 (best picture) to 51 (smallest file).";
        QTest::newRow("quality not a number")
            << QStringList{"SOURCE", "-o", "x.mkv", "--vcodec", "vp9", "--quality", "good"} << 1
            << "Constant quality for VP9 runs from 0 (best picture) to 63 (smallest file).";
        QTest::newRow("quality of MPEG-4") << QStringList{"SOURCE", "-o", "x.mkv", "--quality", "5"} << 1
                                           << "Constant quality is not offered for MPEG-4 video";
        QTest::newRow("quality in two passes")
            << QStringList{"SOURCE", "-o", "x.mkv", "--vcodec", "h265", "--quality", "28", "--passes", "2"}
            << 1 << "Constant quality is encoded in one pass.";
        QTest::newRow("quality and bitrate")
            << QStringList{"SOURCE", "-o", "x.mkv", "--vcodec", "h265", "--quality", "28", "--bitrate", "900"}
            << 1 << "give one of --size, --bitrate and --quality";
        QTest::newRow("width not a multiple of 16")
            << QStringList{"SOURCE", "-o", "x", "--width", "330"} << 1 << "multiples of 16";
        QTest::newRow("size and bitrate") << QStringList{"SOURCE", "-o", "x", "--size", "5", "--bitrate", "9"}
                                          << 1 << "give one of --size, --bitrate and --quality";
        QTest::newRow("bitrate 0") << QStringList{"SOURCE", "-o", "x", "--bitrate", "0"} << 1 << "above 0";
        QTest::newRow("unknown container")
            << QStringList{"SOURCE", "-o", "x", "--container", "mov"} << 1 << "--container";
        QTest::newRow("onto the source itself") << QStringList{"SOURCE", "-o", "SOURCE-without-extension"}
                                                << 1 << "The destination is the source movie itself.";
        // EXISTING names a file that is there already, without its ".avi".
        QTest::newRow("existing destination, extension added")
            << QStringList{"SOURCE", "-o", "EXISTING"} << 1 << "older.avi already exists; give --overwrite";
        QTest::newRow("existing destination, extension in capitals")
            << QStringList{"SOURCE", "-o", "EXISTING.AVI"} << 1
            << "older.AVI already exists; give --overwrite";
        QTest::newRow("existing destination, dry run")
            << QStringList{"SOURCE", "-o", "EXISTING", "--dry-run"} << 1 << "already exists";
        QTest::newRow("missing folder") << QStringList{"SOURCE", "-o", "/nonexistent-folder/x"} << 1
                                        << "The folder /nonexistent-folder does not exist.";
        // Nobody, root included, creates files in /proc.
        QTest::newRow("folder no one writes in") << QStringList{"SOURCE", "-o", "/proc/x", "--overwrite"} << 1
                                                 << "You may not write in the folder /proc.";
    }

    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // The source itself, named without its extension: the container appends ".avi" to it.
        const QString aviSource = m_folder.filePath(QStringLiteral("copy.avi"));
        if (!QFileInfo::exists(aviSource))
            QVERIFY(QFile::copy(m_source, aviSource));
        const QString existing = m_out + QStringLiteral("/older");
        for (const QString& name : {existing + ".avi", existing + ".AVI"}) {
            QFile older(name);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("the user's older movie");
        }
        for (QString& argument : arguments) {
            if (argument == QLatin1String("SOURCE"))
                argument = m_source;
            else if (argument == QLatin1String("SOURCE-without-extension"))
                argument = aviSource.chopped(4);
            else if (argument.startsWith(QLatin1String("EXISTING")))
                argument.replace(QLatin1String("EXISTING"), existing);
        }
        if (arguments.contains(aviSource.chopped(4)))
            arguments[0] = aviSource;
        const Run run = convert(arguments);
        QTEST(run.status, "status");
        QVERIFY2(run.err.startsWith(QStringLiteral("kestrane-cli: convert: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        for (const QString& name : {existing + ".avi", existing + ".AVI"}) {
            QFile older(name);
            QVERIFY(older.open(QIODevice::ReadOnly));
            QCOMPARE(older.readAll(), QByteArray("the user's older movie"));
            older.close();
            QVERIFY(older.remove());
        }
    }

    void overwriteGiven() {
        const QString existing = m_out + QStringLiteral("/replaced.avi");
        QFile older(existing);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("the user's older movie");
        older.close();
        const Run run =
            convert({m_source, "-o", m_out + "/replaced", "--no-audio", "--width", "160", "--overwrite"});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(probeVideo(existing).value("width").toInt(), 160);
        QVERIFY(QFile::remove(existing));
    }

    // Each refusal says its own reason, the one `analyse` gives, and comes at once.
    void unreadableSource_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("reason");
        const QString junk = m_folder.filePath(QStringLiteral("junk.mov"));
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("Notes for the holiday film.\n").repeated(200));
        file.close();
        QTest::newRow("a text file") << junk << "not a movie that can be read";
        const QString stopped = m_folder.filePath(QStringLiteral("no rate.mov"));
        QTest::newRow("frames lasting no time")
            << (DamagedMovie::withFramesLastingNoTime(m_source, stopped) ? stopped : QString())
            << "no camera records";
        const QString pipe = m_folder.filePath(QStringLiteral("pipe.mov"));
        QTest::newRow("named pipe") << (::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0 ? pipe
                                                                                                 : QString())
                                    << "pipe";
    }

    void unreadableSource() {
        QFETCH(QString, source);
        QFETCH(QString, reason);
        QVERIFY(!source.isEmpty());
        const Run run = convert({source, "-o", m_out + "/refused"});
        QCOMPARE(run.status, 2);
        QVERIFY(run.err.contains(source));
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QVERIFY2(!run.err.contains(QLatin1String("codec parameters")), qPrintable(run.err));
        QVERIFY(!QFile::exists(m_out + "/refused.avi"));
    }

    void converts() {
        const QString movie = m_out + "/real.avi";
        const Run run = convert({m_source, "-o", movie, "--width", "320", "--no-audio", "--passes", "2"});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(run.err.contains(QStringLiteral("Step 1 of 2: Encoding the video")));
        QVERIFY(run.err.contains(QStringLiteral("Step 2 of 2: Encoding the video, second pass")));
        QVERIFY(run.err.contains(QStringLiteral("100%")));
        const QJsonObject video = probeVideo(movie);
        QCOMPARE(video.value("codec_tag_string").toString(), QStringLiteral("DX50"));
        QCOMPARE(video.value("width").toInt(), 320);
    }

    void failingTool() {
        // ffmpeg describes the source, then fails the encoding.
        QTemporaryDir resources;
        QVERIFY(QDir().mkdir(resources.filePath("translations")));
        for (const QString& name :
             QDir(qEnvironmentVariable("KESTRANE_RESOURCES_DIR") + "/translations").entryList(QDir::Files))
            QVERIFY(QFile::copy(qEnvironmentVariable("KESTRANE_RESOURCES_DIR") + "/translations/" + name,
                                resources.filePath("translations/" + name)));
        QFile script(resources.filePath("ffmpeg"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ncase \" $* \" in *\" -y \"*) echo 'Invalid encoder type'; exit 8;; esac\n"
                     "exec /usr/bin/ffmpeg \"$@\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        const QString movie = m_out + "/failed.avi";
        const Run run = convert({m_source, "-o", movie, "--no-audio"}, resources.path());
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(
                     QStringLiteral("Step 1 of 1 (video encoding): ffmpeg stopped with exit status 8.")),
                 qPrintable(run.err));
        QVERIFY(run.err.contains(QStringLiteral("Invalid encoder type")));
        QVERIFY(!QFileInfo::exists(movie));
    }

    void realToolFailure() {
        // The analysis reads the first pictures, the encoding meets the zeroed rest and ffmpeg gives up.
        const QString zeroed = m_folder.filePath(QStringLiteral("zeroed.mov"));
        QVERIFY(DamagedMovie::withMediaZeroed(m_source, zeroed));
        const QString movie = m_out + "/zeroed.avi";
        const Run run = convert({zeroed, "-o", movie});
        QCOMPARE(run.status, 1);
        const QString failure =
            QStringLiteral("Step 3 of 4 (video encoding): ffmpeg stopped with exit status ");
        QVERIFY2(run.err.contains(QStringLiteral("The conversion of zeroed.mov failed\n") + failure),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("The last lines it printed:\n")), qPrintable(run.err));
        QVERIFY(run.err.contains(QStringLiteral("Conversion failed!")));
        // The last word of the job says why too.
        QVERIFY2(run.err.contains(
                     QStringLiteral("job finished (not complete: The conversion of zeroed.mov failed: ") +
                     failure),
                 qPrintable(run.err));
        QVERIFY(!run.err.contains(QStringLiteral("(not complete)")));
        QVERIFY(!QFileInfo::exists(movie));
    }

    // A front end killed outright takes its tools with it, a lone tool or a shell line alike; the next start
    // removes the folder the dead job left, and only that one: a job that still runs keeps its own.
    void killedFrontEnd_data() {
        QTest::addColumn<QString>("slowTool");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("ffmpeg encoding the video") << "ffmpeg" << QStringList{"--no-audio"};
        QTest::newRow("mp4creator in the joining shell line")
            << "mp4creator" << QStringList{"--no-audio", "--vcodec", "h264", "--container", "mp4"};
    }

    void killedFrontEnd() {
        QFETCH(QString, slowTool);
        QFETCH(QStringList, options);
        QTemporaryDir resources;
        QVERIFY(resourcesWithSlowTool(resources.path(), slowTool));
        const auto startJob = [&](Cli& cli, const QString& name) {
            cli.start(QStringList{m_source, "-o", m_out + QLatin1Char('/') + name} + options);
            // The slowed tool runs: it never ends by itself.
            return QTest::qWaitFor([&] { return !ProcessTable::processesMentioning(kSlowMark).isEmpty(); },
                                   30000);
        };

        Cli killed(m_config.path(), resources.path());
        QVERIFY(startJob(killed, QStringLiteral("killed")));
        QCOMPARE(leftovers().size(), 1);
        const QString deadFolder = m_out + QLatin1Char('/') + leftovers().first();
        killed.process().kill();
        QVERIFY(killed.process().waitForFinished(10000));
        QTRY_COMPARE_WITH_TIMEOUT(ProcessTable::processesMentioning(kSlowMark), QStringList(), 10000);
        QCOMPARE(ProcessTable::processesMentioning(deadFolder), QStringList());
        // Nobody was left to remove it. Marked, since the next job may get the same name within the second.
        const QString deadJobsFile = deadFolder + QStringLiteral("/left by the dead job");
        QVERIFY(QFile(deadJobsFile).open(QIODevice::WriteOnly));

        // The next start removes it, and a living job's folder stays through a further start.
        Cli living(m_config.path(), resources.path());
        QVERIFY(startJob(living, QStringLiteral("living")));
        QVERIFY(!QFileInfo::exists(deadJobsFile));
        QCOMPARE(leftovers().size(), 1);
        const QString livingFolder = m_out + QLatin1Char('/') + leftovers().first();
        Cli next(m_config.path());
        next.process().start(QStringLiteral(KESTRANE_CLI), {QStringLiteral("--version")});
        QVERIFY(next.process().waitForFinished(30000));
        QVERIFY(QFileInfo::exists(livingFolder));
        QVERIFY(!ProcessTable::processesMentioning(kSlowMark).isEmpty());

        ::kill(static_cast<pid_t>(living.process().processId()), SIGINT);
        QCOMPARE(living.finish(15000).status, 130);
        QTRY_COMPARE(ProcessTable::processesMentioning(kSlowMark), QStringList());
    }

    // Ctrl-C stops at once; a file the job was to replace is left as it was.
    void interrupted_data() {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("a new file") << false;
        QTest::newRow("replacing a file") << true;
    }

    void interrupted() {
        QFETCH(bool, replacing);
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("long.mov");
        request.width = 640;
        request.height = 480;
        request.seconds = 20.0;
        request.audioRate = 0;
        const QString source = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!source.isEmpty());
        const QString movie = m_out + "/interrupted.avi";
        if (replacing) {
            QFile older(movie);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("older");
        }
        Cli cli(m_config.path());
        cli.start(QStringList{source, "-o", movie, "--passes", "2"} +
                  (replacing ? QStringList{"--overwrite"} : QStringList()));
        QString progress;
        QTRY_VERIFY_WITH_TIMEOUT((progress += QString::fromUtf8(cli.process().readAllStandardError()),
                                  progress.contains(QStringLiteral("Step 1 of 2: Encoding"))),
                                 30000);
        QTest::qWait(100);
        ::kill(static_cast<pid_t>(cli.process().processId()), SIGINT);
        const Run run = cli.finish(15000);
        QCOMPARE(run.status, 130);
        // At once, without a question, and saying that nothing was kept.
        const QString notice =
            replacing ? QStringLiteral("Nothing was kept: interrupted.avi is as it was before the "
                                       "conversion, and the temporary files were deleted.\n")
                      : QStringLiteral("Nothing was kept: the partly written interrupted.avi and "
                                       "the temporary files were deleted.\n");
        QVERIFY2(run.err.contains(QStringLiteral("The conversion of long.mov was stopped. ") + notice),
                 qPrintable(run.err));
        QVERIFY(!(progress + run.err).contains(QStringLiteral("Step 2 of 2")));
        if (replacing) {
            QFile kept(movie);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("older"));
            kept.remove();
        } else {
            QVERIFY(!QFileInfo::exists(movie));
        }
    }
};

QTEST_GUILESS_MAIN(TestConvertCommand)
#include "tst_convertcommand.moc"
