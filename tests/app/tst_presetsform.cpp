// Presets on the real main window: kept from the form, applied back through the form's rules, renamed,
// deleted, imported and exported through the dialogs' test hooks; and the form remembered between runs.
#include "AlertRecorder.h"
#include "MovieFixtures.h"
#include "TestSettings.h"
#include "app/KestraneCTRL.h"
#include "platform/Defaults.h"
#include "platform/Strings.h"
#include "platform/TextPrompts.h"
#include "queue/PresetFile.h"
#include "queue/PresetStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Looks up a widget by object name among the main window's children. A missing name calls qFatal,
// which stops the whole run, so a renamed widget fails loudly here instead of through a null
// pointer later.
template <typename T> T* field(KestraneCTRL& controller, const char* name) {
    auto* widget = controller.mainWindow()->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no field %s in the main window", name);
    return widget;
}

// Picks an item by its visible text. Qt emits activated only for a user's choice, not for
// setCurrentIndex, so the helper emits it itself to mimic a real pick. QVERIFY2 returns only from
// this helper, so the calling test keeps running after a missing title.
void choose(QComboBox* popUp, const QString& title) {
    const int index = popUp->findText(title);
    QVERIFY2(index >= 0, qPrintable(title));
    popUp->setCurrentIndex(index);
    emit popUp->activated(index);
}

// setText does not emit editingFinished, so the helper emits it the way leaving the field after
// typing would.
void type(QLineEdit* field, const QString& text) {
    field->setText(text);
    emit field->editingFinished();
}

// The action of the Presets pop-up (or of one of its submenus) with that text, as the menu shows it.
QAction* menuAction(KestraneCTRL& controller, const QString& text, const QString& submenu = {}) {
    // Emitting aboutToShow lets the menu rebuild its actions before they are read. The
    // hand-written preset in saveApplyRenameDelete appears only because of this rebuild.
    QMenu* menu = controller.presetsMenu();
    emit menu->aboutToShow();
    if (!submenu.isEmpty()) {
        // With a submenu named, its menu is looked up among the top-level actions by its raw text;
        // if several match, the last one wins. The nullptr result lets callers assert that an
        // entry is absent, as done for the built-ins.
        menu = nullptr;
        for (QAction* action : controller.presetsMenu()->actions()) {
            if (action->menu() && action->text() == submenu)
                menu = action->menu();
        }
        if (!menu)
            return nullptr;
    }
    // Separators are skipped, and the first action whose un-doubled text matches is returned.
    for (QAction* action : menu->actions()) {
        // A menu shows "&" written twice.
        if (QString(action->text()).replace(QStringLiteral("&&"), QStringLiteral("&")) == text &&
            !action->isSeparator())
            return action;
    }
    // Callers that call trigger() directly on the result rely on the entry existing.
    return nullptr;
}

// Invalid JSON gives an empty object, so a comparison against it would fail rather than crash.
QJsonObject json(const char* text) {
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Creates the parent folders first and replaces any existing file. The QFile closes when it goes
// out of scope, so the data is on disk before the caller reads it.
void writeFile(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

// Each test builds its own KestraneCTRL and calls awakeFromNib before touching any widget. The
// shared settings and the preset file are reset between tests by init().
class TestPresetsForm final : public QObject {
    Q_OBJECT

private:
    // Holds the generated movie and the import and export files; it is removed when the test
    // object is destroyed.
    QTemporaryDir m_folder;

    // The form as a user sets it: MKV, H.265 at quality 30, 1280 wide in 16:9, Opus mono at 96 kbit/s,
    // deinterlaced.
    static void fillForm(KestraneCTRL& controller) {
        choose(field<QComboBox>(controller, "typeFile"), "MKV");
        choose(field<QComboBox>(controller, "codecVideo"), "H.265");
        // click() emits the same signals as a user's click, unlike setChecked.
        field<QRadioButton>(controller, "qualityCheck")->click();
        field<QSpinBox>(controller, "qualityField")->setValue(30);
        type(field<QLineEdit>(controller, "largeur"), "1280");
        // Ratio item 1 is what the saved settings record as "16:9" and what later gives 1280 x
        // 720. It is chosen by index rather than by its label.
        choose(field<QComboBox>(controller, "ratio"), field<QComboBox>(controller, "ratio")->itemText(1));
        choose(field<QComboBox>(controller, "acodec"), "Opus");
        choose(field<QComboBox>(controller, "abitrate"), "96 kbit/s");
        // Channel item 0 is recorded as "channels": "1" in the saved preset.
        choose(field<QComboBox>(controller, "canaux"), field<QComboBox>(controller, "canaux")->itemText(0));
        // click() toggles the box, so this only checks it when the form starts with deinterlacing
        // off, as it does after init() clears the defaults.
        field<QCheckBox>(controller, "deinterlace")->click();
    }

    // Checks more than what fillForm typed: the byQuality default written alongside the radio
    // button, a single pass, the derived height and the hq box left off.
    static void verifyFilledForm(KestraneCTRL& controller) {
        QCOMPARE(field<QComboBox>(controller, "typeFile")->currentText(), QStringLiteral("MKV"));
        QCOMPARE(field<QComboBox>(controller, "codecVideo")->currentText(), QStringLiteral("H.265"));
        QVERIFY(field<QRadioButton>(controller, "qualityCheck")->isChecked());
        QVERIFY(Defaults::shared().boolValue(QStringLiteral("byQuality")));
        QCOMPARE(field<QSpinBox>(controller, "qualityField")->value(), 30);
        // changeForm sets two passes, so this line shows that applying a quality preset brings the
        // count back to one.
        QCOMPARE(field<QComboBox>(controller, "nbPass")->currentIndex(), 0);
        QCOMPARE(field<QLineEdit>(controller, "largeur")->text(), QStringLiteral("1280"));
        QCOMPARE(field<QComboBox>(controller, "ratio")->currentIndex(), 1);
        QCOMPARE(field<QLineEdit>(controller, "dimWidth")->text(), QStringLiteral("1280"));
        // 1280 at 16:9 gives 1280 × 9 / 16 = 720.
        QCOMPARE(field<QLineEdit>(controller, "dimHeight")->text(), QStringLiteral("720"));
        QCOMPARE(field<QComboBox>(controller, "acodec")->currentText(), QStringLiteral("Opus"));
        QCOMPARE(field<QComboBox>(controller, "abitrate")->currentText(), QStringLiteral("96 kbit/s"));
        QCOMPARE(field<QComboBox>(controller, "canaux")->currentIndex(), 0);
        QVERIFY(field<QCheckBox>(controller, "deinterlace")->isChecked());
        QVERIFY(!field<QCheckBox>(controller, "hq")->isChecked());
    }

    // A form far from the filled one: AVI, MPEG-4 at a bitrate, two passes, MP3.
    static void changeForm(KestraneCTRL& controller) {
        choose(field<QComboBox>(controller, "typeFile"), "AVI");
        choose(field<QComboBox>(controller, "codecVideo"), "MPEG-4");
        field<QRadioButton>(controller, "bitrateCheck")->click();
        type(field<QLineEdit>(controller, "bitrateVideoField"), "2000");
        choose(field<QComboBox>(controller, "nbPass"), field<QComboBox>(controller, "nbPass")->itemText(1));
        type(field<QLineEdit>(controller, "largeur"), "320");
        choose(field<QComboBox>(controller, "ratio"), field<QComboBox>(controller, "ratio")->itemText(0));
        choose(field<QComboBox>(controller, "canaux"), field<QComboBox>(controller, "canaux")->itemText(1));
        // Used after fillForm or a preset apply, when deinterlacing is on, so these clicks turn it
        // off and hq on. On a fresh form, deinterlace ends up checked instead.
        field<QCheckBox>(controller, "deinterlace")->click();
        field<QCheckBox>(controller, "hq")->click();
    }

private slots:
    // The settings are isolated and English strings installed once, so labels and Strings::text
    // compare against English.
    void initTestCase() {
        TestSettings::isolate();
        Strings::install(*QCoreApplication::instance(), QStringLiteral("en"));
    }

    // Runs before every test. Without it, presets saved or a form remembered by one test would
    // show up in the next.
    void init() {
        TestSettings::clearDefaults();
        QFile::remove(Presets::PresetStore::defaultPath());
    }

    void saveApplyRenameDelete() {
        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();
        fillForm(controller);
        verifyFilledForm(controller);

        // Typographic quotes, an ampersand and $HOME check that the name goes through the prompt,
        // the file and the menu as typed.
        const QString name = QStringLiteral("Archive “mine” & $HOME");
        // The queued answer is taken by the next text prompt, so saving does not wait for a
        // person.
        TextPrompts::queueTestAnswer(name);
        menuAction(controller, Strings::text("Presets30"))->trigger();
        // QTRY_VERIFY polls until the save has landed rather than assuming it is done when
        // trigger() returns.
        QTRY_VERIFY(controller.presets().find(name).has_value());
        QCOMPARE(TextPrompts::takeShownPrompts().size(), 1);
        // Only the fields the form sets appear, with numbers written as strings. There is no
        // bitrate or pass count for a quality encode.
        QCOMPARE(controller.presets().find(name)->settings,
                 json(R"({"container": "mkv", "vcodec": "h265", "quality": "30", "width": "1280",
                          "ratio": "16:9", "acodec": "opus", "abitrate": "96", "channels": "1",
                          "deinterlace": true})"));
        // Kept in the user's file, which kestrane-cli reads as well.
        QCOMPARE(Presets::namesOf(Presets::readPresetFile(Presets::PresetStore::defaultPath()).presets),
                 QStringList{name});

        changeForm(controller);
        // Confirms the change really reached two passes, so the later apply has something to undo.
        QCOMPARE(field<QComboBox>(controller, "nbPass")->currentIndex(), 1);
        QAction* apply = menuAction(controller, name);
        QVERIFY(apply);
        // A single & in the name is shown doubled in the menu text.
        QVERIFY2(apply->text().contains(QStringLiteral("“mine” && $HOME")), qPrintable(apply->text()));
        QVERIFY(apply->isEnabled());
        apply->trigger();
        verifyFilledForm(controller);

        // Saving under the same name asks first; "Cancel" keeps the preset as it was.
        changeForm(controller);
        // Answer 0 is the button that keeps the existing preset. The upper-cased name still counts
        // as the same name, so lookups ignore case.
        alerts.answers = {0};
        TextPrompts::queueTestAnswer(name.toUpper());
        menuAction(controller, Strings::text("Presets30"))->trigger();
        QTRY_COMPARE(alerts.shown.size(), 1);
        QCOMPARE(alerts.shown.first().message, Strings::text("Presets44").arg(name));
        // Leaves time for any queued save to run, so the check below would catch an overwrite.
        QTest::qWait(50);
        QCOMPARE(controller.presets().find(name)->settings.value("container").toString(),
                 QStringLiteral("mkv"));

        // Renamed, then deleted once confirmed.
        TextPrompts::queueTestAnswer(QStringLiteral("Archive"));
        // Rename lives in the Presets31 submenu, whose items carry the preset names.
        menuAction(controller, name, Strings::text("Presets31"))->trigger();
        // Finding "archive" after renaming to "Archive" again shows that lookups ignore case.
        QTRY_VERIFY(controller.presets().find(QStringLiteral("archive")).has_value());
        QVERIFY(!controller.presets().find(name));
        // First the deletion is refused with answer 0 and the preset survives; then answer 1
        // confirms it.
        alerts.shown.clear();
        alerts.answers = {0};
        menuAction(controller, QStringLiteral("Archive"), Strings::text("Presets32"))->trigger();
        QTRY_COMPARE(alerts.shown.size(), 1);
        QTest::qWait(50);
        QVERIFY(controller.presets().find(QStringLiteral("Archive")));
        alerts.answers = {1};
        menuAction(controller, QStringLiteral("Archive"), Strings::text("Presets32"))->trigger();
        QTRY_VERIFY(!controller.presets().find(QStringLiteral("Archive")));
        // Only the built-ins remain after the one user preset is deleted.
        QVERIFY(controller.presets().userPresets().isEmpty());
        // A preset added to the file meanwhile (by hand, by another Kestrane) shows the next time.
        writeFile(Presets::PresetStore::defaultPath(),
                  R"({"version": 1, "presets": [{"name": "By hand", "settings": {"vcodec": "h264"}}]})");
        // menuAction emits aboutToShow, which rereads the preset file and so picks up the
        // hand-written entry.
        QVERIFY(menuAction(controller, QStringLiteral("By hand")));
        // Built-ins cannot be renamed or deleted from the menu.
        QVERIFY(!menuAction(controller, QStringLiteral("Old players"), Strings::text("Presets32")));
    }

    // An empty size cell marks a preset with no width, whose size depends on the source and is not
    // compared.
    void builtInsApplied_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("shown"); // container, codec, rate, size, sound, sound bitrate
        QTest::newRow("phones and the web")
            << "Phones and the web"
            << QStringList{"MP4", "H.264", "quality 23", "1280x720", "AAC", "128 kbit/s"};
        QTest::newRow("small archive")
            << "Small archive" << QStringList{"MKV", "H.265", "quality 28", "", "Opus", "96 kbit/s"};
        QTest::newRow("old players") << "Old players" << QStringList{"AVI",     "XviD", "1000 kbit/s",
                                                                     "640x480", "MP3",  "128 kbit/s"};
        QTest::newRow("open formats, AV1")
            << "Open formats (AV1)" << QStringList{"WebM", "AV1", "quality 35", "", "Opus", "128 kbit/s"};
    }

    // Starts from changeForm so every field differs from the preset. It also checks what the rows
    // do not list: each built-in leaves one pass, channel item 1, hq and deinterlace off, and
    // shows no alert.
    void builtInsApplied() {
        QFETCH(QString, preset);
        QFETCH(QStringList, shown);
        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();
        changeForm(controller);
        menuAction(controller, preset)->trigger();
        QCOMPARE(field<QComboBox>(controller, "typeFile")->currentText(), shown.at(0));
        QCOMPARE(field<QComboBox>(controller, "codecVideo")->currentText(), shown.at(1));
        // The rate cell chooses which mode to check: "quality N" means quality mode with that
        // value, anything else a bitrate in kbit/s.
        if (shown.at(2).startsWith("quality")) {
            QVERIFY(field<QRadioButton>(controller, "qualityCheck")->isChecked());
            QCOMPARE(QStringLiteral("quality %1").arg(field<QSpinBox>(controller, "qualityField")->value()),
                     shown.at(2));
        } else {
            QVERIFY(field<QRadioButton>(controller, "bitrateCheck")->isChecked());
            QCOMPARE(field<QLineEdit>(controller, "bitrateVideoField")->text() + " kbit/s", shown.at(2));
        }
        QCOMPARE(field<QComboBox>(controller, "nbPass")->currentIndex(), 0);
        if (!shown.at(3).isEmpty())
            QCOMPARE(field<QLineEdit>(controller, "dimWidth")->text() + "x" +
                         field<QLineEdit>(controller, "dimHeight")->text(),
                     shown.at(3));
        QCOMPARE(field<QComboBox>(controller, "acodec")->currentText(), shown.at(4));
        QCOMPARE(field<QComboBox>(controller, "abitrate")->currentText(), shown.at(5));
        // changeForm set channel item 1 as well, so this holds whether or not a built-in names the
        // channels.
        QCOMPARE(field<QComboBox>(controller, "canaux")->currentIndex(), 1);
        QVERIFY(!field<QCheckBox>(controller, "hq")->isChecked());
        QVERIFY(!field<QCheckBox>(controller, "deinterlace")->isChecked());
        QVERIFY(alerts.shown.isEmpty());
    }

    void appliedToALoadedMovie() {
        MovieFixtures::MovieSpec request;
        request.seconds = 1.0;
        // The movie is 320 x 240 with sound, one second long.
        const QString movie = MovieFixtures::make(m_folder.path(), request); // 320 x 240 with sound
        QVERIFY(!movie.isEmpty());
        // "Cut" carries a crop and drops the sound. "Future" names a codec that this build
        // rejects.
        writeFile(Presets::PresetStore::defaultPath(), R"({"version": 1, "presets": [
            {"name": "Cut", "settings": {"container": "mp4", "vcodec": "h264", "bitrate": "800", "width": "640",
             "ratio": "4:3", "crop": "7,9,0,0", "adapt": true, "no-audio": true}},
            {"name": "Future", "description": "later", "settings": {"vcodec": "h266"}}]})");
        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();
        // The source is loaded before any preset is applied, so sizes and the crop are worked out
        // against it.
        controller.fileAnalysis(movie);
        QCOMPARE(controller.loadedSourcePath(), movie);

        // This built-in sets no width, so the output size falls back to the source's.
        menuAction(controller, QStringLiteral("Small archive"))->trigger();
        // No width: the source's own size.
        QCOMPARE(field<QLineEdit>(controller, "dimWidth")->text(), QStringLiteral("320"));
        QCOMPARE(field<QLineEdit>(controller, "dimHeight")->text(), QStringLiteral("240"));
        QVERIFY(Defaults::shared().boolValue(QStringLiteral("withAudio")));

        menuAction(controller, QStringLiteral("Cut"))->trigger();
        // A crop in the preset creates the crop controller and changes the crop button's label.
        QVERIFY(controller.hasCropController());
        QCOMPARE(field<QPushButton>(controller, "cropBTN")->text(), Strings::text("KestraneCTRL15"));
        QVERIFY(!Defaults::shared().boolValue(QStringLiteral("withAudio")));
        QVERIFY(!field<QCheckBox>(controller, "withAudioCheck")->isChecked());
        // 640 x 480 less the share the crop (8 + 10 of 240 lines) removes, in multiples of 16.
        QCOMPARE(field<QLineEdit>(controller, "dimWidth")->text(), QStringLiteral("640"));
        // Traced: 480 × (240 − 18) / 240 = 444, and the multiple of 16 at or below that is 432.
        QCOMPARE(field<QLineEdit>(controller, "dimHeight")->text(), QStringLiteral("432"));

        // A preset this Kestrane cannot write is shown, disabled, with the reason.
        QAction* future = menuAction(controller, QStringLiteral("Future"));
        QVERIFY(future);
        QVERIFY(!future->isEnabled());
        QVERIFY2(future->toolTip().contains("h266"), qPrintable(future->toolTip()));
        // Applying it anyway returns false and raises an alert whose details name the codec.
        QVERIFY(!controller.applyPreset(QStringLiteral("Future")));
        QTRY_COMPARE(alerts.shown.size(), 1);
        QVERIFY(alerts.shown.first().informative.contains("h266"));
    }

    void importAndExport() {
        // The quotes and $x in the path check that file names are passed through as they are.
        const QString file = m_folder.filePath(QStringLiteral("shared “presets” $x.json"));
        writeFile(file, R"({"version": 1, "presets": [
            {"name": "Old players", "settings": {"container": "avi", "vcodec": "mpeg4", "bitrate": "600"}},
            {"name": "Beamer", "settings": {"container": "mkv", "vcodec": "h264", "quality": "20", "glow": 3}}]})");
        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();

        // The open panel takes the queued path instead of asking.
        FilePanels::queueTestAnswer(file);
        menuAction(controller, Strings::text("Presets33"))->trigger();
        // The colliding import is kept under a numbered name, and the imported order is preserved.
        QTRY_COMPARE(Presets::namesOf(controller.presets().userPresets()),
                     (QStringList{"Old players 2", "Beamer"}));
        // What was left out is said.
        QTRY_COMPARE(alerts.shown.size(), 1);
        QVERIFY(alerts.shown.first().informative.contains("Beamer: The setting “glow” is unknown"));
        // The renamed import is a usable preset, not a disabled one.
        QVERIFY(menuAction(controller, QStringLiteral("Old players 2"))->isEnabled());

        const QString one = m_folder.filePath(QStringLiteral("beamer.json"));
        FilePanels::queueTestAnswer(one);
        // Exporting one preset goes through the Presets34 submenu. The save panel proposes the
        // preset's name plus ".json".
        menuAction(controller, QStringLiteral("Beamer"), Strings::text("Presets34"))->trigger();
        QTRY_VERIFY(QFileInfo::exists(one));
        const QList<FilePanels::PanelSpec> panels = FilePanels::takeShownPanels();
        QCOMPARE(panels.last().proposedFileName, QStringLiteral("Beamer.json"));
        Presets::PresetReading reading = Presets::readPresetFile(one);
        QCOMPARE(Presets::namesOf(reading.presets), QStringList{"Beamer"});
        // The exported settings match what was imported, with quality still written as a string.
        QCOMPARE(reading.presets.first().settings.value("quality").toString(), QStringLiteral("20"));

        const QString all = m_folder.filePath(QStringLiteral("all.json"));
        FilePanels::queueTestAnswer(all);
        // Presets35 inside the same submenu exports everything. The file then lists the same
        // names, in the same order, as the store's full list.
        menuAction(controller, Strings::text("Presets35"), Strings::text("Presets34"))->trigger();
        QTRY_VERIFY(QFileInfo::exists(all));
        reading = Presets::readPresetFile(all);
        QCOMPARE(Presets::namesOf(reading.presets), Presets::namesOf(controller.presets().presets()));

        // A file that is no preset file changes nothing and says why.
        const QString damaged = m_folder.filePath(QStringLiteral("damaged.json"));
        // Truncated JSON that cannot be parsed.
        writeFile(damaged, "{\"version\": 1, \"presets\": [");
        alerts.shown.clear();
        FilePanels::queueTestAnswer(damaged);
        menuAction(controller, Strings::text("Presets33"))->trigger();
        QTRY_COMPARE(alerts.shown.size(), 1);
        QCOMPARE(alerts.shown.first().message, Strings::text("Presets47"));
        QVERIFY(alerts.shown.first().informative.contains(damaged));
        // The failed import leaves the two earlier user presets as they were.
        QCOMPARE(controller.presets().userPresets().size(), 2);
    }

    // The inner block destroys the first controller. The form must have been stored under
    // outputSettings by then, and the second controller must bring it back.
    void formRememberedAcrossRuns() {
        {
            AlertRecorder alerts;
            KestraneCTRL first;
            first.awakeFromNib();
            fillForm(first);
            // Size mode replaces the quality mode that fillForm chose.
            field<QRadioButton>(first, "sizeCheck")->click();
            type(field<QLineEdit>(first, "sizeField"), "350");
        }
        QVERIFY(Defaults::shared().has(QStringLiteral("outputSettings")));
        AlertRecorder alerts;
        KestraneCTRL second;
        second.awakeFromNib();
        QCOMPARE(field<QComboBox>(second, "typeFile")->currentText(), QStringLiteral("MKV"));
        QCOMPARE(field<QComboBox>(second, "codecVideo")->currentText(), QStringLiteral("H.265"));
        QVERIFY(field<QRadioButton>(second, "sizeCheck")->isChecked());
        QCOMPARE(field<QLineEdit>(second, "sizeField")->text(), QStringLiteral("350"));
        // The defaults the form always kept agree with it.
        QVERIFY(Defaults::shared().boolValue(QStringLiteral("byTaille")));
        QVERIFY(!Defaults::shared().boolValue(QStringLiteral("byQuality")));
        // The height is derived again from the restored width and ratio, 1280 at 16:9.
        QCOMPARE(field<QLineEdit>(second, "dimHeight")->text(), QStringLiteral("720"));
        QCOMPARE(field<QComboBox>(second, "acodec")->currentText(), QStringLiteral("Opus"));
        QCOMPARE(field<QComboBox>(second, "abitrate")->currentText(), QStringLiteral("96 kbit/s"));
        QCOMPARE(field<QComboBox>(second, "canaux")->currentIndex(), 0);
        QVERIFY(field<QCheckBox>(second, "deinterlace")->isChecked());
        QVERIFY(alerts.shown.isEmpty());
    }

    // Each record is stored as raw text under outputSettings before the window opens.
    void rememberedFormOfAnotherVersion_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("container");
        QTest::newRow("unknown setting left out")
            << R"({"container": "mp4", "vcodec": "h264", "turbo": true})"
            << "MP4";
        // An unknown setting alone is dropped, but an unknown codec rejects the whole record, so
        // the form opens as it would with nothing stored.
        QTest::newRow("codec unknown here: the form as it opens")
            << R"({"container": "mkv", "vcodec": "h266"})"
            << "AVI";
        QTest::newRow("not JSON") << "garbage"
                                  << "AVI";
    }

    // In no case is an alert shown; an unusable record is passed over silently.
    void rememberedFormOfAnotherVersion() {
        QFETCH(QString, record);
        QFETCH(QString, container);
        Defaults::shared().setValue(QStringLiteral("outputSettings"), record);
        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();
        QCOMPARE(field<QComboBox>(controller, "typeFile")->currentText(), container);
        QVERIFY(alerts.shown.isEmpty());
    }
};

// QTEST_MAIN supplies main(). The included .moc file is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestPresetsForm)
#include "tst_presetsform.moc"
