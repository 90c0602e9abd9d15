// The preset file: written and read back, cleaned against the settings Kestrane knows and the format table,
// and refused whole when it is not one (damaged, of a newer Kestrane).
#include "pipeline/LaunchChecks.h"
#include "platform/Strings.h"
#include "queue/BuiltInPresets.h"
#include "queue/PresetCleaning.h"
#include "queue/PresetFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace Presets;

namespace {

// Parses a JSON text into an object. A text that fails to parse, or whose top level is not an
// object, gives an empty object, so a mistyped row shows up as empty settings rather than as an
// error.
QJsonObject object(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Wraps one settings object in a version-1 file holding a single preset named "Mine", so settings
// can be fed through readPresetJson and their notes come back prefixed with that name. The
// settings text is spliced in raw, so it must itself be valid JSON for the whole file to parse.
QByteArray fileWith(const char* settingsJson) {
    return QByteArray(R"({"version": 1, "presets": [{"name": "Mine", "settings": )") + settingsJson + "}]}";
}

} // namespace

class TestPresetFile final : public QObject {
    Q_OBJECT

private slots:
    // Installs the English strings before any test runs, because several checks match message text
    // such as "newer Kestrane" or setting names in curly quotes.
    void initTestCase() { Strings::install(*QCoreApplication::instance(), QStringLiteral("en")); }

    // Writes two presets with presetJson and reads them back. The first name mixes a dash, curly
    // quotes, a dollar sign, backticks and an accented letter, so any loss in escaping or encoding
    // breaks the name comparison.
    void roundTrip() {
        Preset first;
        first.name = QStringLiteral("Phone – “small” $HOME `x` é");
        first.description = QStringLiteral("for the train");
        first.settings = object(R"({"container": "mp4", "vcodec": "h264", "quality": "23", "width": "1280",
                                    "ratio": "16:9", "acodec": "aac", "abitrate": "128", "channels": "2",
                                    "deinterlace": true, "crop": "8,8,0,0", "adapt": true})");
        Preset second;
        second.name = QStringLiteral("Silent");
        second.settings = object(R"({"vcodec": "xvid", "passes": "2", "size": "700", "no-audio": true})");
        const PresetReading reading = readPresetJson(presetJson({first, second}));
        QVERIFY2(reading.ok(), qPrintable(reading.error));
        // A round trip must give no notes. Every setting written here is one the cleaner keeps as
        // it is, so any note means writing and reading disagree.
        QVERIFY2(reading.notes.isEmpty(), qPrintable(reading.notes.join('\n')));
        QCOMPARE(reading.presets.size(), 2);
        QCOMPARE(reading.presets.at(0).name, first.name);
        QCOMPARE(reading.presets.at(0).description, first.description);
        QCOMPARE(reading.presets.at(0).settings, first.settings);
        QCOMPARE(reading.presets.at(1).settings, second.settings);
        // Every preset read from a file is expected to be usable and of the User type.
        for (const Preset& preset : reading.presets) {
            QVERIFY(preset.usable());
            QCOMPARE(preset.type, PresetType::User);
        }
        // The written file carries version 1 at its top level. filesRefusedWhole shows that
        // readers refuse a higher version.
        QCOMPARE(QJsonDocument::fromJson(presetJson({first})).object().value("version").toInt(), 1);
    }

    // Each row gives raw settings, what cleanSettings should keep, and the keys that must each be
    // named in a note. The number of notes must equal the length of that list.
    void cleaning_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<QStringList>("notesNaming");
        QTest::newRow("unknown keys")
            << QByteArray(R"({"vcodec": "h264", "turbo": true, "x264opts": "a=b"})")
            << QByteArray(R"({"vcodec": "h264"})") << QStringList{"turbo", "x264opts"};
        // Numbers are accepted and turned into the texts the options use, without a note; for
        // example, quality 20 becomes "20".
        QTest::newRow("numbers read as the options' texts")
            << QByteArray(R"({"vcodec": "h264", "quality": 20, "width": 640, "abitrate": 96})")
            << QByteArray(R"({"vcodec": "h264", "quality": "20", "width": "640", "abitrate": "96"})")
            << QStringList{};
        // A flag set to false is dropped without a note, as if it were absent, while a flag set to
        // true is kept.
        QTest::newRow("a flag off is no flag") << QByteArray(R"({"hq": false, "gray": true})")
                                               << QByteArray(R"({"gray": true})") << QStringList{};
        // A flag holding anything other than a boolean, here a string and a number, is dropped
        // with a note.
        QTest::newRow("a flag that is not true or false")
            << QByteArray(R"({"hq": "yes", "nr": 1})") << QByteArray("{}") << QStringList{"hq", "nr"};
        QTest::newRow("values that do not read")
            << QByteArray(R"({"ratio": "21:9", "width": "wide", "channels": "6", "passes": "3",
                              "crop": "1,2,3", "abitrate": "-5", "size": 1.5, "bitrate": ["1200"]})")
            << QByteArray("{}")
            << QStringList{"ratio", "width", "channels", "passes", "crop", "abitrate", "size", "bitrate"};
        // With quality, bitrate and size all given, only quality survives and each of the other
        // two gets a note, so a preset ends up with a single rate.
        QTest::newRow("one rate")
            << QByteArray(R"({"vcodec": "h264", "size": "700", "quality": "22", "bitrate": "900"})")
            << QByteArray(R"({"vcodec": "h264", "quality": "22"})") << QStringList{"bitrate", "size"};
        // dv and no-dv contradict each other: dv is kept, no-dv is noted, and hq is left alone.
        QTest::newRow("dv and no-dv") << QByteArray(R"({"dv": true, "no-dv": true, "hq": true})")
                                      << QByteArray(R"({"hq": true})") << QStringList{"no-dv"};
        // ratio needs width and adapt needs crop. Given without their partners, both are dropped
        // with notes.
        QTest::newRow("ratio without width, adapt without crop")
            << QByteArray(R"({"ratio": "16:9", "adapt": true})") << QByteArray("{}")
            << QStringList{"ratio", "adapt"};
        // Ids match regardless of case and are rewritten in the table's lower-case spelling,
        // without a note.
        QTest::newRow("ids as the table spells them")
            << QByteArray(R"({"container": "MKV", "vcodec": "H265", "acodec": "Opus"})")
            << QByteArray(R"({"container": "mkv", "vcodec": "h265", "acodec": "opus"})") << QStringList{};
    }

    void cleaning() {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, kept);
        QFETCH(QStringList, notesNaming);
        const CleanedSettings cleaned = cleanSettings(QJsonDocument::fromJson(settings).object());
        QCOMPARE(cleaned.settings, QJsonDocument::fromJson(kept).object());
        QCOMPARE(cleaned.notes.size(), notesNaming.size());
        for (const QString& key : notesNaming) {
            // Notes quote each key between curly quotes. Matching the quoted form keeps a key from
            // matching merely as part of another word in a note.
            const QString quoted = QStringLiteral("“%1”").arg(key);
            QVERIFY2(cleaned.notes.join('\n').contains(quoted),
                     qPrintable(key + ": " + cleaned.notes.join('\n')));
        }
    }

    // These rows clean without losing any key, but the format table rejects them. The reason must
    // contain the given text, which for several rows is the table's own spelling (WebM, AAC, AV1,
    // XviD) rather than the lower-case id in the settings.
    void unusableKeptWithTheReason_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("reasonNames");
        QTest::newRow("unknown video codec") << QByteArray(R"({"vcodec": "prores"})") << "prores";
        QTest::newRow("unknown container") << QByteArray(R"({"container": "ogg", "vcodec": "vp9"})") << "ogg";
        QTest::newRow("unknown sound codec")
            << QByteArray(R"({"container": "mkv", "acodec": "flac"})") << "flac";
        QTest::newRow("pair the container cannot hold")
            << QByteArray(R"({"container": "webm", "vcodec": "h264"})") << "WebM";
        QTest::newRow("sound the container cannot hold")
            << QByteArray(R"({"container": "avi", "vcodec": "xvid", "acodec": "aac"})") << "AAC";
        QTest::newRow("two passes of a one-pass codec")
            << QByteArray(R"({"container": "mkv", "vcodec": "av1", "passes": "2"})") << "AV1";
        QTest::newRow("quality off the scale")
            << QByteArray(R"({"vcodec": "h264", "quality": "70"})") << "51";
        QTest::newRow("quality of a codec without one")
            << QByteArray(R"({"vcodec": "xvid", "quality": "4"})") << "XviD";
    }

    // Reads one such preset through a whole file. The file itself is accepted, and the preset is
    // kept but marked unusable with its reason. Its settings equal the cleaned input rather than
    // being emptied.
    void unusableKeptWithTheReason() {
        QFETCH(QByteArray, settings);
        QFETCH(QString, reasonNames);
        const PresetReading reading = readPresetJson(fileWith(settings.constData()));
        QVERIFY2(reading.ok(), qPrintable(reading.error));
        QCOMPARE(reading.presets.size(), 1);
        const Preset& preset = reading.presets.first();
        QVERIFY(!preset.usable());
        QVERIFY2(preset.unusableReason.contains(reasonNames), qPrintable(preset.unusableReason));
        // Kept as written, for a Kestrane that knows it.
        QCOMPARE(preset.settings, cleanSettings(QJsonDocument::fromJson(settings).object()).settings);
        // Keeps the previous comparison from passing only because both sides were empty.
        QVERIFY(!preset.settings.isEmpty());
    }

    // Each row is a file that must be refused as a whole. A version above the known one gets the
    // "newer Kestrane" message, and every other defect gets the general one.
    void filesRefusedWhole_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("errorSays");
        QTest::newRow("newer version") << QByteArray(R"({"version": 2, "presets": []})") << "newer Kestrane";
        QTest::newRow("no version") << QByteArray(R"({"presets": []})") << "not a Kestrane preset file";
        // Version 0 is refused just like a missing version, so a version number below the current
        // one is not accepted either.
        QTest::newRow("version 0") << QByteArray(R"({"version": 0, "presets": []})")
                                   << "not a Kestrane preset file";
        QTest::newRow("no list") << QByteArray(R"({"version": 1})") << "not a Kestrane preset file";
        QTest::newRow("damaged") << QByteArray(R"({"version": 1, "presets": [{"name": )")
                                 << "not a Kestrane preset file";
        // Bytes that are not JSON at all.
        QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n") << "not a Kestrane preset file";
        // Valid JSON whose top level is an array rather than an object.
        QTest::newRow("a list alone") << QByteArray("[]") << "not a Kestrane preset file";
    }

    // A refused file gives an error and no presets at all, never a partial list.
    void filesRefusedWhole() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, errorSays);
        const PresetReading reading = readPresetJson(contents);
        QVERIFY(!reading.ok());
        QVERIFY2(reading.error.contains(errorSays), qPrintable(reading.error));
        QVERIFY(reading.presets.isEmpty());
    }

    // Names are trimmed and inner runs of spaces collapsed, so "  Web   small " becomes "Web
    // small". An entry with no name or an empty name is dropped with a note giving its position
    // counted from 1. A name that differs from an earlier one only in case gets " 2" appended. The
    // third entry has no settings and is still kept.
    void namesInAFile() {
        const PresetReading reading = readPresetJson(R"({"version": 1, "presets": [
            {"name": "  Web   small ", "settings": {}}, {"settings": {"hq": true}}, {"name": "web small"},
            {"name": "", "settings": {}}]})");
        QVERIFY(reading.ok());
        QCOMPARE(namesOf(reading.presets), (QStringList{"Web small", "web small 2"}));
        QCOMPARE(reading.notes.size(), 2);
        // Positions 2 and 4 are the entries without a usable name.
        QVERIFY(reading.notes.join('\n').contains("number 2"));
        QVERIFY(reading.notes.join('\n').contains("number 4"));
    }

    // Each note starts with its preset's name and a colon; the rest is the exact English text from
    // the installed strings.
    void notesNameTheirPreset() {
        const PresetReading reading = readPresetJson(fileWith(R"({"speed": "fast"})"));
        QCOMPARE(reading.notes, QStringList{"Mine: The setting “speed” is unknown and was left out."});
    }

    // A missing path gives an error that names the path and says there is no such file. A
    // truncated file gives an error that starts with its path. The odd characters in the file name
    // check that the path is reported exactly as given.
    void missingAndUnreadableFiles() {
        QTemporaryDir folder;
        const QString missing = folder.filePath(QStringLiteral("no such presets.json"));
        PresetReading reading = readPresetFile(missing);
        QVERIFY(!reading.ok());
        QVERIFY(reading.error.contains(missing));
        QVERIFY(reading.error.contains("no such file"));

        const QString damaged = folder.filePath(QStringLiteral("odd $name `x`.json"));
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"version\": 1, \"presets\": [");
        file.close();
        reading = readPresetFile(damaged);
        QVERIFY(!reading.ok());
        QVERIFY(reading.error.startsWith(damaged));
    }

    // Writing creates the missing "sub folder" on the way, and reading back gives the built-ins'
    // names in the same order.
    void writtenFileReadsBack() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("sub folder/presets.json"));
        QString error;
        QVERIFY2(writePresetFile(path, builtInPresets(), &error), qPrintable(error));
        const PresetReading reading = readPresetFile(path);
        QVERIFY2(reading.ok(), qPrintable(reading.error));
        QCOMPARE(namesOf(reading.presets), namesOf(builtInPresets()));
        // Nothing but the file is left behind.
        QCOMPARE(QDir(folder.filePath("sub folder")).entryList(QDir::Files), QStringList{"presets.json"});
        // A folder that cannot be written gives the reason and writes nothing.
        QVERIFY(!writePresetFile(QStringLiteral("/proc/kestrane-presets.json"), {}, &error));
        // Writing under /proc fails, and the error must quote the path it could not write.
        QVERIFY(error.contains("/proc/kestrane-presets.json"));
    }

    // Every built-in must pass through cleanSettings unchanged, with no notes and no unusable
    // reason, pass outputProblems, and carry a description. There must be at least five of them,
    // and together they must cover the four containers checked at the end.
    void builtInsAreCleanAndPassTheLaunchChecks() {
        const QList<Preset> presets = builtInPresets();
        QVERIFY(presets.size() >= 5);
        QStringList containers;
        for (const Preset& preset : presets) {
            QVERIFY(preset.builtIn());
            QVERIFY(!preset.description.isEmpty());
            QVERIFY(!preset.description.startsWith("Presets"));
            const CleanedSettings cleaned = cleanSettings(preset.settings);
            QCOMPARE(cleaned.settings, preset.settings);
            QVERIFY2(cleaned.notes.isEmpty(), qPrintable(preset.name + ": " + cleaned.notes.join(' ')));
            QVERIFY2(cleaned.unusableReason.isEmpty(),
                     qPrintable(preset.name + ": " + cleaned.unusableReason));
            QVERIFY2(outputProblems(outputFormOf(preset.settings)).isEmpty(), qPrintable(preset.name));
            containers << preset.settings.value("container").toString();
        }
        // Each of mp4, mkv, webm and avi must be the container of at least one built-in.
        for (const char* container : {"mp4", "mkv", "webm", "avi"})
            QVERIFY(containers.contains(QLatin1String(container)));
    }
};

QTEST_GUILESS_MAIN(TestPresetFile)
#include "tst_presetfile.moc"
