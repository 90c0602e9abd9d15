// The main window driven as a user would: start-up, reset, toolbar, the form's rules and their alerts.
#include "AlertRecorder.h"
#include "TestSettings.h"
#include "app/KestraneCTRL.h"
#include "app/MainToolbarItems.h"
#include "formats/SourceKinds.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"
#include "search/SpotlightSearch.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

namespace {

// Looks a widget up by object name anywhere under the main window and casts it to T, so a name
// that exists with another widget type also counts as missing. qFatal ends the whole test run,
// which stops a renamed or retyped widget from turning into a null dereference later in a test.
template <typename T> T* field(KestraneCTRL& controller, const char* name) {
    auto* widget = controller.mainWindow()->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no field %s in the main window", name);
    return widget;
}

// setCurrentIndex alone never emits activated, which in Qt is the signal for a user's own choice;
// emitting it by hand runs whatever reacts to a pick. It does so even when the index was already
// current, where setCurrentIndex emits nothing.
void choose(QComboBox* popUp, int index) {
    popUp->setCurrentIndex(index);
    emit popUp->activated(index);
}

// Keeps the titles in pop-up order, so a comparison with a QStringList checks order and count as
// well as the names.
QStringList items(QComboBox* popUp) {
    QStringList titles;
    for (int i = 0; i < popUp->count(); ++i)
        titles << popUp->itemText(i);
    return titles;
}

} // namespace

// QtTest runs initTestCase once, then init before every test function and before each row a _data
// function adds. Each test builds its own KestraneCTRL and calls awakeFromNib before reaching any
// widget.
class TestMainWindow final : public QObject {
    Q_OBJECT

private slots:
    // Runs before any test touches Defaults. Installing the English texts makes the literal labels
    // compared below, such as "All files (*)", equal to Strings::text.
    void initTestCase();
    // Empties the stored defaults before every test and row, so values one test writes cannot leak
    // into the next.
    void init();

    void firstStartDefaults_data();
    void firstStartDefaults();
    void observersInOrder();
    void noSourceStateAtStart();
    void reinitAll_data();
    void reinitAll();
    void busyIndicator();
    void toolbarWithoutSource();
    void findMoviesInTheUsersLanguage_data();
    void findMoviesInTheUsersLanguage();
    void customisedToolbarSurvivesRestart();
    void defaultsShownBothWays();
    void audioCodecListFollowsTheOutput();
    void videoCodecsFollowTheContainer_data();
    void videoCodecsFollowTheContainer();
    void passesAndQualityFollowTheCodec_data();
    void passesAndQualityFollowTheCodec();
    void audioCodecChoiceDoesNotRebuild();
    void compatibilityExplanation_data();
    void compatibilityExplanation();
    void audioRefusedWithoutSource();
    void calcDimFromWidthAndRatio_data();
    void calcDimFromWidthAndRatio();
    void cropQuestion_data();
    void cropQuestion();
    void sameSourceWithoutSource();
    void bitrateNotComputedWhenTyped();
    void cancelledOpenPanel();
    void openPanelStartsInTheLastFolder();
    void cropEndedNotification();
    void searchControllerKeptBetweenCommands();
};

// The search is started once from the menu and once from the toolbar. Comparing the whole child
// list against the first one checks both the count and the very same object. Each wait of up to 30
// seconds lets the search finish before the next command and before the controller is destroyed.
void TestMainWindow::searchControllerKeptBetweenCommands() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    controller.spotlightFromMenu();
    const auto first = controller.findChildren<SpotlightSearch*>();
    QCOMPARE(first.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!first.first()->isSearching(), 30000);
    controller.toolbar()->actionForIdentifier(MainToolbarItems::kSpotlight)->trigger();
    QCOMPARE(controller.findChildren<SpotlightSearch*>(), first);
    QTRY_VERIFY_WITH_TIMEOUT(!first.first()->isSearching(), 30000);
}

void TestMainWindow::initTestCase() {
    TestSettings::isolate();
    Strings::install(*QCoreApplication::instance(), QStringLiteral("en"));
}

void TestMainWindow::init() {
    TestSettings::clearDefaults();
}

// An invalid QVariant in a stored column means the key is not written before start-up; in an
// expected column it means the key must still be absent afterwards. The rows show that both
// defaults are written, as true, only when neither is stored; storing either one leaves the other
// unset.
void TestMainWindow::firstStartDefaults_data() {
    QTest::addColumn<QVariant>("storedWithAudio");
    QTest::addColumn<QVariant>("storedByTaille");
    QTest::addColumn<QVariant>("withAudio");
    QTest::addColumn<QVariant>("byTaille");
    QTest::newRow("first start") << QVariant() << QVariant() << QVariant(true) << QVariant(true);
    QTest::newRow("withAudio stored false") << QVariant(false) << QVariant() << QVariant(false) << QVariant();
    QTest::newRow("byTaille stored false") << QVariant() << QVariant(false) << QVariant() << QVariant(false);
}

// has() is compared with isValid(), so an invalid expectation asserts the key stays absent rather
// than being skipped.
void TestMainWindow::firstStartDefaults() {
    QFETCH(QVariant, storedWithAudio);
    QFETCH(QVariant, storedByTaille);
    QFETCH(QVariant, withAudio);
    QFETCH(QVariant, byTaille);
    // The values are stored before the controller exists, because they are meant to be read during
    // awakeFromNib.
    Defaults& defaults = Defaults::shared();
    if (storedWithAudio.isValid())
        defaults.setValue(QStringLiteral("withAudio"), storedWithAudio);
    if (storedByTaille.isValid())
        defaults.setValue(QStringLiteral("byTaille"), storedByTaille);
    KestraneCTRL controller;
    controller.awakeFromNib();
    QCOMPARE(defaults.has(QStringLiteral("withAudio")), withAudio.isValid());
    QCOMPARE(defaults.has(QStringLiteral("byTaille")), byTaille.isValid());
    if (withAudio.isValid())
        QCOMPARE(defaults.boolValue(QStringLiteral("withAudio")), withAudio.toBool());
    if (byTaille.isValid())
        QCOMPARE(defaults.boolValue(QStringLiteral("byTaille")), byTaille.toBool());
}

// A QStringList comparison is order-sensitive, so the order in which the controller subscribes to
// these names is part of what is checked.
void TestMainWindow::observersInOrder() {
    KestraneCTRL controller;
    controller.awakeFromNib();
    QCOMPARE(NotificationCenter::shared().namesObservedBy(&controller),
             (QStringList{"newFileOpen", "cropEnded", "openSpotFile", "previewThisFile", "autonomeEnd"}));
}

// With no source, every information label shows "--", the spinner stays hidden and the audio
// pop-up offers one codec.
void TestMainWindow::noSourceStateAtStart() {
    KestraneCTRL controller;
    controller.awakeFromNib();
    QVERIFY(controller.mainWindow()->isVisible());
    QCOMPARE(field<QLabel>(controller, "dureeField")->text(), QStringLiteral("--"));
    QVERIFY(controller.loadedSourcePath().isEmpty());
    QVERIFY(!field<QProgressBar>(controller, "analyseSpin")->isVisible());
    QCOMPARE(items(field<QComboBox>(controller, "acodec")), QStringList{"MP3"});
    QCOMPARE(field<QToolButton>(controller, "qtCompatibility")->property("imageName").toString(),
             QStringLiteral("qtif"));
}

void TestMainWindow::reinitAll_data() {
    QTest::addColumn<bool>("withCrop");
    QTest::newRow("no crop controller") << false;
    QTest::newRow("with a crop controller") << true;
}

// The form is dirtied first: a codec label with a red style and a name tooltip, a width typed by
// the user, audio turned off and, in one row, a crop controller attached with its button
// relabelled. reinitAll then runs twice, so a second reset on an already clean form must give the
// same state.
void TestMainWindow::reinitAll() {
    QFETCH(bool, withCrop);
    KestraneCTRL controller;
    controller.awakeFromNib();
    auto* codec = field<QLabel>(controller, "codecField");
    codec->setText(QStringLiteral("Sorenson Video 3"));
    codec->setStyleSheet(QStringLiteral("color: red"));
    field<QLabel>(controller, "nameField")->setToolTip(QStringLiteral("a long movie name.mov"));
    field<QLineEdit>(controller, "dimWidth")->setText(QStringLiteral("320"));
    // Turned off here so the loop can check that the reset restores audio to true.
    Defaults::shared().setBool(QStringLiteral("withAudio"), false);
    QPointer<CropCTRL> crop;
    if (withCrop) {
        crop = new CropCTRL;
        controller.setCropController(crop);
        field<QPushButton>(controller, "cropBTN")->setText(Strings::text("KestraneCTRL15"));
    }
    // The same checks run after each round; the width typed at the top must still be there after
    // both.
    for (int round = 0; round < 2; ++round) {
        controller.reinitAll();
        for (const char* name :
             {"dureeField", "dimensionsField", "nameField", "framerateField", "codecField", "bitrateField"})
            QCOMPARE(field<QLabel>(controller, name)->text(), QStringLiteral("--"));
        QVERIFY(codec->styleSheet().isEmpty());
        QVERIFY(field<QLabel>(controller, "nameField")->toolTip().isEmpty());
        QCOMPARE(field<QPushButton>(controller, "cropBTN")->text(), Strings::text("KestraneCTRL14"));
        QVERIFY(!controller.hasCropController());
        QVERIFY(Defaults::shared().boolValue(QStringLiteral("withAudio")));
        QVERIFY(controller.loadedSourcePath().isEmpty());
        // Output settings are the user's and survive the reset.
        QCOMPARE(field<QLineEdit>(controller, "dimWidth")->text(), QStringLiteral("320"));
    }
    // The QPointer turns null once the CropCTRL is deleted. QTRY_VERIFY spins the event loop, so
    // the check also passes when the release happens through a deferred delete.
    QTRY_VERIFY(crop.isNull());
}

// Two starts followed by a single end leave the spinner hidden, so the calls are not counted or
// nested. A maximum of 0 puts the QProgressBar in its busy mode, and a positive maximum takes it
// out again.
void TestMainWindow::busyIndicator() {
    KestraneCTRL controller;
    controller.awakeFromNib();
    auto* spin = field<QProgressBar>(controller, "analyseSpin");
    controller.debutAnalyse();
    controller.debutAnalyse();
    QVERIFY(spin->isVisible());
    QCOMPARE(spin->maximum(), 0); // busy
    controller.finAnalyse();
    QVERIFY(!spin->isVisible());
    QVERIFY(spin->maximum() > 0);
}

// With no source, only open and search are enabled. The labels of open and close are compared with
// their text keys.
void TestMainWindow::toolbarWithoutSource() {
    KestraneCTRL controller;
    controller.awakeFromNib();
    CustomToolbar* toolbar = controller.toolbar();
    QCOMPARE(toolbar->itemIdentifiers(), MainToolbarItems::defaults());
    QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QVERIFY(toolbar->actionForIdentifier(MainToolbarItems::kOpen)->isEnabled());
    QVERIFY(toolbar->actionForIdentifier(MainToolbarItems::kSpotlight)->isEnabled());
    QVERIFY(!toolbar->actionForIdentifier(MainToolbarItems::kClose)->isEnabled());
    QVERIFY(!toolbar->actionForIdentifier(MainToolbarItems::kPreview)->isEnabled());
    QCOMPARE(toolbar->actionForIdentifier(MainToolbarItems::kOpen)->text(), Strings::text("KestraneCTRL21"));
    QCOMPARE(toolbar->actionForIdentifier(MainToolbarItems::kClose)->text(), Strings::text("KestraneCTRL20"));
    // The close command with no source only resets the form again.
    toolbar->actionForIdentifier(MainToolbarItems::kClose)->trigger();
    QVERIFY(controller.loadedSourcePath().isEmpty());
}

void TestMainWindow::findMoviesInTheUsersLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("label");
    QTest::newRow("English") << "en"
                             << "Find Movies";
    QTest::newRow("French") << "fr"
                            << "Rechercher des films";
}

// useTexts finds the installed translators as children of the application object, removes and
// deletes each one, then installs the texts for the given language. Text and tooltip are copied
// while the chosen language is active.
void TestMainWindow::findMoviesInTheUsersLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, label);
    const auto useTexts = [](const QString& name) {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QVERIFY(Strings::install(*QCoreApplication::instance(), name));
    };
    useTexts(language);
    KestraneCTRL controller;
    controller.awakeFromNib();
    QAction* find = controller.toolbar()->actionForIdentifier(MainToolbarItems::kSpotlight);
    const QString text = find->text();
    const QString toolTip = find->toolTip();
    // Every action of the window, toolbar or menu, adds its text and its tooltip to the words
    // checked below.
    QStringList shown;
    for (const QAction* action : controller.mainWindow()->findChildren<QAction*>())
        shown << action->text() << action->toolTip();
    // English is put back before any QCOMPARE. A failing compare returns from the test at once,
    // and would otherwise leave French installed for every later test.
    useTexts(QStringLiteral("en"));

    QCOMPARE(text, label);
    QCOMPARE(toolTip, label);
    // Words of another desktop mean nothing here.
    for (const QString& words : shown)
        QVERIFY2(!words.contains(QLatin1String("Spotlight")) && !words.contains(QLatin1String("Finder")),
                 qPrintable(words));
}

// The first controller lives only in the inner scope and is gone before the second is built. The
// chosen order must therefore be kept somewhere outside the controller's lifetime.
void TestMainWindow::customisedToolbarSurvivesRestart() {
    const QStringList chosen{MainToolbarItems::kClose, MainToolbarItems::kOpen};
    {
        KestraneCTRL controller;
        controller.awakeFromNib();
        controller.toolbar()->setItemIdentifiers(chosen);
        QCOMPARE(controller.toolbar()->actions().size(), 2);
    }
    KestraneCTRL restarted;
    restarted.awakeFromNib();
    QCOMPARE(restarted.toolbar()->itemIdentifiers(), chosen);
    // Preview was left out of the chosen items, so it gets no action at all. Close is present but
    // disabled, because the restarted window has no source.
    QVERIFY(restarted.toolbar()->actionForIdentifier(MainToolbarItems::kPreview) == nullptr);
    QVERIFY(!restarted.toolbar()->actionForIdentifier(MainToolbarItems::kClose)->isEnabled());
}

// Both directions are tested. Writing byTaille or withAudio into Defaults updates the radio
// buttons and the checkbox, and clicking the size button writes byTaille back as true.
void TestMainWindow::defaultsShownBothWays() {
    KestraneCTRL controller;
    controller.awakeFromNib();
    auto* audio = field<QCheckBox>(controller, "withAudioCheck");
    auto* bySize = field<QRadioButton>(controller, "sizeCheck");
    auto* byRate = field<QRadioButton>(controller, "bitrateCheck");
    QVERIFY(audio->isChecked());
    QVERIFY(bySize->isChecked());

    Defaults::shared().setBool(QStringLiteral("byTaille"), false);
    QVERIFY(byRate->isChecked());
    QVERIFY(!bySize->isChecked());
    bySize->click();
    QVERIFY(Defaults::shared().boolValue(QStringLiteral("byTaille")));

    Defaults::shared().setBool(QStringLiteral("withAudio"), false);
    QVERIFY(!audio->isChecked());
}

// Container indexes are 0 AVI, 1 MP4, 2 MKV and 3 WebM; video codec indexes are 0 MPEG-4 and 2
// H.264. AVI offers MP3 alone, while MP4 and MKV offer all three audio codecs.
void TestMainWindow::audioCodecListFollowsTheOutput() {
    KestraneCTRL controller;
    controller.awakeFromNib();
    auto* videoCodec = field<QComboBox>(controller, "codecVideo");
    auto* container = field<QComboBox>(controller, "typeFile");
    auto* audioCodec = field<QComboBox>(controller, "acodec");
    auto* image = field<QToolButton>(controller, "qtCompatibility");
    const QStringList all{"MP3", "AAC", "Opus"};

    QCOMPARE(items(container), (QStringList{"AVI", "MP4", "MKV", "WebM"}));
    QCOMPARE(items(videoCodec), (QStringList{"MPEG-4", "XviD", "H.264", "H.265", "AV1", "VP9"}));
    QCOMPARE(items(audioCodec), QStringList{"MP3"});
    choose(container, 1);
    QCOMPARE(items(audioCodec), all);
    QCOMPARE(image->property("imageName").toString(), QStringLiteral("qtno"));
    choose(videoCodec, 2);
    choose(audioCodec, 1);
    QCOMPARE(image->property("imageName").toString(), QStringLiteral("qtyes"));
    // The chosen sound survives a change of codec or container that still takes it, and falls back where
    // the container offers one sound alone.
    choose(videoCodec, 0);
    QCOMPARE(audioCodec->currentText(), QStringLiteral("AAC"));
    choose(container, 0);
    QCOMPARE(items(audioCodec), QStringList{"MP3"});
    QCOMPARE(image->property("imageName").toString(), QStringLiteral("qtif"));
    choose(container, 2);
    QCOMPARE(items(audioCodec), all);
    QCOMPARE(audioCodec->currentText(), QStringLiteral("MP3"));
    // Opus is chosen in MKV, and WebM offers Opus alone. Returning to MKV keeps Opus, because WebM
    // never replaced it.
    choose(audioCodec, 2);
    choose(container, 3);
    QCOMPARE(items(audioCodec), QStringList{"Opus"});
    QCOMPARE(image->property("imageName").toString(), QStringLiteral("qtno"));
    choose(container, 2);
    QCOMPARE(audioCodec->currentText(), QStringLiteral("Opus"));

    // MP4 with H.264 and MP3 gives "qtno". Once audio is off, the same settings give "qtyes", so
    // the audio codec stops counting. The refresh is asked for explicitly with a null sender.
    choose(container, 1);
    choose(videoCodec, 2);
    choose(audioCodec, 0);
    QCOMPARE(image->property("imageName").toString(), QStringLiteral("qtno"));
    Defaults::shared().setBool(QStringLiteral("withAudio"), false);
    controller.updateCompatibilty(nullptr);
    QCOMPARE(image->property("imageName").toString(), QStringLiteral("qtyes"));
}

// The offered list follows the video pop-up's order, as the column comment gives it. In every row
// the codec chosen afterwards is the first one the new container offers: 0 for AVI and MP4, 4 for
// WebM.
void TestMainWindow::videoCodecsFollowTheContainer_data() {
    QTest::addColumn<int>("chosenCodec");
    QTest::addColumn<int>("container");
    QTest::addColumn<QList<bool>>("offered"); // MPEG-4, XviD, H.264, H.265, AV1, VP9
    QTest::addColumn<int>("codecAfter");
    QTest::newRow("AVI keeps H.264") << 2 << 0 << QList<bool>{true, true, true, false, false, false} << 2;
    QTest::newRow("AVI leaves H.265 for MPEG-4")
        << 3 << 0 << QList<bool>{true, true, true, false, false, false} << 0;
    QTest::newRow("MP4 leaves VP9 for MPEG-4")
        << 5 << 1 << QList<bool>{true, true, true, true, true, false} << 0;
    QTest::newRow("MKV takes all") << 5 << 2 << QList<bool>{true, true, true, true, true, true} << 5;
    QTest::newRow("WebM leaves H.264 for AV1")
        << 2 << 3 << QList<bool>{false, false, false, false, true, true} << 4;
}

// MKV is selected first because it takes every codec, so any chosenCodec can be picked before
// switching to the container under test.
void TestMainWindow::videoCodecsFollowTheContainer() {
    QFETCH(int, chosenCodec);
    QFETCH(int, container);
    QFETCH(QList<bool>, offered);
    KestraneCTRL controller;
    controller.awakeFromNib();
    auto* videoCodec = field<QComboBox>(controller, "codecVideo");
    auto* typeFile = field<QComboBox>(controller, "typeFile");
    choose(typeFile, 2);
    choose(videoCodec, chosenCodec);
    choose(typeFile, container);
    QTEST(videoCodec->currentIndex(), "codecAfter");
    // Codecs are greyed out by disabling the items of the combo's QStandardItemModel, so the cast
    // must succeed.
    const auto* model = qobject_cast<QStandardItemModel*>(videoCodec->model());
    QVERIFY(model);
    for (int item = 0; item < offered.size(); ++item) {
        QCOMPARE(model->item(item)->isEnabled(), offered.at(item));
        // A codec the container cannot hold says so where the pointer rests on it.
        const QString tip = videoCodec->itemData(item, Qt::ToolTipRole).toString();
        QCOMPARE(tip.contains(QStringLiteral("cannot hold")), !offered.at(item));
    }
}

// Each row puts the codec in a container that holds it: AVI for MPEG-4 and XviD, MKV for H.264,
// H.265 and AV1, and WebM for VP9. qualityDefault is unused where quality is not offered, because
// the test returns early.
void TestMainWindow::passesAndQualityFollowTheCodec_data() {
    QTest::addColumn<int>("container");
    QTest::addColumn<int>("codec");
    QTest::addColumn<bool>("qualityOffered");
    QTest::addColumn<int>("qualityDefault");
    QTest::addColumn<bool>("twoPassesOffered");
    QTest::newRow("MPEG-4") << 0 << 0 << false << 0 << true;
    QTest::newRow("XviD") << 0 << 1 << false << 0 << true;
    QTest::newRow("H.264") << 2 << 2 << true << 23 << true;
    QTest::newRow("H.265") << 2 << 3 << true << 28 << true;
    QTest::newRow("AV1") << 2 << 4 << true << 35 << false;
    QTest::newRow("VP9") << 3 << 5 << true << 31 << true;
}

// Two passes (index 1) are chosen before the codec. This shows whether picking a codec that lacks
// two passes sends the pop-up back to one pass and sets a tooltip explaining why.
void TestMainWindow::passesAndQualityFollowTheCodec() {
    QFETCH(int, container);
    QFETCH(int, codec);
    QFETCH(bool, qualityOffered);
    QFETCH(int, qualityDefault);
    QFETCH(bool, twoPassesOffered);
    KestraneCTRL controller;
    controller.awakeFromNib();
    auto* typeFile = field<QComboBox>(controller, "typeFile");
    auto* videoCodec = field<QComboBox>(controller, "codecVideo");
    auto* passes = field<QComboBox>(controller, "nbPass");
    auto* quality = field<QRadioButton>(controller, "qualityCheck");
    auto* qualityNumber = field<QSpinBox>(controller, "qualityField");
    const auto* passItems = qobject_cast<QStandardItemModel*>(passes->model());
    QVERIFY(passItems);

    choose(typeFile, container);
    choose(passes, 1);
    choose(videoCodec, codec);
    QCOMPARE(quality->isEnabled(), qualityOffered);
    QCOMPARE(passItems->item(1)->isEnabled(), twoPassesOffered);
    QCOMPARE(passes->currentIndex(), twoPassesOffered ? 1 : 0);
    QCOMPARE(passes->toolTip().isEmpty(), twoPassesOffered);
    if (!qualityOffered)
        return;
    QCOMPARE(qualityNumber->value(), qualityDefault);
    QVERIFY(qualityNumber->toolTip().contains(QString::number(qualityDefault)) ||
            qualityNumber->toolTip().contains(QStringLiteral("best")));

    // Constant quality runs one pass, and gives the bitrate fields up while chosen.
    quality->click();
    QVERIFY(Defaults::shared().boolValue(QStringLiteral("byQuality")));
    QVERIFY(qualityNumber->isEnabled());
    QVERIFY(!field<QLineEdit>(controller, "bitrateVideoField")->isEnabled());
    QVERIFY(!field<QLineEdit>(controller, "sizeField")->isEnabled());
    QVERIFY(!passItems->item(1)->isEnabled());
    QCOMPARE(passes->currentIndex(), 0);
    // A codec without constant quality puts the choice back on the bitrate the user had.
    choose(typeFile, 2);
    choose(videoCodec, 0);
    QVERIFY(!Defaults::shared().boolValue(QStringLiteral("byQuality")));
    QVERIFY(field<QRadioButton>(controller, "sizeCheck")->isChecked());
    QVERIFY(passItems->item(1)->isEnabled());
}

// A marker item is added that a rebuild of the audio list would drop. With the audio pop-up as
// sender it stays, so there are 2 items; with a null sender the list is rebuilt to AVI's single
// codec.
void TestMainWindow::audioCodecChoiceDoesNotRebuild() {
    KestraneCTRL controller;
    controller.awakeFromNib();
    auto* audioCodec = field<QComboBox>(controller, "acodec");
    // Items that a rebuild would drop stay when the audio pop-up itself is the sender.
    audioCodec->addItem(QStringLiteral("marker"));
    controller.updateCompatibilty(audioCodec);
    QCOMPARE(audioCodec->count(), 2);
    controller.updateCompatibilty(nullptr);
    QCOMPARE(audioCodec->count(), 1);
}

void TestMainWindow::compatibilityExplanation_data() {
    QTest::addColumn<int>("videoCodec");
    QTest::addColumn<int>("container");
    QTest::addColumn<QString>("messageKey");
    QTest::newRow("AVI MPEG-4") << 0 << 0 << "KestraneCTRL26";
    QTest::newRow("AVI H.264") << 2 << 0 << "KestraneCTRL28";
}

// Clicking the compatibility image shows exactly one alert with the message for that codec and
// container and an "OK" button. It changes nothing in the form, as the unchanged width shows.
void TestMainWindow::compatibilityExplanation() {
    QFETCH(int, videoCodec);
    QFETCH(int, container);
    QFETCH(QString, messageKey);
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    choose(field<QComboBox>(controller, "codecVideo"), videoCodec);
    choose(field<QComboBox>(controller, "typeFile"), container);
    const QString width = field<QLineEdit>(controller, "dimWidth")->text();
    field<QToolButton>(controller, "qtCompatibility")->click();
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text(messageKey.toLatin1().constData()));
    QCOMPARE(alerts.shown.first().defaultButton, QStringLiteral("OK"));
    QCOMPARE(field<QLineEdit>(controller, "dimWidth")->text(), width);
}

// Audio starts checked, the first-start default. The first click turns it off with no alert. The
// second click tries to turn it on with no source: one critical alert, one extra beep, and then
// the default and the checkbox go back to off.
void TestMainWindow::audioRefusedWithoutSource() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    auto* audio = field<QCheckBox>(controller, "withAudioCheck");
    audio->click(); // off: no alert
    QVERIFY(alerts.shown.isEmpty());
    const int beeps = Alerts::beepCount();
    audio->click(); // on, but nothing has sound
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL22"));
    QVERIFY(alerts.shown.first().critical);
    QCOMPARE(Alerts::beepCount(), beeps + 1);
    QTRY_VERIFY(!Defaults::shared().boolValue(QStringLiteral("withAudio")));
    QVERIFY(!audio->isChecked());
}

// The expected heights match width times the ratio, rounded down to a multiple of 16. For example,
// 720·3/4 = 540 gives 528, 720·9/16 = 405 gives 400, and 650·3/4 = 487.5 gives 480; 650 itself is
// kept as the width.
void TestMainWindow::calcDimFromWidthAndRatio_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QString>("height");
    QTest::newRow("720 4:3") << "720" << 0 << "528";
    QTest::newRow("720 16:9") << "720" << 1 << "400";
    QTest::newRow("width not a multiple of 16 is kept") << "650" << 0 << "480";
}

void TestMainWindow::calcDimFromWidthAndRatio() {
    QFETCH(QString, width);
    QFETCH(int, ratio);
    QFETCH(QString, height);
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    field<QLineEdit>(controller, "largeur")->setText(width);
    choose(field<QComboBox>(controller, "ratio"), ratio);
    QCOMPARE(field<QLineEdit>(controller, "dimWidth")->text(), width);
    QCOMPARE(field<QLineEdit>(controller, "dimHeight")->text(), height);
    QVERIFY(alerts.shown.isEmpty()); // no crop, no question
}

void TestMainWindow::cropQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::newRow("adapt") << 1 << "608"
                           << "448";
    QTest::newRow("keep") << 0 << "640"
                          << "480";
}

// The AlertRecorder is given the answer in advance. The source is 640×480 with 16 pixels cropped
// on each side, so adapting gives 640−32 = 608 by 480−32 = 448, and keeping leaves 640×480.
void TestMainWindow::cropQuestion() {
    QFETCH(int, answer);
    QFETCH(QString, width);
    QFETCH(QString, height);
    AlertRecorder alerts;
    alerts.answers << answer;
    KestraneCTRL controller;
    controller.awakeFromNib();
    field<QLabel>(controller, "dimensionsField")->setText(QStringLiteral("640 x 480 pixels"));
    auto* crop = new CropCTRL;
    crop->setAmounts({16, 16, 16, 16});
    controller.setCropController(crop);
    field<QLineEdit>(controller, "largeur")->setText(QStringLiteral("640"));
    controller.calcDim();
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL16"));
    QCOMPARE(alerts.shown.first().defaultButton, Strings::text("KestraneCTRL18"));
    QCOMPARE(alerts.shown.first().alternateButton, Strings::text("KestraneCTRL19"));
    // The new size is set while the question is up.
    QCOMPARE(field<QLineEdit>(controller, "dimHeight")->text(), QStringLiteral("480"));
    QTRY_COMPARE(field<QLineEdit>(controller, "dimHeight")->text(), height);
    QCOMPARE(field<QLineEdit>(controller, "dimWidth")->text(), width);
}

// The dimensions label reads 720 × 576, yet with no loaded source the width becomes 640 and no
// alert is raised, so the label text alone is not taken as the source size.
void TestMainWindow::sameSourceWithoutSource() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    field<QLabel>(controller, "dimensionsField")->setText(QStringLiteral("720 x 576 pixels"));
    controller.setCropController(new CropCTRL);
    controller.dimSameSource();
    QCOMPARE(field<QLineEdit>(controller, "dimWidth")->text(), QStringLiteral("640"));
    QVERIFY(alerts.shown.isEmpty());
}

// When sizing by bitrate, a bitrate the user typed is kept when the container changes, though the
// compatibility image still updates.
void TestMainWindow::bitrateNotComputedWhenTyped() {
    KestraneCTRL controller;
    controller.awakeFromNib();
    Defaults::shared().setBool(QStringLiteral("byTaille"), false);
    auto* bitrate = field<QLineEdit>(controller, "bitrateVideoField");
    bitrate->setText(QStringLiteral("1500"));
    choose(field<QComboBox>(controller, "typeFile"), 1);
    QCOMPARE(bitrate->text(), QStringLiteral("1500"));
    // The compatibility image is refreshed all the same.
    QCOMPARE(field<QToolButton>(controller, "qtCompatibility")->property("imageName").toString(),
             QStringLiteral("qtno"));
    // By size with no source loaded: a duration of 0 seconds gives 0, never a crash.
    Defaults::shared().setBool(QStringLiteral("byTaille"), true);
    // Sizing by file size with no source gives a duration of zero, and the expected result is the
    // text "0".
    controller.updateVideoBitrate(nullptr);
    QCOMPARE(bitrate->text(), QStringLiteral("0"));
}

// An empty queued answer stands for a cancelled panel. QTRY waits until the answer is consumed,
// and the short wait lets any work that follows the cancel run before the spinner and the source
// path are checked.
void TestMainWindow::cancelledOpenPanel() {
    AlertRecorder alerts;
    FilePanels::queueTestAnswer(QString());
    KestraneCTRL controller;
    controller.awakeFromNib();
    controller.openFromMenu();
    QTRY_VERIFY(!FilePanels::hasQueuedTestAnswers());
    QTest::qWait(20);
    const QList<FilePanels::PanelSpec> panels = FilePanels::takeShownPanels();
    QCOMPARE(panels.size(), 1);
    // Every kind of movie first, whatever the case of its extension; each kind; and every file last.
    const QStringList filters = panels.first().nameFilters;
    QCOMPARE(filters.value(0), Strings::text("FilePanels1").arg(SourceKinds::namePatterns()));
    for (const char* pattern :
         {"*.mov", "*.MOV", "*.dv", "*.DV", "*.mkv", "*.MKV", "*.m2ts", "*.VOB", "*.3gp"})
        QVERIFY2(filters.value(0).contains(QLatin1String(pattern) + QLatin1Char(' ')) ||
                     filters.value(0).endsWith(QLatin1String(pattern) + QLatin1Char(')')),
                 pattern);
    QVERIFY(filters.contains(QStringLiteral("Matroska (*.mkv *.MKV)")));
    QVERIFY(filters.contains(QStringLiteral("QuickTime (*.mov *.MOV *.qt *.QT)")));
    QCOMPARE(filters.last(), Strings::text("FilePanels2"));
    QCOMPARE(filters.last(), QStringLiteral("All files (*)"));
    QCOMPARE(panels.first().prompt, Strings::text("KestraneCTRL21"));
    QVERIFY(!field<QProgressBar>(controller, "analyseSpin")->isVisible());
    QVERIFY(controller.loadedSourcePath().isEmpty());
}

// The file has a movie extension but holds only text, so opening it is expected to end in one
// alert. Two answers are queued: the file for the first open and a cancel for the second.
void TestMainWindow::openPanelStartsInTheLastFolder() {
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("not a movie.mov"));
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("text");
    file.close();
    AlertRecorder alerts;
    {
        KestraneCTRL controller;
        controller.awakeFromNib();
        FilePanels::queueTestAnswer(chosen);
        FilePanels::queueTestAnswer(QString());
        controller.openFromMenu();
        // The file is refused by the analysis; the folder it came from is remembered all the same.
        QTRY_COMPARE(alerts.shown.size(), 1);
        controller.openFromMenu();
        QTRY_VERIFY(!FilePanels::hasQueuedTestAnswers());
        const QList<FilePanels::PanelSpec> panels = FilePanels::takeShownPanels();
        QCOMPARE(panels.size(), 2);
        // Defaults were cleared in init, so the first panel gets no folder and opens at its own
        // default.
        QCOMPARE(panels.at(0).directory, QString()); // a new user: the panel's own default
        QCOMPARE(panels.at(1).directory, folder.path());
    }
    // The next run too.
    KestraneCTRL controller;
    controller.awakeFromNib();
    FilePanels::queueTestAnswer(QString());
    controller.openFromMenu();
    QTRY_VERIFY(!FilePanels::hasQueuedTestAnswers());
    QCOMPARE(FilePanels::takeShownPanels().first().directory, folder.path());
    // A folder that is gone sends the panel back to its default.
    QVERIFY(folder.remove());
    FilePanels::queueTestAnswer(QString());
    controller.openFromMenu();
    QTRY_VERIFY(!FilePanels::hasQueuedTestAnswers());
    QCOMPARE(FilePanels::takeShownPanels().first().directory, QString());
}

// The source is 720×576 with 8 pixels cropped on each side. A cropEnded notice asking to crop and
// adapt gives 720−16 = 704 by 576−16 = 560 and keeps the crop controller.
void TestMainWindow::cropEndedNotification() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    field<QLabel>(controller, "dimensionsField")->setText(QStringLiteral("720 x 576 pixels"));
    field<QLineEdit>(controller, "dimWidth")->setText(QStringLiteral("720"));
    field<QLineEdit>(controller, "dimHeight")->setText(QStringLiteral("576"));
    auto* crop = new CropCTRL;
    crop->setAmounts({8, 8, 8, 8});
    controller.setCropController(crop);
    // The results are compared right after post returns, so the notice is expected to be handled
    // before post returns.
    NotificationCenter::shared().post(QStringLiteral("cropEnded"), {{"crop", "1"}, {"adapt", "1"}});
    QCOMPARE(field<QPushButton>(controller, "cropBTN")->text(), Strings::text("KestraneCTRL15"));
    QCOMPARE(field<QLineEdit>(controller, "dimWidth")->text(), QStringLiteral("704"));
    QCOMPARE(field<QLineEdit>(controller, "dimHeight")->text(), QStringLiteral("560"));
    QVERIFY(controller.hasCropController());
    // A notice carrying only adapt "0", with no crop key, relabels the button and drops the crop
    // controller.
    NotificationCenter::shared().post(QStringLiteral("cropEnded"), {{"adapt", "0"}});
    QCOMPARE(field<QPushButton>(controller, "cropBTN")->text(), Strings::text("KestraneCTRL14"));
    QVERIFY(!controller.hasCropController());
}

// QTEST_MAIN is used here, where the layers test used QTEST_GUILESS_MAIN: these tests build
// windows and need an application object that supports widgets.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
