// The crop window on a laptop screen of 1366 x 768 (the offscreen platform's screen, as the test is
// registered): a full-HD picture or an upright phone picture is shown scaled so that the whole window, every
// field and Apply included, fits the screen; the crops stay in source pixels; the lines are dragged with the
// mouse and the fields follow with even values.
#include "AlertRecorder.h"
#include "CropSheetDriving.h"
#include "MovieFixtures.h"
#include "TestSettings.h"
#include "app/KestraneCTRL.h"
#include "crop/CropCTRL.h"
#include "crop/MyView2.h"
#include "pipeline/JobSettingsBuilder.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The available size the offscreen screen must report. initTestCase stops the run if it differs,
// because every expected size in these tests rests on it.
const QSize kLaptopScreen(1366, 768);

using namespace CropSheetDriving;

// Gives the widget's rectangle in global screen coordinates: its top-left corner mapped to the
// screen, with its own size. This lets controls with different parents be compared with the
// viewport and the screen.
QRect onScreen(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The rows (or, with `columns`, the columns) where two pictures of the same size differ, leaving out the
// few beside the edges, where a line that leaves the edge uncovers the frame.
QList<int> differing(const QImage& before, const QImage& after, bool columns = false) {
    QList<int> found;
    const int lines = columns ? before.width() : before.height();
    const int along = columns ? before.height() : before.width();
    // Starts at 3 and stops 3 short of the end, so the three lines at each edge are never
    // reported. A picture of fewer than 7 lines gives an empty list.
    for (int line = 3; line < lines - 3; ++line) {
        for (int at = 0; at < along; ++at) {
            const QPoint point = columns ? QPoint(line, at) : QPoint(at, line);
            // One differing pixel is enough to record a line. The break then moves on to the next
            // line, so each line appears at most once and the list is in ascending order.
            if (before.pixel(point) != after.pixel(point)) {
                found.append(line);
                break;
            }
        }
    }
    return found;
}

} // namespace

class TestCropFitScreen final : public QObject {
    Q_OBJECT

private:
    // Holds the generated movies for the whole test case.
    QTemporaryDir m_folder;
    QString m_fullHd;  // 1920 x 1080
    QString m_upright; // stored 1920 x 1080, shown turned a quarter: 1080 x 1920
    // Serves only as the owner under which the cropEnded observer is registered.
    QObject m_observer;
    // Collects the user info of each cropEnded notification in arrival order. init empties it
    // before every test.
    QList<UserInfo> m_cropEnded;

    // Writes a one-second 1920 x 1080 movie with audioRate 0 into the temporary folder. It returns
    // the path that MovieFixtures::make gives, and initTestCase treats an empty path as a failure.
    QString movie(const QString& name) {
        MovieFixtures::MovieSpec fixture;
        fixture.fileName = name;
        fixture.width = 1920;
        fixture.height = 1080;
        fixture.seconds = 1;
        fixture.audioRate = 0;
        return MovieFixtures::make(m_folder.path(), fixture);
    }

    // Opens the crop window the way a person would: it sets up the main window, analyses the
    // movie, then clicks cropBTN. It returns null if the analysis did not load this path, if no
    // CropWin dialog is visible, or if the dialog is not exposed in time, so callers only need
    // QVERIFY(sheet).
    QDialog* openSheet(KestraneCTRL& controller, const QString& path) {
        controller.awakeFromNib();
        controller.fileAnalysis(path);
        if (controller.loadedSourcePath() != path)
            return nullptr;
        QTest::mouseClick(child<QPushButton>(controller.mainWindow(), "cropBTN"), Qt::LeftButton);
        QDialog* sheet = visibleSheet(controller);
        return sheet && QTest::qWaitForWindowExposed(sheet) ? sheet : nullptr;
    }

private slots:
    void initTestCase();
    void init();

    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void typedCropsStayInSourcePixels();
    void dragLines_data();
    void dragLines();
};

void TestCropFitScreen::initTestCase() {
    TestSettings::isolate();
    Strings::install(*QCoreApplication::instance(), QStringLiteral("en"));
    // Stops the run here if the platform screen differs. Otherwise every later size check would
    // fail with confusing numbers.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), kLaptopScreen);
    QVERIFY(m_folder.isValid());
    m_fullHd = movie(QStringLiteral("full hd.mov"));
    QVERIFY(!m_fullHd.isEmpty());
    m_upright = movie(QStringLiteral("upright phone.mov"));
    QVERIFY(!m_upright.isEmpty());
    // The file stays 1920 x 1080. Only the 90 display rotation makes it show as 1080 x 1920, which
    // is the source size the upright row of windowFitsTheScreen expects.
    QVERIFY(MovieFixtures::setDisplayRotation(m_upright, 90));
    // Registered once for all tests. The lambda captures this, so every notification lands in
    // m_cropEnded.
    NotificationCenter::shared().addObserver(&m_observer, QStringLiteral("cropEnded"),
                                             [this](const UserInfo& info) { m_cropEnded.append(info); });
}

void TestCropFitScreen::init() {
    // Clears stored defaults and the recorded notifications, so each test starts from the same
    // state.
    TestSettings::clearDefaults();
    m_cropEnded.clear();
}

void TestCropFitScreen::windowFitsTheScreen_data() {
    QTest::addColumn<bool>("upright");
    QTest::addColumn<QSize>("source");
    QTest::newRow("1920 x 1080") << false << QSize(1920, 1080);
    QTest::newRow("upright phone, 1080 x 1920") << true << QSize(1080, 1920);
}

void TestCropFitScreen::windowFitsTheScreen() {
    QFETCH(bool, upright);
    QFETCH(QSize, source);
    AlertRecorder alerts;
    KestraneCTRL controller;
    QDialog* sheet = openSheet(controller, upright ? m_upright : m_fullHd);
    QVERIFY(sheet);
    const QRect available = sheet->screen()->availableGeometry();
    // The whole frame, title bar included, lies inside the available area.
    QVERIFY(available.contains(sheet->frameGeometry()));

    // Every control shows whole, on the screen, without scrolling.
    auto* scroll = child<QScrollArea>(sheet, "cropScroll");
    // Neither scroll bar shows, so no part of the window needs scrolling to reach.
    QVERIFY(!scroll->horizontalScrollBar()->isVisible() && !scroll->verticalScrollBar()->isVisible());
    const QRect viewport = onScreen(scroll->viewport());
    // Each named control must be visible, inside the scroll area's viewport and inside the
    // screen's available area. The name doubles as the failure message.
    for (const char* name :
         {"cropView", "cropSlide", "cropTop", "cropBottom", "cropLeft", "cropRight", "couleurLineCrop",
          "weightLineCrop", "cropAdapt", "cancelButton", "applyButton"}) {
        QWidget* control = child<QWidget>(sheet, name);
        QVERIFY2(control->isVisible(), name);
        QVERIFY2(viewport.contains(onScreen(control)), name);
        QVERIFY2(available.contains(onScreen(control)), name);
    }

    // The picture is smaller than the source, of the same shape, with the overlay exactly on it.
    const QRect picture = child<QLabel>(sheet, "cropPreview")->geometry();
    auto* overlay = child<MyView2>(sheet, "cropView");
    QCOMPARE(overlay->geometry(), picture);
    // The overlay's source size is the shown orientation, which is 1080 x 1920 for the rotated
    // file.
    QCOMPARE(overlay->sourceSize(), source);
    QVERIFY(picture.width() < source.width() && picture.height() < source.height());
    // Checks that the shape is kept to within one point. For 1920 x 1080 shown 520 high, 520 *
    // 1920 / 1080 ≈ 924.4, so a width of 924 passes.
    QVERIFY(qAbs(picture.width() - qreal(picture.height()) * source.width() / source.height()) < 1.0);
    // The whole frame is shown: its upright shape, not a part of it.
    const QImage shown = child<QLabel>(sheet, "cropPreview")->pixmap().toImage();
    // The label's pixmap keeps the full source size while its geometry is smaller. For the upright
    // row this checks that the whole turned 1080 x 1920 frame is there, not a cut-out.
    QCOMPARE(shown.size(), source);

    // Runs only when KESTRANE_SCREENSHOT_DIR is set. It types a sample crop, waits half a second,
    // and saves a grab of the whole screen named after the data row.
    if (qEnvironmentVariableIsSet("KESTRANE_SCREENSHOT_DIR")) {
        type(child<QLineEdit>(sheet, "cropTop"), QStringLiteral("100"));
        type(child<QLineEdit>(sheet, "cropBottom"), QStringLiteral("100"));
        type(child<QLineEdit>(sheet, "cropLeft"), QStringLiteral("400"));
        type(child<QLineEdit>(sheet, "cropRight"), QStringLiteral("240"));
        QTest::qWait(500);
        sheet->screen()->grabWindow(0).save(
            QDir(qEnvironmentVariable("KESTRANE_SCREENSHOT_DIR"))
                .filePath(QStringLiteral("crop-fit-%1.png").arg(QTest::currentDataTag())));
    }
}

void TestCropFitScreen::typedCropsStayInSourcePixels() {
    AlertRecorder alerts;
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    CropCTRL crop;
    // Opens the sheet directly through CropCTRL on a plain 400 x 300 parent, without the main
    // window. The sheet is then found as a child of that parent.
    QVERIFY(crop.affCropWin(&parent, m_fullHd, QStringLiteral("1920 x 1080 pixels")));
    QDialog* sheet = parent.findChild<QDialog*>(QStringLiteral("CropWin"));
    QVERIFY(sheet && QTest::qWaitForWindowExposed(sheet));
    auto* overlay = child<MyView2>(sheet, "cropView");
    QWidget* content = child<QWidget>(sheet, "cropContent");
    const QRect picture = overlay->geometry();
    // 924 x 520 is the size a 1920 x 1080 picture gets on the laptop screen.
    QCOMPARE(picture.size(), QSize(924, 520));
    // The picture area before any crop, used as the base for finding rows that change.
    const QImage before = content->grab(picture).toImage();

    // 100 source pixels from the top: about 48 points down the scaled picture, not 100.
    type(child<QLineEdit>(sheet, "cropTop"), QStringLiteral("100"));
    QCOMPARE(child<QLineEdit>(sheet, "cropTop")->text(), QStringLiteral("100"));
    // The overlay keeps the distance in source pixels, not in points.
    QCOMPARE(overlay->distances().top, 100);
    const QImage top = content->grab(picture).toImage();
    const QList<int> rows = differing(before, top);
    QVERIFY(!rows.isEmpty());
    // The expected row is 100 * 520 / 1080 ≈ 48.1. Every changed row must lie within 2 of it, with
    // row + 0.5 taken as the pixel's centre.
    const qreal topLine = 100.0 * picture.height() / 1080;
    for (int row : rows)
        QVERIFY2(qAbs(row + 0.5 - topLine) < 2.0, qPrintable(QString::number(row)));

    // Likewise 100 source pixels from the left.
    type(child<QLineEdit>(sheet, "cropLeft"), QStringLiteral("100"));
    // Compared with the grab taken after the top crop, so only the new left line's columns differ.
    const QList<int> columns = differing(top, content->grab(picture).toImage(), true);
    QVERIFY(!columns.isEmpty());
    // 100 * 924 / 1920 ≈ 48.1 columns from the left edge.
    const qreal leftLine = 100.0 * picture.width() / 1920;
    for (int column : columns)
        QVERIFY2(qAbs(column + 0.5 - leftLine) < 2.0, qPrintable(QString::number(column)));

    // Applied, the job receives the source pixels the fields hold.
    QTest::mouseClick(child<QPushButton>(sheet, "applyButton"), Qt::LeftButton);
    // Exactly one notification arrives, carrying adapt 0 and crop 1.
    QCOMPARE(m_cropEnded, (QList<UserInfo>{{{"adapt", "0"}, {"crop", "1"}}}));
    LaunchForm form;
    form.pathToQTMovie = m_fullHd;
    form.dimensionsField = QStringLiteral("1920 x 1080 pixels");
    form.dimWidth = QStringLiteral("1920");
    form.dimHeight = QStringLiteral("1072");
    form.bitrateVideoField = QStringLiteral("4000");
    // The crop amounts held by CropCTRL carry the typed values into the job settings. The
    // untouched sides come out as 0.
    form.crop = crop.amounts();
    const JobSettings settings =
        buildJobSettings(form, QStringLiteral("/tmp/out.avi"), QStringLiteral("hw.ncpu: 1"));
    QCOMPARE(settings.value("cropTop"), QStringLiteral("100"));
    QCOMPARE(settings.value("cropLeft"), QStringLiteral("100"));
    QCOMPARE(settings.value("cropBottom"), QStringLiteral("0"));
    QCOMPARE(settings.value("cropRight"), QStringLiteral("0"));
}

void TestCropFitScreen::dragLines_data() {
    // On the 1366 x 768 screen the 1920 x 1080 picture is shown at 924 x 520 (0.48 points a pixel).
    QTest::addColumn<QString>("typedField"); // typed before the drag, empty for none
    QTest::addColumn<QString>("typedValue");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QString>("value");
    // The top line is pressed at y 1 and released at 48. 48 * 1080 / 520 ≈ 99.7, which rounds to
    // 100 and is already even.
    QTest::newRow("top down to 100 pixels") << ""
                                            << ""
                                            << "cropTop" << QPoint(462, 1) << QPoint(462, 48) << "100";
    // The release is 61 points above the lower edge at 520. 61 * 1080 / 520 ≈ 126.7, which rounds
    // to 127 and is raised to the even 128.
    QTest::newRow("bottom up, 127 made even")
        << ""
        << ""
        << "cropBottom" << QPoint(462, 518) << QPoint(462, 459) << "128";
    // Released at x 200: 200 * 1920 / 924 ≈ 415.6, which rounds to 416.
    QTest::newRow("left to the right") << ""
                                       << ""
                                       << "cropLeft" << QPoint(1, 260) << QPoint(200, 260) << "416";
    // Released 224 points from the right edge at 924. 224 * 1920 / 924 ≈ 465.5, which gives 465,
    // evened up to 466.
    QTest::newRow("right to the left, 465 made even")
        << ""
        << ""
        << "cropRight" << QPoint(922, 260) << QPoint(700, 260) << "466";
    // With bottom typed as 100, the top can reach at most 1080 - 100 - 2 = 978, however far down
    // the pointer goes.
    QTest::newRow("top past the bottom line stops 2 pixels short")
        << "cropBottom"
        << "100"
        << "cropTop" << QPoint(462, 2) << QPoint(462, 515) << "978";
    // With right typed as 200, the left line stops at 1920 - 200 - 2 = 1718.
    QTest::newRow("left past the right line stops 2 pixels short")
        << "cropRight"
        << "200"
        << "cropLeft" << QPoint(2, 260) << QPoint(923, 260) << "1718";
    // A typed 300 is drawn at 300 * 520 / 1080 ≈ 144.4, so a press at 146 catches that line.
    // Releasing at 96 gives 96 * 1080 / 520 ≈ 199.4, which rounds to 200.
    QTest::newRow("a typed line taken where it is drawn")
        << "cropTop"
        << "300"
        << "cropTop" << QPoint(462, 146) << QPoint(462, 96) << "200";
}

void TestCropFitScreen::dragLines() {
    QFETCH(QString, typedField);
    QFETCH(QString, typedValue);
    QFETCH(QString, field);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(QString, value);
    AlertRecorder alerts;
    KestraneCTRL controller;
    QDialog* sheet = openSheet(controller, m_fullHd);
    QVERIFY(sheet);
    auto* overlay = child<MyView2>(sheet, "cropView");
    QCOMPARE(overlay->size(), QSize(924, 520));
    if (!typedField.isEmpty())
        type(child<QLineEdit>(sheet, typedField.toLatin1().constData()), typedValue);
    // Saves the three fields that are not dragged, to check afterwards that the drag leaves them
    // alone.
    QStringList others;
    for (const char* name : {"cropTop", "cropBottom", "cropLeft", "cropRight"})
        if (field != QLatin1String(name))
            others << child<QLineEdit>(sheet, name)->text();

    // Pressed on the line: the cursor says it can be moved.
    QTest::mousePress(overlay, Qt::LeftButton, {}, press);
    const Qt::CursorShape resize = field == QLatin1String("cropTop") || field == QLatin1String("cropBottom")
                                       ? Qt::SizeVerCursor
                                       : Qt::SizeHorCursor;
    // The press alone sets the cursor: vertical resize for the top and bottom lines, horizontal
    // for left and right.
    QCOMPARE(overlay->cursor().shape(), resize);
    auto* edited = child<QLineEdit>(sheet, field.toLatin1().constData());
    // Half way, the field already follows, with an even value.
    const QString beforeDrag = edited->text();
    // At the midpoint the field must already have changed, must not yet hold the final value, and
    // must be even.
    QTest::mouseMove(overlay, (press + release) / 2);
    const QString halfWay = edited->text();
    QVERIFY(halfWay != beforeDrag && halfWay != value);
    QCOMPARE(evenCropValue(halfWay.toInt()), halfWay.toInt());
    QTest::mouseMove(overlay, release);
    QCOMPARE(edited->text(), value);
    // Releasing the button keeps the value reached by the last move.
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, release);
    QCOMPARE(edited->text(), value);

    // The other fields are untouched, and the lines are where the fields say, never crossed.
    QStringList after;
    for (const char* name : {"cropTop", "cropBottom", "cropLeft", "cropRight"})
        if (field != QLatin1String(name))
            after << child<QLineEdit>(sheet, name)->text();
    QCOMPARE(after, others);
    // Converted back from the overlay's own distances, the drawn lines must match the four fields
    // in top, bottom, left, right order.
    const CropValues drawn = cropValuesFromOverlay(overlay->distances());
    const QList<int> fields{child<QLineEdit>(sheet, "cropTop")->text().toInt(),
                            child<QLineEdit>(sheet, "cropBottom")->text().toInt(),
                            child<QLineEdit>(sheet, "cropLeft")->text().toInt(),
                            child<QLineEdit>(sheet, "cropRight")->text().toInt()};
    QCOMPARE((QList<int>{drawn.top, drawn.bottom, drawn.left, drawn.right}), fields);
    // Opposite crops always sum to less than the picture's size, so the lines never cross.
    QVERIFY(drawn.top + drawn.bottom < 1080 && drawn.left + drawn.right < 1920);

    // Applied, the dragged crop is the crop in effect.
    QTest::mouseClick(child<QPushButton>(sheet, "applyButton"), Qt::LeftButton);
    QCOMPARE(m_cropEnded.size(), 1);
    QVERIFY(m_cropEnded.first().contains(QStringLiteral("crop")));
    // After Apply, the controller holds a crop controller and the field still shows the dragged
    // value.
    QVERIFY(controller.hasCropController());
    QCOMPARE(edited->text(), value);
}

QTEST_MAIN(TestCropFitScreen)
#include "tst_cropfitscreen.moc"
