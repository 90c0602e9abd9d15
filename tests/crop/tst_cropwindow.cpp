// The crop sheet driven from the main window as a user drives it, on real generated movies: opening it with
// the crop button, moving through the movie, typing crops, the line pop-ups, Apply and Cancel, and the
// crop button removing the crop in effect.
#include "AlertRecorder.h"
#include "CropSheetDriving.h"
#include "MovieFixtures.h"
#include "TestSettings.h"
#include "app/KestraneCTRL.h"
#include "crop/CropCTRL.h"
#include "crop/MovieWrapper.h"
#include "crop/MyView2.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using namespace CropSheetDriving;

// Setting the index alone does not emit activated, which Qt sends only on a user's choice, so the
// signal is emitted by hand to make the sheet react as it would to a pick from the pop-up.
void choose(QComboBox* popUp, int index) {
    popUp->setCurrentIndex(index);
    emit popUp->activated(index);
}

// Reads the pixmap the preview label holds, not what is painted, and converts it to RGB32 so it
// shares one pixel format with frameAt when the two are compared.
QImage shown(QDialog* sheet) {
    return child<QLabel>(sheet, "cropPreview")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// The expected picture, taken straight from the movie at `fraction` of its length, converted to
// the same format that shown uses.
QImage frameAt(const QString& path, float fraction) {
    return giveMeImageAt(path, fraction).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Each test builds its own KestraneCTRL, so no window or crop state passes from one test to the
// next; the movies and the notification observer are set up once for the whole run.
class TestCropWindow final : public QObject {
    Q_OBJECT

private:
    // Holds the generated movies; QTemporaryDir removes the folder and its files when the test
    // object is destroyed.
    QTemporaryDir m_folder;
    QString m_pal;   // 720 x 576
    QString m_small; // 320 x 240
    // Stands for this test in the NotificationCenter registration; every "cropEnded" user info it
    // receives is appended to m_cropEnded, which init empties before each test.
    QObject m_observer;
    QList<UserInfo> m_cropEnded;

    // Builds a two-second movie of the given size with audioRate set to 0. An empty path makes
    // qFatal end the whole run, because every test depends on these files.
    QString movie(const QString& name, int width, int height) {
        MovieFixtures::MovieSpec fixture;
        fixture.fileName = name;
        fixture.width = width;
        fixture.height = height;
        fixture.seconds = 2;
        fixture.audioRate = 0;
        const QString path = MovieFixtures::make(m_folder.path(), fixture);
        if (path.isEmpty())
            qFatal("could not make %s", qPrintable(name));
        return path;
    }

    // The main window with `path` loaded, as the analysis leaves it.
    void load(KestraneCTRL& controller, const QString& path) {
        // awakeFromNib runs before fileAnalysis. A QCOMPARE failure inside this helper only
        // returns from load; the calling test is already marked as failed but keeps running.
        controller.awakeFromNib();
        controller.fileAnalysis(path);
        QCOMPARE(controller.loadedSourcePath(), path);
    }

    // Opens the sheet the way a user does, by clicking the main window's crop button, and returns
    // what visibleSheet finds; callers check the result before using it.
    QDialog* openSheet(KestraneCTRL& controller) {
        QTest::mouseClick(child<QPushButton>(controller.mainWindow(), "cropBTN"), Qt::LeftButton);
        return visibleSheet(controller);
    }

    QString button(KestraneCTRL& controller) {
        return child<QPushButton>(controller.mainWindow(), "cropBTN")->text();
    }
    // The output size as "width x height" from the two main-window fields, for example "720x576"
    // for the PAL movie before any crop.
    QString output(KestraneCTRL& controller) {
        return child<QLineEdit>(controller.mainWindow(), "dimWidth")->text() + QLatin1Char('x') +
               child<QLineEdit>(controller.mainWindow(), "dimHeight")->text();
    }

private slots:
    void initTestCase();
    void init();

    void sheetLayout_data();
    void sheetLayout();
    void apply_data();
    void apply();
    void cancelAfterEditing_data();
    void cancelAfterEditing();
    void buttonRemovesTheCrop();
    void buttonWithoutSource();
    void sliderMovesThroughTheMovie();
    void sliderFailureKeepsThePicture();
    void linePopUps();
    void fieldsDriveTheOverlay();
    void noPictureNoSheet();
    void sizeTextWithoutNumbers();
};

// Settings are isolated and English strings installed before anything is built. The first movie's
// name mixes spaces, a shell variable, backquotes, quotes and an accented letter, so every test
// that loads it runs the path through that handling.
void TestCropWindow::initTestCase() {
    TestSettings::isolate();
    Strings::install(*QCoreApplication::instance(), QStringLiteral("en"));
    QVERIFY(m_folder.isValid());
    m_pal = movie(QStringLiteral("Crop me, $HOME `x` 'q' été.mov"), 720, 576);
    m_small = movie(QStringLiteral("small.mov"), 320, 240);
    NotificationCenter::shared().addObserver(&m_observer, QStringLiteral("cropEnded"),
                                             [this](const UserInfo& info) { m_cropEnded.append(info); });
}

// Stored defaults are cleared so choices saved by one test, such as the line pop-ups in
// linePopUps, cannot change how the next sheet opens.
void TestCropWindow::init() {
    TestSettings::clearDefaults();
    m_cropEnded.clear();
}

// For the PAL row the panel width 760 is the picture's 720 plus the 20-pixel margin on each side,
// which the picture's x of 20 and the slider's width of panel width minus 40 both reflect.
void TestCropWindow::sheetLayout_data() {
    QTest::addColumn<bool>("pal");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<int>("groupX");
    QTest::newRow("320 x 240") << false << QSize(480, 424) << QRect(20, 39, 320, 240) << 20;
    QTest::newRow("720 x 576") << true << QSize(760, 760) << QRect(20, 39, 720, 576) << 300;
}

void TestCropWindow::sheetLayout() {
    QFETCH(bool, pal);
    QFETCH(QSize, panel);
    QFETCH(QRect, picture);
    QFETCH(int, groupX);
    const QString path = pal ? m_pal : m_small;
    AlertRecorder alerts;
    KestraneCTRL controller;
    load(controller, path);
    QDialog* sheet = openSheet(controller);
    QVERIFY(sheet);
    QVERIFY(controller.hasCropController());
    // The sheet is window-modal and parented to the main window; while it is open the crop button
    // keeps the "KestraneCTRL14" text, because no crop is in effect yet.
    QCOMPARE(sheet->parentWidget(), controller.mainWindow());
    QCOMPARE(sheet->windowModality(), Qt::WindowModal);
    QCOMPARE(button(controller), Strings::text("KestraneCTRL14"));

    QWidget* content = child<QWidget>(sheet, "cropContent");
    QCOMPARE(content->size(), panel);
    QCOMPARE(child<QLabel>(sheet, "cropPreview")->geometry(), picture);
    QCOMPARE(child<MyView2>(sheet, "cropView")->geometry(), picture);
    QWidget* group = child<QWidget>(sheet, "cropSet");
    QCOMPARE(group->x(), groupX);
    // The control group keeps its place above the lower edge, below the picture.
    QCOMPARE(panel.height() - (group->y() + group->height()), 8);
    QVERIFY(group->y() > picture.bottom());
    QVERIFY(group->x() + group->width() <= panel.width() - 20);
    // The slider spans the window under the picture.
    const QRect slider = child<QSlider>(sheet, "cropSlide")->geometry();
    QCOMPARE(slider.x(), 20);
    QCOMPARE(slider.width(), panel.width() - 40);
    QVERIFY(slider.y() > picture.bottom() && slider.bottom() < group->y());
    // The window fits the screen; a picture larger than it scrolls.
    const QSize screen = controller.mainWindow()->screen()->availableGeometry().size();
    QVERIFY(sheet->width() <= screen.width() && sheet->height() <= screen.height());
    // The sheet must fit the available screen in any case; its exact size is asserted only when
    // the panel fits with 16 pixels of width and 64 of height to spare, otherwise the picture
    // scrolls.
    if (panel.width() <= screen.width() - 16 && panel.height() <= screen.height() - 64)
        QCOMPARE(sheet->size(), panel);

    // The picture at 5 % of the movie, at its real size, pixel for pixel; the slider at its start.
    const QImage expected = frameAt(path, 0.05f);
    QCOMPARE(expected.size(), picture.size());
    QCOMPARE(shown(sheet), expected);
    QCOMPARE(child<QLabel>(sheet, "cropPreview")->grab().toImage().convertToFormat(QImage::Format_RGB32),
             expected);
    QCOMPARE(child<QSlider>(sheet, "cropSlide")->value(), 0);
    QVERIFY(m_cropEnded.isEmpty());

    // Screenshots are taken only when the environment variable is set; the typed crops make the
    // overlay lines show in them, and nothing here is asserted.
    if (qEnvironmentVariableIsSet("KESTRANE_SCREENSHOT_DIR")) {
        type(child<QLineEdit>(sheet, "cropTop"), QStringLiteral("10"));
        type(child<QLineEdit>(sheet, "cropBottom"), QStringLiteral("20"));
        type(child<QLineEdit>(sheet, "cropLeft"), QStringLiteral("40"));
        type(child<QLineEdit>(sheet, "cropRight"), QStringLiteral("30"));
        QTest::qWait(500);
        controller.mainWindow()->screen()->grabWindow(0).save(
            QDir(qEnvironmentVariable("KESTRANE_SCREENSHOT_DIR"))
                .filePath(QStringLiteral("crop-%1.png").arg(QTest::currentDataTag())));
        sheet->grab().save(QDir(qEnvironmentVariable("KESTRANE_SCREENSHOT_DIR"))
                               .filePath(QStringLiteral("crop-sheet-%1.png").arg(QTest::currentDataTag())));
    }
}

// "evened" is what the fields show after Apply: odd values go up to the next even number (7 to 8,
// 3 to 4) and -4 stays. As the last row's name says, values that add up to 0, here 4 and -4, give
// no "crop" entry.
void TestCropWindow::apply_data() {
    QTest::addColumn<QStringList>("typed"); // top, bottom, left, right
    QTest::addColumn<bool>("adapt");
    QTest::addColumn<QStringList>("evened");
    QTest::addColumn<bool>("crop");
    QTest::addColumn<QString>("size");
    QTest::newRow("7 0 3 0, adapt") << QStringList{"7", "0", "3", "0"} << true
                                    << QStringList{"8", "0", "4", "0"} << true << "704x560";
    QTest::newRow("7 0 3 0, keep the size")
        << QStringList{"7", "0", "3", "0"} << false << QStringList{"8", "0", "4", "0"} << true << "720x576";
    QTest::newRow("8 on every edge, adapt")
        << QStringList{"8", "8", "8", "8"} << true << QStringList{"8", "8", "8", "8"} << true << "704x560";
    QTest::newRow("all 0") << QStringList{"0", "0", "0", "0"} << true << QStringList{"0", "0", "0", "0"}
                           << false << "720x576";
    QTest::newRow("3 and -4 add up to 0")
        << QStringList{"3", "-4", "0", "0"} << true << QStringList{"4", "-4", "0", "0"} << false << "720x576";
}

// The adapt box starts unchecked, so a single click sets it; the QCOMPARE after it confirms the
// click landed before Apply is pressed.
void TestCropWindow::apply() {
    QFETCH(QStringList, typed);
    QFETCH(bool, adapt);
    QFETCH(QStringList, evened);
    QFETCH(bool, crop);
    QFETCH(QString, size);
    AlertRecorder alerts;
    KestraneCTRL controller;
    load(controller, m_pal);
    QCOMPARE(output(controller), QStringLiteral("720x576"));
    QDialog* sheet = openSheet(controller);
    QVERIFY(sheet);
    const char* names[] = {"cropTop", "cropBottom", "cropLeft", "cropRight"};
    for (int i = 0; i < 4; ++i)
        type(child<QLineEdit>(sheet, names[i]), typed[i]);
    if (adapt)
        QTest::mouseClick(child<QCheckBox>(sheet, "cropAdapt"), Qt::LeftButton);
    QCOMPARE(child<QCheckBox>(sheet, "cropAdapt")->isChecked(), adapt);
    QTest::mouseClick(child<QPushButton>(sheet, "applyButton"), Qt::LeftButton);

    QVERIFY(!sheet->isVisible());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(child<QLineEdit>(sheet, names[i])->text(), evened[i]);
    // Apply posts exactly one notification, whose user info always has "adapt" and has "crop" set
    // to "1" only when a crop is in effect.
    QCOMPARE(m_cropEnded.size(), 1);
    UserInfo expected{{"adapt", adapt ? "1" : "0"}};
    if (crop)
        expected.insert(QStringLiteral("crop"), QStringLiteral("1"));
    QCOMPARE(m_cropEnded.first(), expected);
    QCOMPARE(output(controller), size);
    QCOMPARE(button(controller), Strings::text(crop ? "KestraneCTRL15" : "KestraneCTRL14"));
    if (crop) {
        // The crop in effect lives on with its hidden window.
        QTest::qWait(20);
        QVERIFY(controller.hasCropController());
        QVERIFY(!visibleSheet(controller));
    } else {
        QVERIFY(!controller.hasCropController());
        // QTRY_VERIFY polls because the dialog's removal can happen only once the event loop runs.
        QTRY_VERIFY(controller.mainWindow()->findChildren<QDialog*>(QStringLiteral("CropWin")).isEmpty());
    }
    QVERIFY(alerts.shown.isEmpty());
}

void TestCropWindow::cancelAfterEditing_data() {
    QTest::addColumn<bool>("escape");
    // Both rows cancel the sheet; Escape reaches it through QDialog's standard reject on that key.
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape key") << true;
}

void TestCropWindow::cancelAfterEditing() {
    QFETCH(bool, escape);
    AlertRecorder alerts;
    KestraneCTRL controller;
    load(controller, m_pal);
    QDialog* sheet = openSheet(controller);
    QVERIFY(sheet);
    type(child<QLineEdit>(sheet, "cropTop"), QStringLiteral("16"));
    type(child<QLineEdit>(sheet, "cropLeft"), QStringLiteral("8"));
    QTest::mouseClick(child<QCheckBox>(sheet, "cropAdapt"), Qt::LeftButton);
    if (escape)
        QTest::keyClick(sheet, Qt::Key_Escape);
    else
        QTest::mouseClick(child<QPushButton>(sheet, "cancelButton"), Qt::LeftButton);

    QVERIFY(!sheet->isVisible());
    // Cancel still posts one notification, carrying the adapt choice made before cancelling but no
    // "crop" entry; the fields keep what was typed, while the output size and button show no crop.
    QCOMPARE(m_cropEnded, (QList<UserInfo>{{{"adapt", "1"}}}));
    QCOMPARE(child<QLineEdit>(sheet, "cropTop")->text(), QStringLiteral("16"));
    QCOMPARE(output(controller), QStringLiteral("720x576"));
    QCOMPARE(button(controller), Strings::text("KestraneCTRL14"));
    QVERIFY(!controller.hasCropController());
    QTRY_VERIFY(controller.mainWindow()->findChildren<QDialog*>(QStringLiteral("CropWin")).isEmpty());
}

void TestCropWindow::buttonRemovesTheCrop() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    load(controller, m_pal);
    QDialog* sheet = openSheet(controller);
    QVERIFY(sheet);
    for (const char* name : {"cropTop", "cropBottom", "cropLeft", "cropRight"})
        type(child<QLineEdit>(sheet, name), QStringLiteral("8"));
    QTest::mouseClick(child<QCheckBox>(sheet, "cropAdapt"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(sheet, "applyButton"), Qt::LeftButton);
    // 8 on every edge with adapt gives 704x560, the same as the apply rows, and the button then
    // shows "KestraneCTRL15".
    QCOMPARE(output(controller), QStringLiteral("704x560"));
    QCOMPARE(button(controller), Strings::text("KestraneCTRL15"));

    // Pressed with a crop in effect: the crop goes, no window is shown, the output size stays.
    QTest::mouseClick(child<QPushButton>(controller.mainWindow(), "cropBTN"), Qt::LeftButton);
    QVERIFY(!controller.hasCropController());
    QVERIFY(!visibleSheet(controller));
    QCOMPARE(button(controller), Strings::text("KestraneCTRL14"));
    QCOMPARE(output(controller), QStringLiteral("704x560"));
    // Removing the crop posts no second notification: the count stays at the one from Apply.
    QCOMPARE(m_cropEnded.size(), 1);
    QTRY_VERIFY(controller.mainWindow()->findChildren<QDialog*>(QStringLiteral("CropWin")).isEmpty());

    // Pressed again: a new crop starts from a new window.
    sheet = openSheet(controller);
    QVERIFY(sheet);
    // The new sheet does not carry the earlier values: fields start at 0 and adapt is unchecked.
    QCOMPARE(child<QLineEdit>(sheet, "cropTop")->text(), QStringLiteral("0"));
    QVERIFY(!child<QCheckBox>(sheet, "cropAdapt")->isChecked());
}

// With nothing loaded, a press of the crop button gives exactly one beep, creates no controller or
// dialog and shows no alert.
void TestCropWindow::buttonWithoutSource() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    const int beeps = Alerts::beepCount();
    QTest::mouseClick(child<QPushButton>(controller.mainWindow(), "cropBTN"), Qt::LeftButton);
    QCOMPARE(Alerts::beepCount(), beeps + 1);
    QVERIFY(!controller.hasCropController());
    QVERIFY(controller.mainWindow()->findChildren<QDialog*>(QStringLiteral("CropWin")).isEmpty());
    QVERIFY(alerts.shown.isEmpty());
}

void TestCropWindow::sliderMovesThroughTheMovie() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    load(controller, m_pal);
    QDialog* sheet = openSheet(controller);
    QVERIFY(sheet);
    auto* slider = child<QSlider>(sheet, "cropSlide");
    const QImage opening = shown(sheet);

    // Integer division sets nine tenths of the range; QTRY_COMPARE polls because the preview may
    // update only after the event loop runs.
    slider->setValue(slider->maximum() * 9 / 10);
    QTRY_COMPARE(shown(sheet), frameAt(m_pal, 0.9f));
    QVERIFY(shown(sheet) != opening);

    // A burst of key presses, as auto-repeat gives: the picture ends on the slider's last position.
    for (int i = 0; i < 15; ++i)
        QTest::keyClick(slider, Qt::Key_PageDown);
    QTest::keyClick(slider, Qt::Key_Home);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(slider, Qt::Key_PageUp);
    const float fraction = float(slider->value()) / float(slider->maximum());
    QCOMPARE(fraction, 0.3f);
    QTRY_COMPARE(shown(sheet), frameAt(m_pal, fraction));
    // Moving through the movie never changes the preview label's size.
    QCOMPARE(child<QLabel>(sheet, "cropPreview")->size(), QSize(720, 576));

    // The last position shows the frame at the movie's end; the sheet stays open and posts
    // nothing.
    slider->setValue(slider->maximum());
    QTRY_COMPARE(shown(sheet), frameAt(m_pal, 1.0f));
    QVERIFY(sheet->isVisible());
    QVERIFY(m_cropEnded.isEmpty());
}

void TestCropWindow::sliderFailureKeepsThePicture() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    load(controller, m_small);
    QDialog* sheet = openSheet(controller);
    QVERIFY(sheet);
    const QImage before = shown(sheet);
    const QString away = m_small + QStringLiteral(".away");
    // With the file renamed away, the frame at the new position cannot be read; the 50 ms wait
    // gives that attempt time to run.
    QVERIFY(QFile::rename(m_small, away));
    auto* slider = child<QSlider>(sheet, "cropSlide");
    slider->setValue(slider->maximum() / 2);
    QTest::qWait(50);
    // The file is renamed back before any assertion, so a failing check, which returns early,
    // cannot leave it missing for later tests.
    QVERIFY(QFile::rename(away, m_small));
    QCOMPARE(shown(sheet), before);
    QVERIFY(sheet->isVisible());
    QVERIFY(alerts.shown.isEmpty());
    // The movie is back: the next move shows its picture.
    slider->setValue(slider->maximum() / 4);
    // With the movie back, a quarter of the range shows the frame at 0.25.
    QTRY_COMPARE(shown(sheet), frameAt(m_small, 0.25f));
}

void TestCropWindow::linePopUps() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    load(controller, m_small);
    {
        // Nothing stored: red and 1.5 points, as the overlay draws them.
        QDialog* sheet = openSheet(controller);
        QVERIFY(sheet);
        auto* colour = child<QComboBox>(sheet, "couleurLineCrop");
        auto* weight = child<QComboBox>(sheet, "weightLineCrop");
        // 5 colours and 3 weights; with nothing stored the pop-ups open on colour 0 and weight 1.
        QCOMPARE(colour->count(), 5);
        QCOMPARE(weight->count(), 3);
        QCOMPARE(colour->currentIndex(), 0);
        QCOMPARE(weight->currentIndex(), 1);

        type(child<QLineEdit>(sheet, "cropTop"), QStringLiteral("20"));
        choose(colour, 2);
        choose(weight, 2);
        // Each choice is stored at once under the same key as the pop-up's object name.
        QCOMPARE(Defaults::shared().intValue(QStringLiteral("couleurLineCrop")), 2);
        QCOMPARE(Defaults::shared().intValue(QStringLiteral("weightLineCrop")), 2);
        // Redrawn at once in the chosen colour and weight, on the picture.
        QWidget* content = child<QWidget>(sheet, "cropContent");
        // The grab covers only the picture area at (20, 39); with a top crop of 20 and weight 2,
        // rows 19 and 20 are both pure green, the colour at index 2.
        const QImage drawn = content->grab(QRect(20, 39, 320, 240)).toImage();
        QCOMPARE(drawn.pixelColor(100, 19), QColor(0, 255, 0));
        QCOMPARE(drawn.pixelColor(100, 20), QColor(0, 255, 0));
        QTest::mouseClick(child<QPushButton>(sheet, "cancelButton"), Qt::LeftButton);
    }
    // Waiting for the closed sheet to be gone ensures the next lookup finds only the new one.
    QTRY_VERIFY(controller.mainWindow()->findChildren<QDialog*>(QStringLiteral("CropWin")).isEmpty());
    // The next window opens on the stored choices.
    Defaults::shared().setValue(QStringLiteral("couleurLineCrop"), 4);
    QDialog* sheet = openSheet(controller);
    QVERIFY(sheet);
    QCOMPARE(child<QComboBox>(sheet, "couleurLineCrop")->currentIndex(), 4);
    QCOMPARE(child<QComboBox>(sheet, "weightLineCrop")->currentIndex(), 2);
    QTest::mouseClick(child<QPushButton>(sheet, "cancelButton"), Qt::LeftButton);
    QTRY_VERIFY(controller.mainWindow()->findChildren<QDialog*>(QStringLiteral("CropWin")).isEmpty());
    // A stored index the pop-up does not have leaves its initial choice.
    Defaults::shared().setValue(QStringLiteral("couleurLineCrop"), 9);
    sheet = openSheet(controller);
    QVERIFY(sheet);
    QCOMPARE(child<QComboBox>(sheet, "couleurLineCrop")->currentIndex(), 0);
}

void TestCropWindow::fieldsDriveTheOverlay() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    load(controller, m_pal);
    QDialog* sheet = openSheet(controller);
    QVERIFY(sheet);
    auto* overlay = child<MyView2>(sheet, "cropView");
    // Until the first change the lines lie on the edges.
    QCOMPARE(overlay->distances().top, 0);

    type(child<QLineEdit>(sheet, "cropTop"), QStringLiteral("9"));
    type(child<QLineEdit>(sheet, "cropBottom"), QStringLiteral("20"));
    type(child<QLineEdit>(sheet, "cropLeft"), QStringLiteral("40"));
    type(child<QLineEdit>(sheet, "cropRight"), QStringLiteral("29"));
    // Typing alone already evens the values, with no Apply: 9 shows as 10 and 29 as 30.
    QCOMPARE(child<QLineEdit>(sheet, "cropTop")->text(), QStringLiteral("10"));
    QCOMPARE(child<QLineEdit>(sheet, "cropRight")->text(), QStringLiteral("30"));
    const OverlayDistances d = overlay->distances();
    // The overlay measures "left" from the right edge: it holds the right crop, and the left crop in "right".
    QCOMPARE((QList<int>{d.top, d.bottom, d.left, d.right}), (QList<int>{10, 20, 30, 40}));
    // The overlay draws in the default red, checked with loose thresholds. Lines cover two pixels
    // at each crop: top at 10 gives rows 9 and 10, bottom at 576 - 20 = 556 gives rows 555 and
    // 556, right at 720 - 30 = 690 gives columns 689 and 690, left at 40 gives columns 39 and 40.
    const QImage drawn = child<QWidget>(sheet, "cropContent")->grab(QRect(20, 39, 720, 576)).toImage();
    auto reddish = [&](int x, int y) {
        const QColor c = drawn.pixelColor(x, y);
        return c.red() > 200 && c.green() < 100 && c.blue() < 100;
    };
    QVERIFY(reddish(300, 9) && reddish(300, 10));
    QVERIFY(reddish(300, 555) && reddish(300, 556));
    QVERIFY(reddish(689, 300) && reddish(690, 300));
    QVERIFY(reddish(39, 300) && reddish(40, 300));

    // An emptied field, confirmed, shows 0 and the line goes back to its edge.
    type(child<QLineEdit>(sheet, "cropBottom"), QString());
    QCOMPARE(child<QLineEdit>(sheet, "cropBottom")->text(), QStringLiteral("0"));
    QCOMPARE(overlay->distances().bottom, 0);
    // Text that is not a number counts as 0 and shows as 0.
    type(child<QLineEdit>(sheet, "cropLeft"), QStringLiteral("abc"));
    QCOMPARE(child<QLineEdit>(sheet, "cropLeft")->text(), QStringLiteral("0"));
    QCOMPARE(overlay->distances().right, 0);
    QVERIFY(m_cropEnded.isEmpty());
}

void TestCropWindow::noPictureNoSheet() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    load(controller, m_small);
    const QString away = m_small + QStringLiteral(".away");
    // The movie is renamed away only for the click, so loading has already succeeded but the
    // sheet's first picture cannot be read.
    QVERIFY(QFile::rename(m_small, away));
    const int beeps = Alerts::beepCount();
    QTest::mouseClick(child<QPushButton>(controller.mainWindow(), "cropBTN"), Qt::LeftButton);
    QVERIFY(QFile::rename(away, m_small));

    QVERIFY(!visibleSheet(controller));
    QVERIFY(!controller.hasCropController());
    QCOMPARE(button(controller), Strings::text("KestraneCTRL14"));
    // That failure gives one beep and one alert whose message is the localized "CropCTRL1" text
    // and whose informative text names the file.
    QCOMPARE(Alerts::beepCount(), beeps + 1);
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("CropCTRL1"));
    QVERIFY(alerts.shown.first().message != QLatin1String("CropCTRL1")); // a text, not its key
    QVERIFY(alerts.shown.first().informative.contains(QStringLiteral("small.mov")));
    QVERIFY(m_cropEnded.isEmpty());

    // With the movie readable again the next press opens the sheet at once.
    QVERIFY(openSheet(controller));
}

// CropCTRL is built here directly on a plain parent widget; affCropWin returns true once the sheet
// is shown.
void TestCropWindow::sizeTextWithoutNumbers() {
    // The main form always gives the size; without one the picture's own size lays the window out.
    QWidget parent;
    CropCTRL crop;
    // "--" holds no numbers, so the layout comes from the movie itself and matches the 320 x 240
    // row of sheetLayout.
    QVERIFY(crop.affCropWin(&parent, m_small, QStringLiteral("--")));
    QDialog* sheet = parent.findChild<QDialog*>(QStringLiteral("CropWin"));
    QVERIFY(sheet && sheet->isVisible());
    QCOMPARE(child<QLabel>(sheet, "cropPreview")->geometry(), QRect(20, 39, 320, 240));
    QCOMPARE(child<QWidget>(sheet, "cropContent")->size(), QSize(480, 424));
    // The shared NotificationCenter delivers this sheet's notification to the observer too: Apply
    // with no crop carries only "adapt" set to "0".
    QTest::mouseClick(child<QPushButton>(sheet, "applyButton"), Qt::LeftButton);
    QCOMPARE(m_cropEnded, (QList<UserInfo>{{{"adapt", "0"}}}));
}

// The moc include provides the meta-object code for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestCropWindow)
#include "tst_cropwindow.moc"
