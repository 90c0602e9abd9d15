// A preset turned into the options of kestrane-cli convert, the command line's own options winning, and the
// choice of a preset by name: unknown names answered with the nearest ones, never with a default.
#include "platform/Strings.h"
#include "queue/BuiltInPresets.h"
#include "queue/PresetArguments.h"

#include <QJsonDocument>
#include <QtTest>

using namespace Presets;

namespace {

// Builds a preset with the given name and settings parsed from JSON; the default "{}" gives a
// preset with empty settings.
Preset preset(const QString& name, const char* settingsJson = "{}") {
    Preset made;
    made.name = name;
    made.settings = QJsonDocument::fromJson(QByteArray(settingsJson)).object();
    return made;
}

} // namespace

// Checks the pure functions behind presets, with no program run: how a preset's settings become
// command-line options, how near names are found, and how one preset is chosen from a list.
class TestPresetArguments final : public QObject {
    Q_OBJECT

private slots:
    // English strings are installed so the error texts compared in choosing are in English.
    void initTestCase() { Strings::install(*QCoreApplication::instance(), QStringLiteral("en")); }

    // Each row gives a preset's settings as JSON, the option names the command line gave itself
    // (without dashes), and the exact options expected from the preset in their order.
    void commandLineWins_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("arguments");
        // Used by the first two rows, so the second differs only by what the command line gave.
        const QByteArray web = R"({"container": "mp4", "vcodec": "h264", "quality": "23", "width": "1280",
            "ratio": "16:9", "acodec": "aac", "abitrate": "128", "channels": "2", "deinterlace": true})";
        // QJsonObject keeps its keys sorted, so the order expected here, container first, is the
        // order presetArguments itself produces. A true value becomes a bare flag such as
        // --deinterlace, and string values follow their option as a separate argument.
        QTest::newRow("nothing given")
            << web << QStringList{}
            << QStringList{"--container", "mp4",  "--vcodec",   "h264", "--quality",    "23",
                           "--width",     "1280", "--ratio",    "16:9", "--acodec",     "aac",
                           "--abitrate",  "128",  "--channels", "2",    "--deinterlace"};
        // A given bitrate drops the preset's quality, a given width drops the preset's width, and
        // the ratio stays because it was not given.
        QTest::newRow("a bitrate replaces the quality")
            << web << QStringList{"bitrate", "width"}
            << QStringList{"--container", "mp4",      "--vcodec",     "h264",       "--ratio",
                           "16:9",        "--acodec", "aac",          "--abitrate", "128",
                           "--channels",  "2",        "--deinterlace"};
        // A given size drops the preset's bitrate, leaving only the unrelated --hq flag.
        QTest::newRow("a size replaces the bitrate")
            << QByteArray(R"({"bitrate": "900", "hq": true})") << QStringList{"size"} << QStringList{"--hq"};
        // Giving no-dv drops the preset's dv flag, so nothing is left.
        QTest::newRow("no-dv replaces dv")
            << QByteArray(R"({"dv": true})") << QStringList{"no-dv"} << QStringList{};
        QTest::newRow("dv replaces no-dv")
            << QByteArray(R"({"no-dv": true, "gray": true})") << QStringList{"dv"} << QStringList{"--gray"};
        // Giving a sound setting such as channels drops the preset's no-audio, while its acodec
        // stays.
        QTest::newRow("sound asked for replaces no-audio")
            << QByteArray(R"({"no-audio": true, "acodec": "mp3"})") << QStringList{"channels"}
            << QStringList{"--acodec", "mp3"};
        // Giving no-audio drops every sound setting of the preset, acodec, abitrate and channels,
        // while --4mv stays.
        QTest::newRow("no-audio replaces the sound settings")
            << QByteArray(R"({"acodec": "mp3", "abitrate": "96", "channels": "1", "4mv": true})")
            << QStringList{"no-audio"} << QStringList{"--4mv"};
        // Only the setting given is dropped; the preset's codec and bitrate still pass.
        QTest::newRow("the other sound settings stay")
            << QByteArray(R"({"acodec": "opus", "abitrate": "96"})") << QStringList{"channels"}
            << QStringList{"--acodec", "opus", "--abitrate", "96"};
        QTest::newRow("crop and adapt") << QByteArray(R"({"crop": "8,8,0,0", "adapt": true})")
                                        << QStringList{} << QStringList{"--crop", "8,8,0,0", "--adapt"};
        // A flag the command line gave is not repeated from the preset, so it appears once.
        QTest::newRow("a flag given stays once") << QByteArray(R"({"qpel": true, "trell": true, "nr": true})")
                                                 << QStringList{"qpel"} << QStringList{"--trell", "--nr"};
    }

    // The lambda tells presetArguments whether the command line gave an option, answered here from
    // the row's list.
    void commandLineWins() {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, given);
        QFETCH(QStringList, arguments);
        const QStringList produced =
            presetArguments(QJsonDocument::fromJson(settings).object(),
                            [&given](const QString& option) { return given.contains(option); });
        QCOMPARE(produced, arguments);
    }

    void closestNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("nearest");
        // A beginning of a name matches every name that starts with it, in the order of the list.
        QTest::newRow("a beginning") << "open" << QStringList{"Open formats (VP9)", "Open formats (AV1)"};
        QTest::newRow("a slip of the keys") << "Smal archiv" << QStringList{"Small archive"};
        // Case is ignored: "OLD PLAYRES" still finds "Old players" despite the swapped letters.
        QTest::newRow("other letters") << "OLD PLAYRES" << QStringList{"Old players"};
        QTest::newRow("longer than a name") << "mine please" << QStringList{"Mine"};
        QTest::newRow("closest first") << "Mind" << QStringList{"Mine"};
        // With nothing near, or with an empty name, the answer is an empty list, never all the
        // names.
        QTest::newRow("nothing near") << "zzzzzzzz" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }

    void closestNames() {
        QFETCH(QString, name);
        QFETCH(QStringList, nearest);
        const QStringList names{"Phones and the web", "Small archive", "Open formats (VP9)",
                                "Open formats (AV1)", "Old players",   "Mine"};
        QCOMPARE(Presets::closestNames(name, names), nearest);
    }

    // presetsInFile 0 chooses among the built-in presets; 1 to 3 replaces them with a made-up file
    // of First, Second and the unusable Later.
    void choosing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("presetsInFile");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("errorSays");
        QTest::newRow("by name, other letters") << "SMALL archive" << 0 << "Small archive" << QStringList{};
        // The error names the unknown preset, suggests the nearest name, and lists all names; the
        // last part checks that the built-in list begins with these two in this order.
        QTest::newRow("unknown, with the nearest and every name")
            << "smal archiv" << 0 << ""
            << QStringList{"no preset \"smal archiv\"", "did you mean \"Small archive\"",
                           "Phones and the web, Small archive"};
        QTest::newRow("unknown, nothing near")
            << "zzzzzzzz" << 0 << "" << QStringList{"no preset", "The presets are: Phones and the web"};
        // A file of one preset needs no name: the empty name picks First.
        QTest::newRow("the only one of a file") << "" << 1 << "First" << QStringList{};
        QTest::newRow("several in a file, no name")
            << "" << 2 << "" << QStringList{"holds 2 presets", "--preset NAME", "First, Second"};
        QTest::newRow("several in a file, a name") << "second" << 2 << "Second" << QStringList{};
        QTest::newRow("unusable") << "later" << 3 << "" << QStringList{"\"Later\" cannot be used", "h266"};
    }

    void choosing() {
        QFETCH(QString, name);
        QFETCH(int, presetsInFile);
        QFETCH(QString, chosen);
        QFETCH(QStringList, errorSays);
        QList<Preset> presets = builtInPresets();
        if (presetsInFile > 0) {
            presets = {preset("First", R"({"vcodec": "h264"})")};
            if (presetsInFile > 1)
                presets << preset("Second");
            if (presetsInFile > 2) {
                presets << preset("Later", R"({"vcodec": "h266"})");
                presets.last().unusableReason = QStringLiteral("Unknown vcodec “h266”");
            }
        }
        // "the file" is the source of the list that the error texts name.
        const PresetChoice choice = choosePreset(presets, name, QStringLiteral("the file"));
        // An empty expected name means a refusal is expected: no preset, and every part of
        // errorSays found in the error.
        if (chosen.isEmpty()) {
            QVERIFY(!choice.preset);
            for (const QString& part : errorSays)
                QVERIFY2(choice.error.contains(part), qPrintable(choice.error));
        } else {
            // On success the error is printed if the preset is missing, and it must be empty.
            QVERIFY2(choice.preset, qPrintable(choice.error));
            QCOMPARE(choice.preset->name, chosen);
            QVERIFY(choice.error.isEmpty());
        }
    }
};

// No widgets are used, so a core application is enough.
QTEST_GUILESS_MAIN(TestPresetArguments)
#include "tst_presetarguments.moc"
