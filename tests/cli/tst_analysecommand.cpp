// `kestrane-cli analyse` as a user runs it: the real program on movies made at test time.
#include "MovieFixtures.h"
#include "ReferenceMovie.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds ffmpeg input options that read from the lavfi virtual device, so the movie content is
// synthesized from the filter graph. Two of these lists concatenated give two inputs, picture and
// sound.
QStringList lavfi(const QString& graph) {
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph};
}

// A status of -1 means the program timed out or did not exit normally, so no test expecting 0, 1
// or 2 can pass on a crash.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Runs the program with "analyse" put before the arguments. Given a non-empty resources folder,
// the system environment is copied and only KESTRANE_RESOURCES_DIR is overridden. Otherwise the
// child inherits the test's environment.
Run analyse(const QStringList& arguments, const QString& resources = {}) {
    QProcess cli;
    if (!resources.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KESTRANE_RESOURCES_DIR"), resources);
        cli.setProcessEnvironment(environment);
    }
    cli.start(QStringLiteral(KESTRANE_CLI), QStringList{QStringLiteral("analyse")} + arguments);
    // After a 60-second timeout the default Run is returned, with status -1 and empty output.
    if (!cli.waitForFinished(60000))
        return {};
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}

// All fourteen keys, in the order the plain output prints its lines. json() compares them as a
// set, and alignedLines() relies on this order when indexing lines.
const QStringList kKeys{"path",          "name",      "duration",       "size",    "framerate",
                        "codec",         "readable",  "bitrate",        "audio",   "audio48k",
                        "needChangeYuv", "reference", "dvIntermediate", "rotation"};

} // namespace

class TestAnalyseCommand final : public QObject {
    Q_OBJECT

private:
    // One folder is shared by all tests. QTemporaryDir removes it with its contents when the test
    // object goes away.
    QTemporaryDir m_folder;

    // The output path goes last, where ffmpeg expects its output file. On failure the path is
    // empty, and every caller checks for that with QVERIFY.
    QString make(const QString& fileName, const QStringList& arguments) {
        const QString path = m_folder.filePath(fileName);
        return MovieFixtures::runFfmpeg(arguments + QStringList{path}) ? path : QString();
    }

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void json_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QJsonObject>("expected");

        const QStringList picture = lavfi(QStringLiteral("testsrc2=size=320x240:rate=25:duration=2"));
        const QStringList sound = lavfi(QStringLiteral("sine=sample_rate=48000:duration=2"));
        // The accented letter, quotes, $HOME, backticks and apostrophe would all change meaning in
        // a shell. The expected name keeps the first seven and last seven characters joined by
        // three dots.
        QTest::newRow("h264 with 48 kHz audio, odd path")
            << QStringLiteral("Ma vidéo \"$HOME\" `id` it's.MOV")
            << picture + sound + QStringList{"-c:v", "libx264", "-c:a", "aac"}
            << QJsonObject{{"name", "Ma vidé...t's.MOV"},
                           {"duration", "00:00:02"},
                           {"size", "320 x 240 pixels"},
                           {"framerate", "25.00 fps"},
                           {"codec", "H264"},
                           {"readable", true},
                           {"audio", true},
                           {"audio48k", true},
                           {"needChangeYuv", false},
                           {"reference", false},
                           {"rotation", 0},
                           {"dvIntermediate", false}};
        // Rows list only the keys they pin down. Keys left out here, such as duration and
        // framerate, must still be present, but their values are not compared.
        QTest::newRow("qtrle needs the DV intermediate")
            << QStringLiteral("animation.mov") << picture + QStringList{"-c:v", "qtrle"}
            << QJsonObject{{"name", "animation.mov"}, {"size", "320 x 240 pixels"},
                           {"codec", "Animation"},    {"readable", false},
                           {"audio", false},          {"audio48k", false},
                           {"needChangeYuv", true},   {"reference", false},
                           {"dvIntermediate", true}};
        // "-target pal-dv" makes a 720 x 576 DV file. Its bitrate is compared exactly, while other
        // rows check only the " kbit/s" suffix.
        QTest::newRow("PAL DV")
            << QStringLiteral("camera.DV")
            << lavfi(QStringLiteral("testsrc2=size=720x576:rate=25:duration=2")) + sound +
                   QStringList{"-target", "pal-dv"}
            << QJsonObject{{"name", "camera.DV"}, {"size", "720 x 576 pixels"}, {"framerate", "25.00 fps"},
                           {"codec", "DV"},       {"readable", true},           {"bitrate", "28800 kbit/s"},
                           {"audio", true},       {"audio48k", true},           {"needChangeYuv", false},
                           {"reference", false},  {"dvIntermediate", false}};
    }

    // The run must exit with 0, write nothing on stderr and print valid JSON with exactly the keys
    // in kKeys. The path is echoed back, and every value a row gives must match.
    void json() {
        QFETCH(QString, fileName);
        QFETCH(QStringList, arguments);
        QFETCH(QJsonObject, expected);
        const QString path = make(fileName, arguments);
        QVERIFY(!path.isEmpty());

        const Run run = analyse({QStringLiteral("--json"), path});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QJsonParseError error;
        const QJsonObject summary = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Both lists are sorted, so only the set of keys matters and not their order.
        QStringList keys = summary.keys();
        QStringList wanted = kKeys;
        keys.sort();
        wanted.sort();
        QCOMPARE(keys, wanted);
        QCOMPARE(summary.value("path").toString(), path);
        QVERIFY(summary.value("bitrate").toString().endsWith(QLatin1String(" kbit/s")));
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(summary.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    // Plain output is one "key:" line per key, with padding so every value begins in the same
    // column. The column is found from the first '/' on the first line, where the absolute
    // temporary path starts. Then lines[4], [6] and [12] are framerate, readable and
    // dvIntermediate.
    void alignedLines() {
        const QString path = make(QStringLiteral("lines.mov"),
                                  lavfi(QStringLiteral("testsrc2=size=160x120:rate=25:duration=1")) +
                                      QStringList{"-c:v", "mpeg4"});
        QVERIFY(!path.isEmpty());
        const Run run = analyse({path});
        QCOMPARE(run.status, 0);
        // SkipEmptyParts drops the empty piece after the final newline.
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), kKeys.size());
        const qsizetype column = lines.first().indexOf(QLatin1Char('/'));
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(lines[i].startsWith(kKeys[i] + QLatin1Char(':')), qPrintable(lines[i]));
            // Every value starts in the same column.
            QVERIFY2(lines[i].at(column - 1) == QLatin1Char(' ') && lines[i].at(column) != QLatin1Char(' '),
                     qPrintable(lines[i]));
        }
        QCOMPARE(lines[0].mid(column), path);
        QCOMPARE(lines[4].mid(column), QStringLiteral("25.00 fps"));
        QCOMPARE(lines[6].mid(column), QStringLiteral("true"));
        QCOMPARE(lines[12].mid(column), QStringLiteral("false"));
    }

    // --json comes after the path here, so options are accepted in either position. The reference
    // made from the 10-second target must report the same duration.
    void referenceMovie() {
        const QString target = make(QStringLiteral("target.mov"),
                                    lavfi(QStringLiteral("testsrc2=size=64x48:rate=25:duration=10")) +
                                        QStringList{"-c:v", "mpeg4"});
        QVERIFY(!target.isEmpty());
        const QString reference = m_folder.filePath(QStringLiteral("reference.mov"));
        QVERIFY(ReferenceMovie::make(target, reference));
        const Run run = analyse({reference, QStringLiteral("--json")});
        QCOMPARE(run.status, 0);
        const QJsonObject summary = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(summary.value("reference").toBool(), true);
        QCOMPARE(summary.value("dvIntermediate").toBool(), false);
        QCOMPARE(summary.value("duration").toString(), QStringLiteral("00:00:10"));
    }

    // The three rows are 50000 bytes of noise, a zero-byte .dv file, and text under a .MOV name.
    void unreadable_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QByteArray noise(50000, '\0');
        // The same noise at every run: random bytes now and then probe as some container.
        QRandomGenerator noiseSource(20261212);
        for (auto& byte : noise)
            byte = char(noiseSource.bounded(256));
        QTest::newRow("random bytes") << "noise.mov" << noise;
        QTest::newRow("empty DV") << "empty.dv" << QByteArray();
        QTest::newRow("text") << "readme.MOV" << QByteArray("not a movie\n");
    }

    // Content that cannot be read gives status 2, even with --json. Nothing goes to stdout, and
    // exactly one stderr line names the file.
    void unreadable() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFile file(m_folder.filePath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        const Run run = analyse({QStringLiteral("--json"), file.fileName()});
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QVERIFY(run.err.contains(file.fileName()));
    }

    // This is a damaged file rather than a non-movie, yet it still gives status 2, with its own
    // message.
    void unidentifiable() {
        const QString cut = MovieFixtures::cutAfterMediaHeader(m_folder.path());
        QVERIFY(!cut.isEmpty());
        const Run run = analyse({cut});
        QCOMPARE(run.status, 2);
        // Its index promises frames whose data is not there.
        QVERIFY2(run.err.contains(QLatin1String("media data is damaged, missing")), qPrintable(run.err));
    }

    // Status 1 covers a missing file, a missing ffmpeg and a bad command line. Status 2 was kept
    // for content that cannot be read.
    void failures() {
        // A missing file.
        Run run = analyse({m_folder.filePath(QStringLiteral("gone.mov"))});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains(QLatin1String("no such file")));

        // No ffmpeg in the resources folder: a copy of the texts only.
        const QString resources = m_folder.filePath(QStringLiteral("Resources"));
        // Only the translations are copied from the real resources folder, which the test's own
        // environment names. The error must name the place where ffmpeg was looked for.
        QVERIFY(QDir().mkpath(resources + QStringLiteral("/translations")));
        const QDir texts(qEnvironmentVariable("KESTRANE_RESOURCES_DIR") + QStringLiteral("/translations"));
        for (const QString& name : texts.entryList(QDir::Files))
            QVERIFY(QFile::copy(texts.filePath(name), resources + QStringLiteral("/translations/") + name));
        const QString path =
            make(QStringLiteral("fine.mov"), lavfi(QStringLiteral("testsrc2=size=64x48:rate=25:duration=1")) +
                                                 QStringList{"-c:v", "mpeg4"});
        run = analyse({path}, resources);
        QCOMPARE(run.status, 1);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QVERIFY2(run.err.startsWith(QStringLiteral("kestrane-cli: %1: ffmpeg is not available").arg(path)),
                 qPrintable(run.err));
        QVERIFY(run.err.contains(resources + QStringLiteral("/ffmpeg")));

        // Wrong command lines.
        QCOMPARE(analyse({}).status, 1);
        QCOMPARE(analyse({path, path}).status, 1);
        QCOMPARE(analyse({QStringLiteral("--jsn"), path}).status, 1);
        run = analyse({QStringLiteral("--help")});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains(QLatin1String("analyse FILE [--json]")));
    }
};

// A QCoreApplication is enough, since no widgets are used.
QTEST_GUILESS_MAIN(TestAnalyseCommand)
#include "tst_analysecommand.moc"
