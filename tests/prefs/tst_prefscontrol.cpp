// The preferences window: each control stored at once, and the stored values shown when it opens; the
// readers of the pipeline see what was stored.
#include "TestSettings.h"
#include "pipeline/FreeSpace.h"
#include "pipeline/PrepCommands.h"
#include "platform/Defaults.h"
#include "platform/ResourcesDir.h"
#include "prefs/PrefsControl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace {

// The keys under which the preferences window writes its values to the shared Defaults; the tests
// read these keys directly to see what a control stored and whether opening the window stored
// anything.
const QString kCodecInterm = QStringLiteral("codecInterm");
const QString kSizeMax = QStringLiteral("SizeMax");
const QString kAnimated = QStringLiteral("animated");

// Finds a widget in the preferences window by its object name and type. A missing or retyped
// widget ends the whole run through qFatal, so no test goes on with a null pointer; renaming a
// widget in the window means renaming it here too.
template <typename T> T* field(const PrefsControl& controller, const char* name) {
    auto* widget = controller.window()->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no field %s in the preferences window", name);
    return widget;
}

// The intermediate export's settings file, as the pipeline picks it from the stored preference.
QString storedExportSettingsFile() {
    const Defaults& defaults = Defaults::shared();
    // Passes std::nullopt when the key is absent, so exportSettingsFile chooses on its own; with
    // nothing stored, openingWithNothingStored expects that choice to be "sv3.set".
    return exportSettingsFile(defaults.has(kCodecInterm) ? std::optional<int>(defaults.intValue(kCodecInterm))
                                                         : std::nullopt);
}

} // namespace

// Drives the real preferences window through PrefsControl and checks the shared Defaults after
// each action; because init clears the stored values, each test function and each data row starts
// with nothing stored.
class TestPrefsControl final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void openingWithNothingStored();
    void codecStoredAtOnce_data();
    void codecStoredAtOnce();
    void floorStoredAtOnce_data();
    void floorStoredAtOnce();
    void progressBarChoiceStoredAtOnce();
    void reopeningShowsStoredValues();
    void userChangesSurviveReopening();
};

void TestPrefsControl::initTestCase() {
    // Runs once, before any test function, so that every later read and write of Defaults goes
    // through TestSettings' setup.
    TestSettings::isolate();
}

void TestPrefsControl::init() {
    // Runs before every test function and before each of its data rows, so a value stored by one
    // case can never make the next one pass.
    TestSettings::clearDefaults();
}

void TestPrefsControl::openingWithNothingStored() {
    PrefsControl prefs;
    prefs.startPrefs();
    QVERIFY(prefs.window()->isVisible());
    // A screenshot is saved only when this environment variable is set and not empty; the value is
    // taken as a folder and the picture is written as preferences-window.png inside it.
    if (const QByteArray shots = qgetenv("KESTRANE_SCREENSHOT_DIR"); !shots.isEmpty())
        prefs.window()->grab().save(QString::fromLocal8Bit(shots) +
                                    QStringLiteral("/preferences-window.png"));

    // The values in force are shown, and showing them stores nothing.
    QVERIFY(field<QRadioButton>(prefs, "codecIntermSv3")->isChecked());
    QCOMPARE(field<QLineEdit>(prefs, "sizeMax")->text(), QStringLiteral("1000"));
    QVERIFY(!field<QCheckBox>(prefs, "checkAnim")->isChecked());
    // Opening and filling the window must not write any of the three keys; qPrintable(key) names
    // the key that was written wrongly.
    for (const QString& key : {kCodecInterm, kSizeMax, kAnimated})
        QVERIFY2(!Defaults::shared().has(key), qPrintable(key));
    QCOMPARE(storedExportSettingsFile(), QStringLiteral("sv3.set"));
    QCOMPARE(FreeSpace::storedFloorMiB(), 1000.0);
}

void TestPrefsControl::codecStoredAtOnce_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("settingsFile");
    // The button names the codec the settings file really makes, as its "video.codec" line says.
    QTest::addColumn<QString>("label");
    // The settings file is expected to hold this exact text as a whole line, because the check
    // splits the file on newlines and compares whole lines.
    QTest::addColumn<QString>("codecLine");
    // DV is stored as 1 and makes the pipeline pick DV.set.
    QTest::newRow("DV") << "codecIntermDV" << 1 << "DV.set"
                        << "DV"
                        << "video.codec = dvvideo";
    // The button named codecIntermSv3 is stored as 0 and picks sv3.set; its label says Motion JPEG
    // 4:2:0, matching the mjpeg codec line of that file.
    QTest::newRow("Motion JPEG") << "codecIntermSv3" << 0 << "sv3.set"
                                 << "Motion JPEG 4:2:0"
                                 << "video.codec = mjpeg";
}

void TestPrefsControl::codecStoredAtOnce() {
    QFETCH(QString, button);
    QFETCH(int, stored);
    QFETCH(QString, settingsFile);
    QFETCH(QString, label);
    QFETCH(QString, codecLine);

    QFile settings(ResourcesDir::path(settingsFile));
    QVERIFY2(settings.open(QIODevice::ReadOnly), qPrintable(settings.fileName()));
    // Fails if the line has trailing spaces or a carriage return, since the comparison is of whole
    // split lines.
    QVERIFY(QString::fromUtf8(settings.readAll()).split(QLatin1Char('\n')).contains(codecLine));

    PrefsControl prefs;
    prefs.startPrefs();
    QCOMPARE(field<QRadioButton>(prefs, qPrintable(button))->text(), label);
    // From the other column, so that the click is a change.
    const char* other = stored == 1 ? "codecIntermSv3" : "codecIntermDV";
    // The other button is clicked first, so that the click on the tested button really changes the
    // checked button rather than clicking the one already checked; for the DV row the other is
    // codecIntermSv3.
    field<QRadioButton>(prefs, other)->click();
    field<QRadioButton>(prefs, qPrintable(button))->click();
    QVERIFY(Defaults::shared().has(kCodecInterm));
    // The stored value is the column's number, read back as an int, for example 1 for DV.
    QCOMPARE(Defaults::shared().value(kCodecInterm).toInt(), stored);
    // Checks the pipeline's reader, not only the stored number: 1 must lead to DV.set.
    QCOMPARE(storedExportSettingsFile(), settingsFile);
}

void TestPrefsControl::floorStoredAtOnce_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<double>("floor");
    QTest::newRow("50") << "50" << 50 << 50.0;
    // Typing 3 stores 3, but the pipeline's floor is 10: the stored value is kept as typed while
    // the reader never goes below 10 MiB.
    QTest::newRow("below the least") << "3" << 3 << 10.0;
    // A leading number followed by a unit is stored as that number, 250.
    QTest::newRow("with a unit") << "250 MB" << 250 << 250.0;
    // Text with no number, like an empty field, stores 0, and the reader then uses its least value
    // of 10.
    QTest::newRow("no number") << "plenty" << 0 << 10.0;
    QTest::newRow("empty") << "" << 0 << 10.0;
}

void TestPrefsControl::floorStoredAtOnce() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(double, floor);

    PrefsControl prefs;
    prefs.startPrefs();
    auto* sizeMax = field<QLineEdit>(prefs, "sizeMax");
    // The field opens showing 1000, so it is cleared first; otherwise the typed text would be
    // added to it.
    sizeMax->clear();
    QTest::keyClicks(sizeMax, typed);
    // Typing alone stores nothing; the value is written only when Return is pressed, which is what
    // "at once" means for this field.
    QVERIFY(!Defaults::shared().has(kSizeMax));
    QTest::keyClick(sizeMax, Qt::Key_Return);
    QVERIFY(Defaults::shared().has(kSizeMax));
    QCOMPARE(Defaults::shared().value(kSizeMax).toInt(), stored);
    QCOMPARE(FreeSpace::storedFloorMiB(), floor);
}

// Two clicks: the first stores true, the second stores false, and the key stays present with false
// instead of being removed.
void TestPrefsControl::progressBarChoiceStoredAtOnce() {
    PrefsControl prefs;
    prefs.startPrefs();
    auto* checkAnim = field<QCheckBox>(prefs, "checkAnim");
    checkAnim->click();
    QVERIFY(Defaults::shared().has(kAnimated));
    QCOMPARE(Defaults::shared().boolValue(kAnimated), true);
    checkAnim->click();
    QVERIFY(Defaults::shared().has(kAnimated));
    QCOMPARE(Defaults::shared().boolValue(kAnimated), false);
}

void TestPrefsControl::reopeningShowsStoredValues() {
    Defaults& defaults = Defaults::shared();
    // Values are written straight to Defaults, as another part of the program would, before the
    // window is opened.
    defaults.setValue(kCodecInterm, 1);
    defaults.setValue(kSizeMax, 250);
    defaults.setBool(kAnimated, true);

    PrefsControl prefs;
    prefs.startPrefs();
    QVERIFY(field<QRadioButton>(prefs, "codecIntermDV")->isChecked());
    QVERIFY(!field<QRadioButton>(prefs, "codecIntermSv3")->isChecked());
    QCOMPARE(field<QLineEdit>(prefs, "sizeMax")->text(), QStringLiteral("250"));
    QVERIFY(field<QCheckBox>(prefs, "checkAnim")->isChecked());

    // Values stored elsewhere meanwhile show at the next opening.
    prefs.window()->hide();
    // Changes made while the window is hidden must show at the next startPrefs on the same
    // controller, so startPrefs reads the stored values again each time it opens the window.
    defaults.setValue(kCodecInterm, 0);
    defaults.setValue(kSizeMax, 40);
    prefs.startPrefs();
    QVERIFY(prefs.window()->isVisible());
    QVERIFY(field<QRadioButton>(prefs, "codecIntermSv3")->isChecked());
    QCOMPARE(field<QLineEdit>(prefs, "sizeMax")->text(), QStringLiteral("40"));
}

void TestPrefsControl::userChangesSurviveReopening() {
    PrefsControl prefs;
    prefs.startPrefs();
    field<QRadioButton>(prefs, "codecIntermDV")->click();
    auto* sizeMax = field<QLineEdit>(prefs, "sizeMax");
    sizeMax->clear();
    QTest::keyClicks(sizeMax, "75");
    QTest::keyClick(sizeMax, Qt::Key_Return);
    field<QCheckBox>(prefs, "checkAnim")->click();
    // The window is closed and a second PrefsControl is made, so what is checked below can only
    // have come through Defaults.
    prefs.window()->close();

    PrefsControl reopened;
    reopened.startPrefs();
    QVERIFY(field<QRadioButton>(reopened, "codecIntermDV")->isChecked());
    QCOMPARE(field<QLineEdit>(reopened, "sizeMax")->text(), QStringLiteral("75"));
    QVERIFY(field<QCheckBox>(reopened, "checkAnim")->isChecked());
}

// QTEST_MAIN builds the application object the widgets need and runs the slots in the order they
// are declared.
QTEST_MAIN(TestPrefsControl)
#include "tst_prefscontrol.moc"
