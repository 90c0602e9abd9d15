// kestrane-cli with presets, as a user runs it: each built-in preset converts a real movie, --preset and
// --preset-file fill the job settings with the command line's own options winning, and an unknown name is
// refused with the nearest names.
#include "CliRun.h"
#include "MovieFixtures.h"
#include "StreamProbe.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Creates the missing parent folders, then writes the contents, replacing any earlier file at that
// path.
void writeFile(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

// Runs the built kestrane-cli as a separate process, as a user would, and reads its exit status,
// output and error text; one temporary folder and one source movie serve every test.
class TestPresetConvert final : public QObject {
    Q_OBJECT

private:
    // Holds the config and data folders, the source movie and every output, and is deleted with
    // the test object.
    QTemporaryDir m_folder;
    QString m_source;

    QString dataHome() const { return m_folder.filePath(QStringLiteral("data")); }

    // The default timeout of 180000 ms, three minutes, leaves room for builtInsConvert, which
    // really encodes the movie.
    CliRun::Run cli(const QStringList& arguments, int timeoutMs = 180000) {
        return CliRun::run(QStringLiteral(KESTRANE_CLI), arguments, timeoutMs);
    }

    // The job settings a dry run of the command line would start.
    QJsonObject settingsOf(const QStringList& options) {
        // With --dry-run the program prints the job as JSON instead of converting. On a non-zero
        // status the error text is only logged as a warning; output that is not JSON yields an
        // empty object, which presetWithOverrides rejects with its isEmpty check.
        const CliRun::Run run =
            cli(QStringList{"convert", m_source, "-o", m_folder.filePath("out.mkv"), "--dry-run"} + options);
        if (run.status != 0)
            qWarning("%s", qPrintable(run.err));
        return QJsonDocument::fromJson(run.out.toUtf8()).object().value("settings").toObject();
    }

private slots:
    void initTestCase() {
        // The program's own preferences and presets stay in the test's folder.
        qputenv("XDG_CONFIG_HOME", m_folder.filePath(QStringLiteral("config")).toUtf8());
        // Both variables are set before any run, so each program started later inherits them and
        // keeps its preferences and presets inside the temporary folder.
        qputenv("XDG_DATA_HOME", dataHome().toUtf8());
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("source movie.mov");
        request.seconds = 1.0;
        m_source = MovieFixtures::make(m_folder.path(), request);
        // An empty path means the movie could not be made, and every later test would fail for
        // that reason alone.
        QVERIFY(!m_source.isEmpty());
    }

    void builtInsConvert_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("audio");
        QTest::addColumn<int>("width");
        // Names are given in different cases across rows, so matching preset names is also checked
        // to ignore case.
        QTest::newRow("phones and the web") << "Phones and the web"
                                            << "mp4"
                                            << "h264"
                                            << "aac" << 1280;
        QTest::newRow("small archive") << "small archive"
                                       << "mkv"
                                       << "hevc"
                                       << "opus" << 320;
        QTest::newRow("open formats, VP9") << "Open formats (VP9)"
                                           << "webm"
                                           << "vp9"
                                           << "opus" << 320;
        QTest::newRow("open formats, AV1") << "open formats (av1)"
                                           << "webm"
                                           << "av1"
                                           << "opus" << 320;
        QTest::newRow("old players") << "Old players"
                                     << "avi"
                                     << "mpeg4"
                                     << "mp3" << 640;
    }

    void builtInsConvert() {
        QFETCH(QString, preset);
        QFETCH(QString, extension);
        QFETCH(QString, video);
        QFETCH(QString, audio);
        QFETCH(int, width);
        // The container's extension is added to the name given.
        const QString destination =
            m_folder.filePath(QStringLiteral("built-in %1").arg(QTest::currentDataTag()));
        // The destination has no extension; the program adds the container's extension, so the
        // written file is, for the first row, "built-in phones and the web.mp4".
        const CliRun::Run run = cli({"convert", m_source, "-o", destination, "--preset", preset});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QString written = destination + QLatin1Char('.') + extension;
        QVERIFY(QFileInfo::exists(written));
        const StreamProbe::Streams streams = StreamProbe::probe(written);
        QCOMPARE(streams.video.value("codec_name").toString(), video);
        QCOMPARE(streams.audio.value("codec_name").toString(), audio);
        QCOMPARE(streams.video.value("width").toInt(), width);
        // Every built-in preset is expected to keep two sound channels.
        QCOMPARE(streams.audio.value("channels").toInt(), 2);
        // Removes each output once checked, so the folder does not fill with movies.
        QFile::remove(written);
    }

    // Expected keys are the job's own setting names, not the preset's: container becomes
    // extension, vcodec videoCodec, width dimensions, acodec codecAudio, abitrate debitAudio,
    // channels canaux, bitrate debitVideo.
    void presetWithOverrides_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QJsonObject>("expected");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("the preset alone") << QStringList{"--preset", "phones and the web"}
                                          << QJsonObject{{"extension", "mp4"},  {"videoCodec", "h264"},
                                                         {"quality", "23"},     {"dimensions", "1280x720"},
                                                         {"codecAudio", "aac"}, {"debitAudio", "128"},
                                                         {"canaux", "2"}}
                                          << QStringList{};
        // A given bitrate both sets debitVideo and removes the preset's quality key entirely.
        QTest::newRow("a bitrate replaces its quality")
            << QStringList{"--preset", "Phones and the web", "--bitrate", "900"}
            << QJsonObject{{"videoCodec", "h264"}, {"debitVideo", "900"}} << QStringList{"quality"};
        // Options given before --preset still win over it, and the preset's abitrate, not given on
        // the line, stays at 128.
        QTest::newRow("options given before it win too")
            << QStringList{"--width",    "640", "--acodec", "mp3",
                           "--channels", "1",   "--preset", "Phones and the web"}
            << QJsonObject{{"dimensions", "640x352"},
                           {"codecAudio", "mp3"},
                           {"canaux", "1"},
                           {"debitAudio", "128"}}
            << QStringList{};
        // --no-audio removes codecAudio from the job, while the preset's container, codec and
        // quality stay.
        QTest::newRow("no-audio replaces its sound")
            << QStringList{"--preset", "Small archive", "--no-audio", "--hq"}
            << QJsonObject{{"extension", "mkv"}, {"videoCodec", "h265"}, {"quality", "28"}}
            << QStringList{"codecAudio"};
    }

    // Values are compared as strings; a key listed as absent must not be in the job at all, not
    // even empty.
    void presetWithOverrides() {
        QFETCH(QStringList, options);
        QFETCH(QJsonObject, expected);
        QFETCH(QStringList, absent);
        const QJsonObject settings = settingsOf(options);
        QVERIFY(!settings.isEmpty());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(settings.value(it.key()).toString(), it.value().toString());
        for (const QString& key : absent)
            QVERIFY2(!settings.contains(key), qPrintable(key));
    }

    void presetFile() {
        // The file name holds a space, curly quotes and a dollar sign, checking that the path
        // reaches the program as one unchanged argument.
        const QString file = m_folder.filePath(QStringLiteral("my “presets” $x.json"));
        // width is written as a number, not a string, and sharpen is a setting the program does
        // not know.
        writeFile(file, R"({"version": 1, "presets": [
            {"name": "Tape", "description": "to DV first", "settings": {"container": "avi", "vcodec": "xvid",
             "bitrate": "700", "dv": true, "gray": true, "deinterlace": true, "width": 320, "ratio": "4:3",
             "crop": "8,8,0,0", "adapt": true, "sharpen": "yes"}}]})");
        QJsonObject settings = settingsOf({"--preset-file", file});
        QCOMPARE(settings.value("extension").toString(), QStringLiteral("avi"));
        QCOMPARE(settings.value("videoCodec").toString(), QStringLiteral("xvid"));
        QCOMPARE(settings.value("debitVideo").toString(), QStringLiteral("700"));
        QCOMPARE(settings.value("DV").toString(), QStringLiteral("1"));
        QVERIFY(settings.value("filters").toString().contains(" -deinterlace -gray"));
        QCOMPARE(settings.value("cropTop").toString(), QStringLiteral("8"));
        QCOMPARE(settings.value("dimensions").toString(), QStringLiteral("320x224"));

        // --no-dv and a quality of the command line win over the preset's intermediate movie and bitrate.
        settings = settingsOf({"--preset-file", file, "--no-dv", "--vcodec", "h264", "--quality", "20"});
        // --no-dv turns the preset's dv into "0", and the given quality and codec replace the
        // preset's values.
        QCOMPARE(settings.value("DV").toString(), QStringLiteral("0"));
        QCOMPARE(settings.value("quality").toString(), QStringLiteral("20"));
        QCOMPARE(settings.value("videoCodec").toString(), QStringLiteral("h264"));

        // What the file holds and this Kestrane does not know is said, and the rest used.
        const CliRun::Run run =
            cli({"convert", m_source, "-o", m_folder.filePath("tape"), "--dry-run", "--preset-file", file});
        // The unknown setting does not stop the run: status is 0 and the warning names the preset
        // and the setting.
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.contains("Tape: The setting “sharpen” is unknown"), qPrintable(run.err));
    }

    void presetFileOfSeveral() {
        const QString file = m_folder.filePath(QStringLiteral("several.json"));
        writeFile(file, R"({"version": 1, "presets": [
            {"name": "Quick", "settings": {"container": "mkv", "vcodec": "vp9", "quality": "40"}},
            {"name": "Sharp", "settings": {"container": "mkv", "vcodec": "h264", "quality": "18"}}]})");
        // "SHARP" matches "Sharp", so a name given with --preset-file is also matched ignoring
        // case.
        QJsonObject settings = settingsOf({"--preset-file", file, "--preset", "SHARP"});
        QCOMPARE(settings.value("videoCodec").toString(), QStringLiteral("h264"));
        QCOMPARE(settings.value("quality").toString(), QStringLiteral("18"));

        CliRun::Run run = cli({"convert", m_source, "-o", m_folder.filePath("x"), "--preset-file", file});
        // Two presets in a file and no name is a refusal, with the count and both names in the
        // error.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("holds 2 presets") && run.err.contains("Quick, Sharp"),
                 qPrintable(run.err));
        // A built-in's name is not looked for outside the file given.
        run = cli({"convert", m_source, "-o", m_folder.filePath("x"), "--preset-file", file, "--preset",
                   "Old players"});
        // "Old players" is refused here because only the file's presets are looked at when
        // --preset-file is given.
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains("no preset \"Old players\""));
        // The refusal writes nothing: no movie with the extension Old players would give exists.
        QVERIFY(!QFileInfo::exists(m_folder.filePath("x.avi")));
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("errorSays");
        // The list of names in the error begins with these three built-ins in this order.
        QTest::newRow("unknown name")
            << QStringList{"--preset", "smal archiv"}
            << QStringList{"no preset \"smal archiv\"", "did you mean \"Small archive\"",
                           "Phones and the web, Small archive, Open formats (VP9)"};
        QTest::newRow("a beginning of names")
            << QStringList{"--preset", "open"}
            << QStringList{"did you mean \"Open formats (VP9)\", \"Open formats (AV1)\""};
        // An empty name with --preset is refused, unlike with --preset-file, where it picks a
        // file's only preset.
        QTest::newRow("no name") << QStringList{"--preset", ""} << QStringList{"--preset takes the name"};
        QTest::newRow("missing file") << QStringList{"--preset-file", "/nonexistent/p.json"}
                                      << QStringList{"/nonexistent/p.json: no such file"};
        // A rate from the preset beside one from the command line is not a conflict, but --quality
        // and --size both given on the line are.
        QTest::newRow("a preset's rate beside the command line's is no conflict, two of the line's are")
            << QStringList{"--preset", "Old players", "--quality", "20", "--size", "10"}
            << QStringList{"give one of --size, --bitrate and --quality"};
    }

    // Every refusal exits with status 1 and leaves no file whose name starts with "refused".
    void refusals() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, errorSays);
        const QString destination = m_folder.filePath(QStringLiteral("refused"));
        const CliRun::Run run = cli(QStringList{"convert", m_source, "-o", destination} + options);
        QCOMPARE(run.status, 1);
        for (const QString& part : errorSays)
            QVERIFY2(run.err.contains(part), qPrintable(run.err));
        QVERIFY(QDir(m_folder.path()).entryList({QStringLiteral("refused*")}).isEmpty());
    }

    void unreadablePresetFile_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("errorSays");
        // A truncated JSON document, a newer format version, and a file whose only preset is
        // unusable are each refused.
        QTest::newRow("damaged") << QByteArray("{\"version\": 1, \"presets\": [")
                                 << "not a Kestrane preset file";
        QTest::newRow("newer") << QByteArray(R"({"version": 3, "presets": []})") << "newer Kestrane";
        QTest::newRow("unusable")
            << QByteArray(R"({"version": 1, "presets": [{"name": "Next", "settings": {"vcodec": "h266"}}]})")
            << "\"Next\" cannot be used: Unknown vcodec “h266”";
    }

    void unreadablePresetFile() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, errorSays);
        const QString file = m_folder.filePath(QStringLiteral("bad.json"));
        writeFile(file, contents);
        const CliRun::Run run =
            cli({"convert", m_source, "-o", m_folder.filePath("bad"), "--preset-file", file, "--dry-run"});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(errorSays), qPrintable(run.err));
    }

    void userPresetsShared() {
        // The user's shared preset store, under the XDG_DATA_HOME set in initTestCase, read
        // without --preset-file.
        const QString store = dataHome() + QStringLiteral("/Kestrane/presets.json");
        writeFile(store, R"({"version": 1, "presets": [{"name": "Living room", "description": "the big TV",
            "settings": {"container": "mkv", "vcodec": "h264", "quality": "21", "acodec": "aac"}},
            {"name": "Plain", "settings": {}}, {"name": "Next", "settings": {"vcodec": "h266"}}]})");
        // A user preset is chosen by --preset alone, matching its name while ignoring case.
        const QJsonObject settings = settingsOf({"--preset", "living ROOM"});
        QCOMPARE(settings.value("quality").toString(), QStringLiteral("21"));
        QCOMPARE(settings.value("codecAudio").toString(), QStringLiteral("aac"));

        const CliRun::Run list = cli({"presets"});
        QCOMPARE(list.status, 0);
        QVERIFY(list.out.contains("Phones and the web (built-in): H.264 and AAC in MP4"));
        // User presets are listed in file order after the built-ins, each with its description
        // after a colon, none for Plain, and the unusable one marked with its reason.
        QVERIFY2(
            list.out.contains("Living room: the big TV\nPlain\nNext [cannot be used: Unknown vcodec “h266”"),
            qPrintable(list.out));

        // A store that cannot be read leaves the built-ins usable and says why.
        writeFile(store, "not json");
        // With the store unreadable, a built-in preset still converts (status 0) and the error
        // text explains the store.
        const CliRun::Run run = cli(
            {"convert", m_source, "-o", m_folder.filePath("shared"), "--dry-run", "--preset", "old players"});
        QCOMPARE(run.status, 0);
        QVERIFY(run.err.contains("not a Kestrane preset file"));
        // Removes the store so that no later run in this folder reads it.
        QFile::remove(store);
    }
};

// The program under test runs as a separate process, so this test needs only a core application
// and no widgets.
QTEST_GUILESS_MAIN(TestPresetConvert)
#include "tst_presetconvert.moc"
