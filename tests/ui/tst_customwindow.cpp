// The borderless floating window, the shaped view it holds, and the plain white view.
#include "platform/ResourcesDir.h"
#include "ui/CustomView.h"
#include "ui/CustomWindow.h"
#include "ui/WhiteView.h"

#include <QScreen>
#include <QtTest>

// Each slot builds its own window or view, so no state carries between tests; each _data slot
// feeds its rows to the test slot of the same name.
class TestCustomWindow final : public QObject {
    Q_OBJECT

private slots:
    void borderlessWhateverTheFlags_data();
    void borderlessWhateverTheFlags();
    void becomesActiveWhenClicked();
    void dragging_data();
    void dragging();
    void customViewDrawsTheShape();
    void whiteViewPaintsItsWholeBounds();
};

// The flags travel as an int because the column is declared int; the three requests differ widely,
// yet every row must produce the same frameless window.
void TestCustomWindow::borderlessWhateverTheFlags_data() {
    QTest::addColumn<int>("requested");
    QTest::newRow("none") << 0;
    QTest::newRow("titled and resizable")
        << int(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    QTest::newRow("a tool window") << int(Qt::Tool);
}

void TestCustomWindow::borderlessWhateverTheFlags() {
    QFETCH(int, requested);
    const QRect content(120, 140, 64, 64);
    // The window is built from the rectangle its content should fill, and the test checks that
    // this rectangle becomes its geometry unchanged.
    CustomWindow window(content, Qt::WindowFlags(requested));
    const Qt::WindowFlags flags = window.windowFlags();
    // Masking with WindowType_Mask compares only the type bits, so a Qt::Tool request must come
    // out as a plain Qt::Window.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::NoDropShadowWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowTitleHint));
    // A window that cannot accept focus could never become active, which becomesActiveWhenClicked
    // depends on.
    QVERIFY(!flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(window.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(window.windowOpacity(), 1.0);
    QCOMPARE(window.geometry(), content);
}

// Another window is made active first, so the custom window's activation can only come from the
// click and not from being shown.
void TestCustomWindow::becomesActiveWhenClicked() {
    QWidget other;
    other.setGeometry(400, 400, 100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    CustomWindow window(QRect(100, 100, 64, 64));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The point (30, 30) lies inside the 64 by 64 window.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(30, 30));
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Each move is relative to the press point; only the last row carries the top edge above the
// screen. The window starts at screenTop + 200, so -900 would put it at screenTop - 700, while -20
// leaves it at screenTop + 180.
void TestCustomWindow::dragging_data() {
    QTest::addColumn<QPoint>("pointerMove");
    QTest::addColumn<bool>("stopsAtTheTop");
    QTest::newRow("down and right") << QPoint(50, 70) << false;
    QTest::newRow("left past the edge") << QPoint(-400, 0) << false;
    QTest::newRow("down past the bottom") << QPoint(0, 5000) << false;
    QTest::newRow("up a little") << QPoint(0, -20) << false;
    QTest::newRow("up past the top") << QPoint(30, -900) << true;
}

void TestCustomWindow::dragging() {
    QFETCH(QPoint, pointerMove);
    QFETCH(bool, stopsAtTheTop);
    // The screen's top edge is read rather than taken as 0, since the primary screen need not
    // start at the origin.
    const int screenTop = QGuiApplication::primaryScreen()->geometry().top();
    const QPoint start(300, screenTop + 200);
    CustomWindow window(QRect(start, QSize(64, 64)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QPoint grip(10, 12);
    const QPoint pressedAt = window.mapToGlobal(grip);
    // The events go straight to the window with sendEvent, so they are handled at once, without
    // waiting on the window system.
    QMouseEvent press(QEvent::MouseButtonPress, grip, pressedAt, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    const QPoint pointer = pressedAt + pointerMove;
    // A move event carries NoButton as its button but LeftButton in the held-buttons mask, which
    // is what marks it as a drag.
    QMouseEvent drag(QEvent::MouseMove, window.mapFromGlobal(pointer), pointer, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drag);

    // The window follows the pointer offset. For example, (50, 70) takes it from (300, top + 200)
    // to (350, top + 270). For (30, -900), x still becomes 330 but y stops at the screen top.
    const QPoint expected = start + pointerMove;
    QCOMPARE(window.pos().x(), expected.x());
    QCOMPARE(window.pos().y(), stopsAtTheTop ? screenTop : expected.y());
    QCOMPARE(window.size(), QSize(64, 64));
}

void TestCustomWindow::customViewDrawsTheShape() {
    CustomView view;
    const QImage telec = ResourcesDir::image(QStringLiteral("telec"));
    QVERIFY(!telec.isNull());
    QCOMPARE(view.image().size(), telec.size());
    // Growing the view by 20 pixels each way leaves a band around the picture where nothing should
    // be drawn.
    view.resize(telec.size() + QSize(20, 20));

    QImage drawn(view.size(), QImage::Format_ARGB32_Premultiplied);
    // The image is filled with opaque red first, so an alpha of 0 afterwards shows that the view
    // replaced those pixels rather than drawing over them.
    drawn.fill(Qt::red);
    // Without DrawWindowBackground, only the view's own painting and its children touch the image.
    view.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    // Outside the picture, and in its see-through corners, every pixel ends fully transparent.
    QCOMPARE(qAlpha(drawn.pixel(view.width() - 5, view.height() - 5)), 0);
    QCOMPARE(qAlpha(drawn.pixel(1, 1)), 0);
    // The picture itself is drawn at the view's origin.
    const QPoint middle(telec.width() / 2, telec.height() / 4);
    // The source image is converted to the same premultiplied format, so both colours are compared
    // in the same form.
    QCOMPARE(drawn.pixelColor(middle),
             telec.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixelColor(middle));
    QCOMPARE(qAlpha(drawn.pixel(middle)), 255);
}

void TestCustomWindow::whiteViewPaintsItsWholeBounds() {
    WhiteView view;
    view.resize(80, 50);
    // With WA_OpaquePaintEvent, nothing clears the widget before painting, so the view must cover
    // every pixel itself; the four corners and the centre are sampled.
    QVERIFY(view.testAttribute(Qt::WA_OpaquePaintEvent));
    const QImage drawn = view.grab().toImage();
    for (const QPoint corner : {QPoint(0, 0), QPoint(79, 0), QPoint(0, 49), QPoint(79, 49), QPoint(40, 25)})
        QCOMPARE(drawn.pixelColor(corner), QColor(Qt::white));
}

QTEST_MAIN(TestCustomWindow)
#include "tst_customwindow.moc"
