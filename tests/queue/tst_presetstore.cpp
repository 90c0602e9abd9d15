// The user's presets beside the built-in ones: saved, renamed, deleted, imported and exported, each change
// written at once, and a refused change or an unreadable file losing nothing.
#include "platform/Strings.h"
#include "queue/BuiltInPresets.h"
#include "queue/PresetFile.h"
#include "queue/PresetStore.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace Presets;

namespace {

// Builds a user preset described as "mine", by default h264 at quality 20, which cleans without
// notes.
Preset preset(const QString& name, const char* settingsJson = "{\"vcodec\": \"h264\", \"quality\": \"20\"}") {
    Preset made;
    made.name = name;
    made.description = QStringLiteral("mine");
    made.settings = QJsonDocument::fromJson(QByteArray(settingsJson)).object();
    return made;
}

// Gives the file's bytes, or an empty array when it cannot be opened, so a before-and-after
// comparison also covers a file that does not exist.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's contents. A failing QVERIFY here records the failure and returns only from
// this helper, so the calling test carries on.
void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

class TestPresetStore final : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves every test; init empties its data subfolder first, so each store
    // starts without a file.
    QTemporaryDir m_folder;
    QString storePath() const { return m_folder.filePath(QStringLiteral("data/presets.json")); }

private slots:
    void initTestCase() {
        // Test mode points QStandardPaths at test locations, so defaultPath never reaches the
        // user's real data folder.
        QStandardPaths::setTestModeEnabled(true);
        Strings::install(*QCoreApplication::instance(), QStringLiteral("en"));
    }
    // Removes the store file and every other file under data, including the ".unread-" copies that
    // unreadableStoreFileIsKept leaves beside it.
    void init() {
        QFile::remove(storePath());
        for (const QString& name : QDir(m_folder.filePath("data")).entryList(QDir::Files))
            QFile::remove(m_folder.filePath("data/" + name));
    }

    void sharedFileInTheDataFolder() {
        QVERIFY(PresetStore::defaultPath().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
        QVERIFY(PresetStore::defaultPath().endsWith(QStringLiteral("/Kestrane/presets.json")));
    }

    // Loading a missing file succeeds with no user presets, lists only the built-ins, and does not
    // create the file.
    void missingFileIsNoPreset() {
        PresetStore store(storePath());
        QString error;
        QVERIFY(store.load(&error));
        QVERIFY(store.userPresets().isEmpty());
        QCOMPARE(namesOf(store.presets()), namesOf(builtInPresets()));
        QVERIFY(!QFileInfo::exists(storePath()));
    }

    // The braces end the first store before a second one reads the file, so each save must already
    // have been written.
    void saveKeepsAcrossStores() {
        QString error;
        {
            PresetStore store(storePath());
            QVERIFY(store.load(&error));
            QVERIFY2(store.save(preset(QStringLiteral("  My   phone ")), &error), qPrintable(error));
            // What a reader would leave out is not written: an empty bitrate, a flag turned off.
            QVERIFY(
                store.save(preset(QStringLiteral("Archive"),
                                  R"({"container": "mkv", "vcodec": "h265", "bitrate": "", "hq": false})"),
                           &error));
            // find matches a name regardless of case, and cleaning before writing has dropped the
            // empty bitrate and the false flag.
            QCOMPARE(store.find("archive")->settings.keys(), (QStringList{"container", "vcodec"}));
            // The same name in other letters replaces it.
            QVERIFY(store.save(preset(QStringLiteral("my PHONE"), R"({"vcodec": "h264", "quality": "30"})"),
                               &error));
        }
        PresetStore again(storePath());
        QVERIFY(again.load(&error));
        QVERIFY(again.loadNotes().isEmpty());
        // The replacing save keeps the first preset's place before Archive, but takes the new
        // spelling and settings.
        QCOMPARE(namesOf(again.userPresets()), (QStringList{"my PHONE", "Archive"}));
        const auto found = again.find(QStringLiteral("MY phone"));
        QVERIFY(found);
        QCOMPARE(found->settings.value("quality").toString(), QStringLiteral("30"));
        QVERIFY(!found->builtIn());
        // find also searches the built-ins, again regardless of case.
        QVERIFY(again.find(QStringLiteral("phones AND the web"))->builtIn());
        QVERIFY(!again.find(QStringLiteral("nothing")));
    }

    void builtInsCannotChange_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("save over") << "save";
        QTest::newRow("rename") << "rename";
        QTest::newRow("rename a preset to a built-in's name") << "rename to";
        QTest::newRow("delete") << "delete";
    }

    // Every operation that would touch a built-in must fail, say "built-in" in its error, and
    // leave both the file's bytes and the user list as they were. The built-in's name is given in
    // other letters, so the error may quote either spelling.
    void builtInsCannotChange() {
        QFETCH(QString, operation);
        PresetStore store(storePath());
        QString error;
        QVERIFY(store.load(&error));
        QVERIFY(store.save(preset(QStringLiteral("Mine")), &error));
        const QByteArray before = contentsOf(storePath());
        const QString builtIn = QStringLiteral("small ARCHIVE");
        bool done = true;
        if (operation == QLatin1String("save"))
            done = store.save(preset(builtIn), &error);
        else if (operation == QLatin1String("rename"))
            done = store.rename(builtIn, QStringLiteral("Other"), &error);
        else if (operation == QLatin1String("rename to"))
            done = store.rename(QStringLiteral("Mine"), builtIn, &error);
        else
            done = store.remove(builtIn, &error);
        QVERIFY(!done);
        QVERIFY2(error.contains("Small archive") || error.contains(builtIn), qPrintable(error));
        QVERIFY(error.contains("built-in"));
        QCOMPARE(contentsOf(storePath()), before);
        QCOMPARE(namesOf(store.userPresets()), QStringList{"Mine"});
    }

    void renameAndDelete() {
        PresetStore store(storePath());
        QString error;
        QVERIFY(store.load(&error));
        QVERIFY(store.save(preset(QStringLiteral("One")), &error));
        QVERIFY(store.save(preset(QStringLiteral("Two")), &error));
        // Renaming onto another preset's name in any case fails, a blank name fails, and an
        // unknown preset is named in curly quotes in the error.
        QVERIFY(!store.rename(QStringLiteral("one"), QStringLiteral("TWO"), &error));
        QVERIFY(error.contains("exists already"));
        QVERIFY(!store.rename(QStringLiteral("one"), QStringLiteral("   "), &error));
        QVERIFY(!store.rename(QStringLiteral("three"), QStringLiteral("Four"), &error));
        QVERIFY(error.contains("no preset named “three”"));
        QVERIFY2(store.rename(QStringLiteral("one"), QStringLiteral("Une “première”"), &error),
                 qPrintable(error));
        // A rename to the preset's own name in other letters is allowed and only changes its
        // spelling.
        QVERIFY(store.rename(QStringLiteral("two"), QStringLiteral("TWO"),
                             &error)); // its own name, other letters
        // Case folding reaches accented letters: "PREMIÈRE" finds "première".
        QVERIFY(store.remove(QStringLiteral("une “PREMIÈRE”"), &error));
        // "One" was renamed away, so deleting it fails.
        QVERIFY(!store.remove(QStringLiteral("One"), &error));
        PresetStore again(storePath());
        QVERIFY(again.load(&error));
        QCOMPARE(namesOf(again.userPresets()), QStringList{"TWO"});
    }

    // Export writes the named presets, built-ins included. An export naming no existing preset
    // fails and leaves the earlier file at that path as it was.
    void importAndExport() {
        PresetStore store(storePath());
        QString error;
        QVERIFY(store.load(&error));
        QVERIFY(store.save(preset(QStringLiteral("Mine")), &error));

        const QString everything = m_folder.filePath(QStringLiteral("all of them $x.json"));
        QVERIFY2(store.exportTo(everything, namesOf(store.presets()), &error), qPrintable(error));
        const QString one = m_folder.filePath(QStringLiteral("one.json"));
        QVERIFY(store.exportTo(one, {QStringLiteral("mine")}, &error));
        QCOMPARE(namesOf(readPresetFile(one).presets), QStringList{"Mine"});
        QVERIFY(!store.exportTo(one, {QStringLiteral("nothing")}, &error));
        QCOMPARE(namesOf(readPresetFile(one).presets), QStringList{"Mine"});

        QStringList imported;
        QStringList notes;
        // Each imported name already taken, whether by a built-in or by a user preset, gets " 2",
        // and a second copy gets " 3". The imported names come back in file order.
        QVERIFY2(store.importFrom(everything, &imported, &notes, &error), qPrintable(error));
        QStringList expected;
        for (const Preset& builtIn : builtInPresets())
            expected << builtIn.name + QStringLiteral(" 2");
        expected << QStringLiteral("Mine 2");
        QCOMPARE(imported, expected);
        QVERIFY(notes.isEmpty());
        // The imported list is replaced by each call, not appended to.
        QVERIFY(store.importFrom(one, &imported, &notes, &error));
        QCOMPARE(imported, QStringList{"Mine 3"});
        // Imported presets are the user's: they can be renamed and deleted.
        QVERIFY(store.rename(QStringLiteral("Small archive 2"), QStringLiteral("Archive"), &error));
        QVERIFY(store.remove(QStringLiteral("Archive"), &error));
        PresetStore again(storePath());
        QVERIFY(again.load(&error));
        // Mine, the copies of the first file, Mine 3; less the one deleted.
        QCOMPARE(again.userPresets().size(), int(builtInPresets().size()) + 2);
    }

    // An import keeps a preset with an unknown setting and notes that setting. It also keeps a
    // preset with an unknown codec but marks it unusable, with a reason naming h266.
    void importWithNotes() {
        const QString file = m_folder.filePath(QStringLiteral("odd.json"));
        writeFile(file, R"({"version": 1, "presets": [
            {"name": "Odd", "settings": {"vcodec": "h264", "turbo": true}},
            {"name": "Future", "settings": {"vcodec": "h266"}}]})");
        PresetStore store(storePath());
        QString error;
        QVERIFY(store.load(&error));
        QStringList imported;
        QStringList notes;
        QVERIFY(store.importFrom(file, &imported, &notes, &error));
        QCOMPARE(imported, (QStringList{"Odd", "Future"}));
        QCOMPARE(notes.size(), 1);
        QVERIFY(notes.first().contains("turbo"));
        QVERIFY(store.find("odd")->usable());
        QVERIFY(!store.find("future")->usable());
        QVERIFY(store.find("future")->unusableReason.contains("h266"));
    }

    void refusedImportChangesNothing_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("damaged") << QByteArray("{\"version\": 1, \"presets\": [{\"na");
        QTest::newRow("newer") << QByteArray(R"({"version": 7, "presets": [{"name": "New"}]})");
        QTest::newRow("no preset") << QByteArray(R"({"version": 1, "presets": []})");
        // An empty row means no file is written, so the import reads a missing path.
        QTest::newRow("missing") << QByteArray();
    }

    // After a refused import, the imported list keeps its earlier content, the user presets and
    // the store file are unchanged, and the error names the file.
    void refusedImportChangesNothing() {
        QFETCH(QByteArray, contents);
        const QString file = m_folder.filePath(QStringLiteral("import.json"));
        QFile::remove(file);
        if (!contents.isEmpty())
            writeFile(file, contents);
        PresetStore store(storePath());
        QString error;
        QVERIFY(store.load(&error));
        QVERIFY(store.save(preset(QStringLiteral("Mine")), &error));
        const QByteArray before = contentsOf(storePath());
        QStringList imported{QStringLiteral("untouched")};
        QStringList notes;
        error.clear();
        QVERIFY(!store.importFrom(file, &imported, &notes, &error));
        QVERIFY(error.contains(file));
        QCOMPARE(imported, QStringList{"untouched"});
        QCOMPARE(namesOf(store.userPresets()), QStringList{"Mine"});
        QCOMPARE(contentsOf(storePath()), before);
    }

    void unreadableStoreFileIsKept_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("errorSays");
        QTest::newRow("damaged") << QByteArray("{\"version\": 1, \"presets\": [")
                                 << "not a Kestrane preset file";
        QTest::newRow("newer") << QByteArray(R"({"version": 2, "presets": [{"name": "From the future"}]})")
                               << "newer Kestrane";
    }

    // A failed reload keeps what the store held and leaves the bad file untouched. The next save
    // moves that file aside under a name beginning "presets.json.unread-" and writes the store's
    // presets, so a fresh load gives Held and New.
    void unreadableStoreFileIsKept() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, errorSays);
        QString error;
        PresetStore store(storePath());
        QVERIFY(store.load(&error));
        QVERIFY(store.save(preset(QStringLiteral("Held")), &error));
        writeFile(storePath(), contents);
        error.clear();
        QVERIFY(!store.load(&error));
        QVERIFY2(error.contains(errorSays), qPrintable(error));
        // What the store held stays, and the file is not written by reading it.
        QCOMPARE(namesOf(store.userPresets()), QStringList{"Held"});
        QCOMPARE(contentsOf(storePath()), contents);
        // The first change keeps the unreadable file beside the new one.
        QVERIFY2(store.save(preset(QStringLiteral("New")), &error), qPrintable(error));
        const QStringList aside =
            QDir(QFileInfo(storePath()).absolutePath()).entryList({QStringLiteral("presets.json.unread-*")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(contentsOf(QFileInfo(storePath()).absolutePath() + '/' + aside.first()), contents);
        PresetStore again(storePath());
        QVERIFY(again.load(&error));
        QCOMPARE(namesOf(again.userPresets()), (QStringList{"Held", "New"}));
    }

    // A stored user preset whose name matches a built-in's in other letters is loaded as "old
    // players 2", so the plain name still finds the built-in.
    void userPresetUnderABuiltInsNameStaysApart() {
        writeFile(storePath(),
                  R"({"version": 1, "presets": [{"name": "old players", "settings": {"hq": true}}]})");
        PresetStore store(storePath());
        QString error;
        QVERIFY(store.load(&error));
        QCOMPARE(namesOf(store.userPresets()), QStringList{"old players 2"});
        QVERIFY(store.find("old players")->builtIn());
    }
};

QTEST_GUILESS_MAIN(TestPresetStore)
#include "tst_presetstore.moc"
