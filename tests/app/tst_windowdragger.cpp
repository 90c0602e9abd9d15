// The background drag of a window, driven by mouse and key events through the window system layer: the window
// follows the pointer once it has travelled, and whatever ends the drag leaves it where it is.
#include "app/WindowDragger.h"

#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

namespace {

// Each value names one way a drag can end. endingStopsTheFollow_data adds one row for each value.
enum class Ending { Release, Escape, OtherWindowActive, Popup, MoveWithoutButton, PointerLeaves };

} // namespace

// Needed so that QTest::addColumn<Ending> and QFETCH can carry the enum inside a QVariant.
Q_DECLARE_METATYPE(Ending)

class TestWindowDragger final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void plainClickMovesNothing();
    void windowFollowsTheDrag();
    void dragFromAGroupBox();
    void endingStopsTheFollow_data();
    void endingStopsTheFollow();

private:
    // Sends pointer events at global positions, as the window system would.
    void pressAt(QPoint global);
    void moveTo(QPoint global);
    void releaseAt(QPoint global);
    QPoint bareBackground() const;

    // Owns the top-level window. Resetting it in cleanup also deletes the layout and the group
    // box, so m_box is only a non-owning pointer that init sets again.
    std::unique_ptr<QWidget> m_window;
    QGroupBox* m_box = nullptr;
};

// Each test gets a new window. The 40-pixel margins leave bare background around the group box, so
// the point (10, 10) used by bareBackground hits no child. The wait makes init fail when the
// window never becomes active, so no test runs against an inactive window.
void TestWindowDragger::init() {
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(40, 40, 40, 40);
    m_box = new QGroupBox(QStringLiteral("Box"));
    m_box->setMinimumSize(120, 80);
    layout->addWidget(m_box);
    WindowDragger::install(m_window.get());
    m_window->setGeometry(200, 200, 300, 240);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestWindowDragger::cleanup() {
    // Whatever a test left pressed is let go before the next one.
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    m_window.reset();
}

// The QTest window functions take window-local points, so each helper maps from global first. The
// window moves during a drag, so a fixed local point would travel with it; global points keep the
// pointer's path fixed on the screen.
void TestWindowDragger::pressAt(QPoint global) {
    QWindow* window = m_window->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, window->mapFromGlobal(global));
}

void TestWindowDragger::moveTo(QPoint global) {
    QWindow* window = m_window->windowHandle();
    QTest::mouseMove(window, window->mapFromGlobal(global));
}

void TestWindowDragger::releaseAt(QPoint global) {
    QWindow* window = m_window->windowHandle();
    QTest::mouseRelease(window, Qt::LeftButton, {}, window->mapFromGlobal(global));
}

// The point (10, 10) lies inside the 40-pixel margin. The Q_ASSERT only guards that in debug
// builds.
QPoint TestWindowDragger::bareBackground() const {
    const QPoint local(10, 10);
    Q_ASSERT(!m_window->childAt(local));
    return m_window->mapToGlobal(local);
}

// A one-pixel move between press and release must not start a drag. A 60-pixel move after the
// release must not move the window either.
void TestWindowDragger::plainClickMovesNothing() {
    const QPoint origin = m_window->pos();
    const QPoint start = bareBackground();
    pressAt(start);
    moveTo(start + QPoint(1, 0));
    releaseAt(start + QPoint(1, 0));
    moveTo(start + QPoint(60, 60));
    QCOMPARE(m_window->pos(), origin);
}

// The window ends up offset by the pointer's whole travel from the press, (70, 45), and not only
// by the travel after the first move. QTRY_COMPARE keeps processing events and retrying in case
// the move lands later.
void TestWindowDragger::windowFollowsTheDrag() {
    const QPoint origin = m_window->pos();
    const QPoint start = bareBackground();
    pressAt(start);
    moveTo(start + QPoint(30, 0));
    moveTo(start + QPoint(70, 45));
    QTRY_COMPARE(m_window->pos(), origin + QPoint(70, 45));
    releaseAt(start + QPoint(70, 45));
}

// The press lands 6 pixels inside the group box's bottom-right corner, away from its title. The
// next line checks that the point hits the box itself, so a press on a group box must drag the
// window too.
void TestWindowDragger::dragFromAGroupBox() {
    const QPoint origin = m_window->pos();
    const QPoint start = m_box->mapToGlobal(QPoint(m_box->width() - 6, m_box->height() - 6));
    QCOMPARE(m_window->childAt(m_window->mapFromGlobal(start)), m_box);
    pressAt(start);
    moveTo(start + QPoint(-50, 20));
    QTRY_COMPARE(m_window->pos(), origin + QPoint(-50, 20));
    releaseAt(start + QPoint(-50, 20));
}

void TestWindowDragger::endingStopsTheFollow_data() {
    QTest::addColumn<Ending>("ending");
    QTest::newRow("button released") << Ending::Release;
    QTest::newRow("Escape pressed") << Ending::Escape;
    QTest::newRow("another window made active") << Ending::OtherWindowActive;
    QTest::newRow("a popup opens") << Ending::Popup;
    QTest::newRow("pointer moves with no button held") << Ending::MoveWithoutButton;
    QTest::newRow("pointer leaves the window") << Ending::PointerLeaves;
}

void TestWindowDragger::endingStopsTheFollow() {
    QFETCH(Ending, ending);
    const QPoint origin = m_window->pos();
    const QPoint start = bareBackground();
    pressAt(start);
    moveTo(start + QPoint(40, 30));
    QTRY_COMPARE(m_window->pos(), origin + QPoint(40, 30));
    const QPoint stopped = m_window->pos();

    // These are declared before the switch because a case label may not jump past their
    // construction. They also live to the end of the function, so the other window stays shown and
    // active during the final move.
    QWidget other;
    QMenu popup;
    switch (ending) {
    case Ending::Release:
        releaseAt(start + QPoint(40, 30));
        break;
    case Ending::Escape:
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Escape);
        break;
    case Ending::OtherWindowActive:
        // It is placed at 700,500. The main window covers 200..500 by 200..440, so the two windows
        // do not overlap.
        other.setGeometry(700, 500, 100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        break;
    case Ending::Popup:
        popup.addAction(QStringLiteral("Item"));
        // The popup opens where the pointer is, is waited on and is closed again. Opening it alone
        // has to end the drag.
        popup.popup(start + QPoint(40, 30));
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        popup.close();
        break;
    case Ending::MoveWithoutButton: {
        // The release went somewhere else: the next move says no button is held.
        const QPoint at = start + QPoint(45, 30);
        // No button and no buttons held. The event is sent straight to the widget, bypassing the
        // window-system layer.
        QMouseEvent bare(QEvent::MouseMove, m_window->mapFromGlobal(at), at, Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(m_window.get(), &bare);
        break;
    }
    case Ending::PointerLeaves: {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m_window.get(), &leave);
        break;
    }
    }

    // The pointer goes on moving, as if the button were still held: the window stays put.
    QTest::mouseMove(m_window->windowHandle(),
                     m_window->windowHandle()->mapFromGlobal(start + QPoint(160, 120)));
    // One pass of the event loop lets any queued move take effect before the exact comparison with
    // the stopped position.
    QCoreApplication::processEvents();
    QCOMPARE(m_window->pos(), stopped);
}

// With QtWidgets included, QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestWindowDragger)
#include "tst_windowdragger.moc"
