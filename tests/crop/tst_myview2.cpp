// The crop overlay as drawn: lines where the notification puts them, on the picture below (scaled with the
// picture when it is shown smaller than the source), in the colour and weight the user defaults hold at the
// moment of drawing; and the lines under the mouse: the cursor over them and the crop a drag gives.
#include "TestSettings.h"
#include "crop/MyView2.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QColor kPicture(128, 128, 128);

// A grey "picture" with the overlay exactly on top of it, as the crop window stacks them.
struct Stack {
    QWidget picture;
    MyView2* overlay;

    explicit Stack(const QSize& size)
        : overlay(new MyView2(&picture)) {
        picture.setAutoFillBackground(true);
        QPalette palette = picture.palette();
        palette.setColor(QPalette::Window, kPicture);
        picture.setPalette(palette);
        picture.resize(size);
        overlay->setGeometry(QRect(QPoint(0, 0), size));
    }
    QImage render() { return picture.grab().toImage(); }
    bool showOnScreen() {
        picture.show();
        return QTest::qWaitForWindowExposed(&picture);
    }
};

void post(int top, int bottom, int left, int right) {
    NotificationCenter::shared().post(QStringLiteral("rectHasChanged2"), {{"top", QString::number(top)},
                                                                          {"bottom", QString::number(bottom)},
                                                                          {"left", QString::number(left)},
                                                                          {"right", QString::number(right)}});
}

// How far a pixel has moved from the picture's grey toward `colour` (0 untouched, 1 fully `colour`).
double share(const QImage& image, int x, int y, const QColor& colour) {
    const QColor pixel = image.pixelColor(x, y);
    const double channels[3][2] = {{double(pixel.red()), double(colour.red())},
                                   {double(pixel.green()), double(colour.green())},
                                   {double(pixel.blue()), double(colour.blue())}};
    double best = 0;
    for (const auto& channel : channels) {
        const double span = channel[1] - kPicture.red();
        if (qAbs(span) > 1)
            best = qMax(best, (channel[0] - kPicture.red()) / span);
    }
    return best;
}

bool isPicture(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == kPicture;
}

} // namespace

class TestMyView2 final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSettings::isolate(); }
    void init() { TestSettings::clearDefaults(); }

    void linesOnA720x576Picture();
    void linesOnAScaledPicture();
    void cursorOverTheLines_data();
    void cursorOverTheLines();
    void dragReportsTheCrop();
    void startsOnTheEdges();
    void colourReadAtEachDraw_data();
    void colourReadAtEachDraw();
    void weights_data();
    void weights();
    void lineOutsideTheView();
    void notificationContents();
    void unregistersWhenDestroyed();
};

void TestMyView2::linesOnA720x576Picture() {
    Stack stack(QSize(720, 576));
    post(10, 20, 30, 40);
    const QImage image = stack.render();
    const QColor red(255, 0, 0);
    // Default weight 1.5 across the boundary: the two pixel rows (columns) beside it take most of the red.
    for (int x : {100, 360, 600}) {
        QVERIFY2(share(image, x, 9, red) > 0.6 && share(image, x, 10, red) > 0.6,
                 qPrintable(QString::number(x)));
        QVERIFY(share(image, x, 555, red) > 0.6 && share(image, x, 556, red) > 0.6);
        QVERIFY(isPicture(image, x, 7) && isPicture(image, x, 12) && isPicture(image, x, 300));
        QVERIFY(isPicture(image, x, 553) && isPicture(image, x, 558));
    }
    for (int y : {100, 288, 500}) {
        // "left" is measured from the right edge: 720 - 30.
        QVERIFY(share(image, 689, y, red) > 0.6 && share(image, 690, y, red) > 0.6);
        QVERIFY(share(image, 39, y, red) > 0.6 && share(image, 40, y, red) > 0.6);
        QVERIFY(isPicture(image, 687, y) && isPicture(image, 692, y));
        QVERIFY(isPicture(image, 37, y) && isPicture(image, 42, y) && isPicture(image, 360, y));
    }
    // The black frame on the view's edges.
    const QColor black(0, 0, 0);
    QVERIFY(share(image, 300, 0, black) > 0.6);
    QVERIFY(share(image, 300, 575, black) > 0.6);
    QVERIFY(share(image, 0, 300, black) > 0.6);
    QVERIFY(share(image, 719, 300, black) > 0.6);
}

void TestMyView2::linesOnAScaledPicture() {
    // A 1920 x 1080 picture shown at half size: the crops stay in source pixels and land at half the
    // distance.
    Stack stack(QSize(960, 540));
    stack.overlay->setSourceSize(QSize(1920, 1080));
    post(100, 200, 300, 400);
    const QImage image = stack.render();
    const QColor red(255, 0, 0);
    for (int x : {300, 600}) {
        QVERIFY(share(image, x, 49, red) > 0.6 && share(image, x, 50, red) > 0.6);
        QVERIFY(share(image, x, 439, red) > 0.6 && share(image, x, 440, red) > 0.6);
        // Not where the crops would lie on a picture at its real size.
        QVERIFY(isPicture(image, x, 100) && isPicture(image, x, 340));
    }
    for (int y : {150, 300}) {
        // "left" holds the right crop, from the right edge: 960 - 150.
        QVERIFY(share(image, 809, y, red) > 0.6 && share(image, 810, y, red) > 0.6);
        QVERIFY(share(image, 199, y, red) > 0.6 && share(image, 200, y, red) > 0.6);
        QVERIFY(isPicture(image, 660, y) && isPicture(image, 400, y));
    }
}

void TestMyView2::cursorOverTheLines_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("shape");
    // On a 960 x 540 view of 1920 x 1080 cut by 100, 200, 400, 300: lines at y 50 and 440, x 200 and 810.
    QTest::newRow("top line") << QPoint(480, 52) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom line") << QPoint(480, 437) << int(Qt::SizeVerCursor);
    QTest::newRow("left line") << QPoint(198, 270) << int(Qt::SizeHorCursor);
    QTest::newRow("right line") << QPoint(813, 270) << int(Qt::SizeHorCursor);
    QTest::newRow("inside the crop") << QPoint(480, 270) << int(Qt::ArrowCursor);
    QTest::newRow("in the cut-off band") << QPoint(480, 20) << int(Qt::ArrowCursor);
}

void TestMyView2::cursorOverTheLines() {
    QFETCH(QPoint, pointer);
    QFETCH(int, shape);
    Stack stack(QSize(960, 540));
    stack.overlay->setSourceSize(QSize(1920, 1080));
    post(100, 200, 300, 400);
    QVERIFY(stack.showOnScreen());
    // From a line, so that the cursor has something to change back from.
    QTest::mouseMove(stack.overlay, QPoint(480, 51));
    QTest::mouseMove(stack.overlay, pointer);
    QCOMPARE(int(stack.overlay->cursor().shape()), shape);
}

void TestMyView2::dragReportsTheCrop() {
    Stack stack(QSize(960, 540));
    stack.overlay->setSourceSize(QSize(1920, 1080));
    post(100, 200, 300, 400); // top, bottom, right crop, left crop
    QVERIFY(stack.showOnScreen());
    QSignalSpy dragged(stack.overlay, &MyView2::cropLineDragged);
    auto last = [&] {
        const QList<QVariant> arguments = dragged.takeLast();
        return std::pair(arguments.at(0).value<CropEdge>(), arguments.at(1).toInt());
    };

    // A press away from every line takes none: moving reports nothing.
    QTest::mousePress(stack.overlay, Qt::LeftButton, {}, QPoint(480, 270));
    QTest::mouseMove(stack.overlay, QPoint(480, 300));
    QTest::mouseRelease(stack.overlay, Qt::LeftButton, {}, QPoint(480, 300));
    QCOMPARE(dragged.size(), 0);

    // The top line, taken 2 points off and moved down: the crop in source pixels, even.
    QTest::mousePress(stack.overlay, Qt::LeftButton, {}, QPoint(480, 52));
    QTest::mouseMove(stack.overlay, QPoint(480, 80));
    QCOMPARE(last(), std::pair(CropEdge::Top, 160));
    QTest::mouseMove(stack.overlay, QPoint(480, 91));
    QCOMPARE(last(), std::pair(CropEdge::Top, 182));
    // Past the bottom line (440 points, 200 pixels): it stops 2 pixels short of it.
    QTest::mouseMove(stack.overlay, QPoint(480, 530));
    QCOMPARE(last(), std::pair(CropEdge::Top, 878));
    QTest::mouseRelease(stack.overlay, Qt::LeftButton, {}, QPoint(480, 530));
    // Released: moving no longer drags.
    QTest::mouseMove(stack.overlay, QPoint(480, 300));
    QCOMPARE(dragged.size(), 0);

    // The right line, from the right edge; the left line, from the left edge.
    QTest::mousePress(stack.overlay, Qt::LeftButton, {}, QPoint(811, 200));
    QTest::mouseMove(stack.overlay, QPoint(860, 200));
    QCOMPARE(last(), std::pair(CropEdge::Right, 200));
    QTest::mouseRelease(stack.overlay, Qt::LeftButton, {}, QPoint(860, 200));
    QTest::mousePress(stack.overlay, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(stack.overlay, QPoint(-40, 200));
    QCOMPARE(last(), std::pair(CropEdge::Left, 0));
    QTest::mouseRelease(stack.overlay, Qt::LeftButton, {}, QPoint(-40, 200));
}

void TestMyView2::startsOnTheEdges() {
    Stack stack(QSize(320, 240));
    QCOMPARE(stack.overlay->distances().top, 0);
    const QImage image = stack.render();
    // The lines lie on the edges under the black frame: nothing shows inside.
    QVERIFY(isPicture(image, 160, 2) && isPicture(image, 2, 120) && isPicture(image, 317, 120));
    QVERIFY(isPicture(image, 160, 237) && isPicture(image, 160, 120));
    QVERIFY(share(image, 160, 0, QColor(0, 0, 0)) > 0.6);
}

void TestMyView2::colourReadAtEachDraw_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("yellow") << 1 << QColor(255, 255, 0);
    QTest::newRow("green") << 2 << QColor(0, 255, 0);
    QTest::newRow("white") << 3 << QColor(255, 255, 255);
    QTest::newRow("blue") << 4 << QColor(0, 0, 255);
    // Outside the table the colour in force when drawing starts is kept: the painter's black.
    QTest::newRow("7") << 7 << QColor(0, 0, 0);
}

void TestMyView2::colourReadAtEachDraw() {
    QFETCH(int, stored);
    QFETCH(QColor, colour);
    Stack stack(QSize(320, 240));
    post(10, 10, 10, 10);
    QVERIFY(share(stack.render(), 100, 10, QColor(255, 0, 0)) > 0.6);
    // Stored behind the overlay's back: the next draw shows it.
    Defaults::shared().setValue(QStringLiteral("couleurLineCrop"), stored);
    const QImage image = stack.render();
    QVERIFY2(share(image, 100, 10, colour) > 0.6, qPrintable(image.pixelColor(100, 10).name()));
    // The frame stays black.
    QVERIFY(share(image, 100, 0, QColor(0, 0, 0)) > 0.6);
}

void TestMyView2::weights_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<double>("nearShare"); // the pixel rows on either side of the line
    QTest::newRow("0: 1.0 point") << 0 << 0.5;
    QTest::newRow("1: 1.5 points") << 1 << 0.75;
    QTest::newRow("2: 2.0 points") << 2 << 1.0;
}

void TestMyView2::weights() {
    QFETCH(int, stored);
    QFETCH(double, nearShare);
    Defaults::shared().setValue(QStringLiteral("weightLineCrop"), stored);
    Stack stack(QSize(320, 240));
    post(20, 20, 20, 20);
    const QImage image = stack.render();
    const QColor red(255, 0, 0);
    QVERIFY(qAbs(share(image, 100, 19, red) - nearShare) < 0.08);
    QVERIFY(qAbs(share(image, 100, 20, red) - nearShare) < 0.08);
    QVERIFY(isPicture(image, 100, 18) && isPicture(image, 100, 21));
    // The frame has the same width: half of it lies inside the view.
    QVERIFY(qAbs(share(image, 100, 0, QColor(0, 0, 0)) - nearShare) < 0.08);

    // A weight outside the table keeps the width last set.
    Defaults::shared().setValue(QStringLiteral("weightLineCrop"), 9);
    QVERIFY(qAbs(share(stack.render(), 100, 19, red) - nearShare) < 0.08);
}

void TestMyView2::lineOutsideTheView() {
    Stack stack(QSize(720, 576));
    post(10, 20, 1000, 40);
    const QImage image = stack.render();
    QCOMPARE(stack.overlay->distances().left, 1000);
    for (int x = 41; x < 719; ++x)
        QVERIFY2(isPicture(image, x, 300), qPrintable(QString::number(x)));
    QVERIFY(share(image, 100, 10, QColor(255, 0, 0)) > 0.6);
    QVERIFY(share(image, 40, 300, QColor(255, 0, 0)) > 0.6);
}

void TestMyView2::notificationContents() {
    Stack stack(QSize(320, 240));
    NotificationCenter::shared().post(QStringLiteral("rectHasChanged2"),
                                      {{"top", "12"}, {"bottom", "abc"}, {"left", " -4"}, {"right", "6px"}});
    const OverlayDistances d = stack.overlay->distances();
    QCOMPARE((QList<int>{d.top, d.bottom, d.left, d.right}), (QList<int>{12, 0, -4, 6}));
}

void TestMyView2::unregistersWhenDestroyed() {
    const int before = NotificationCenter::shared().observerCount(QStringLiteral("rectHasChanged2"));
    {
        Stack stack(QSize(320, 240));
        QCOMPARE(NotificationCenter::shared().observerCount(QStringLiteral("rectHasChanged2")), before + 1);
    }
    QCOMPARE(NotificationCenter::shared().observerCount(QStringLiteral("rectHasChanged2")), before);
    post(2, 2, 2, 2);
}

QTEST_MAIN(TestMyView2)
#include "tst_myview2.moc"
