// The link-aware text view driven with the mouse: hand cursor over visible links only, the colours of a
// click, and the URL handed to the desktop (a handler of the test's own, so nothing outside opens).
#include "ui/LinkRuns.h"
#include "ui/URLMutableAttributedString.h"
#include "ui/URLTextView.h"

#include <QDesktopServices>
#include <QScrollBar>
#include <QTextCursor>
#include <QtTest>

namespace {

// The colour fill() gives detected links. A link that no press has touched is expected to keep
// exactly this colour.
const QColor linkBlue(0, 0, 255);

// Stands in for the desktop. initTestCase registers openUrl as the handler for each tested scheme,
// so a click appends the URL here and nothing is launched.
class UrlRecorder final : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void openUrl(const QUrl& url) { opened.append(url); }
};

// A cursor's charFormat reports the character before the cursor, so the cursor is placed one past
// `position` to read that character's foreground colour.
QColor colourAt(const QTextDocument* document, int position) {
    QTextCursor cursor(const_cast<QTextDocument*>(document));
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

} // namespace

// Each test gets a new view from init(), which cleanup() deletes. The URL handlers are registered
// once for the whole run.
class TestURLTextView final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void handCursorOverLinksOnly();
    void cursorAreasFollowScrolling();
    void clickOpensTheURL_data();
    void clickOpensTheURL();
    void pressDragAndRelease();
    void pressesBesideLinksSelectText_data();
    void pressesBesideLinksSelectText();

private:
    void fill(const QString& plainText);
    // Centre of the first line of a link run, in viewport coordinates.
    QPoint centreOf(const LinkRun& run) const;
    void press(QPoint at) { QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, at); }
    void drag(QPoint to);
    void release(QPoint at) { QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, at); }

    // Lives as long as the test object, because the handlers registered in initTestCase point at
    // it.
    UrlRecorder m_recorder;
    URLTextView* m_view = nullptr;
};

void TestURLTextView::initTestCase() {
    for (const char* scheme : {"http", "https", "ftp", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_recorder, "openUrl");
}

void TestURLTextView::cleanupTestCase() {
    for (const char* scheme : {"http", "https", "ftp", "mailto"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

// A fixed 360 by 120 size without a frame keeps the layout predictable. 120 pixels is short enough
// that the long text of cursorAreasFollowScrolling has to scroll.
void TestURLTextView::init() {
    m_recorder.opened.clear();
    m_view = new URLTextView;
    m_view->setReadOnly(true);
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->resize(360, 120);
    m_view->show();
    // Layout and cursor areas need a window that is shown and exposed; the test stops if it never
    // appears.
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

void TestURLTextView::cleanup() {
    delete m_view;
    m_view = nullptr;
}

// Replaces the text, marks its links in linkBlue, and then processes pending events so that the
// view is up to date before the test measures anything.
void TestURLTextView::fill(const QString& plainText) {
    m_view->document()->setPlainText(plainText);
    detectURLs(*m_view->document(), linkBlue);
    QCoreApplication::processEvents();
}

// linkRunRects works in document coordinates, so the scroll bar values are subtracted. A rect
// centred at y 200 with the bar at 150 lands at y 50 in the viewport. An empty list gives a null
// rect whose centre is (0, 0).
QPoint TestURLTextView::centreOf(const LinkRun& run) const {
    const QRectF first = linkRunRects(*m_view->document(), run).value(0);
    const QPointF scroll(m_view->horizontalScrollBar()->value(), m_view->verticalScrollBar()->value());
    return (first.center() - scroll).toPoint();
}

// Built by hand so that the move event reports the left button as held, as during a real drag.
void TestURLTextView::drag(QPoint to) {
    QMouseEvent move(QEvent::MouseMove, to, m_view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &move);
}

// One link gives exactly one cursor area. Over it the viewport shows a bitmap cursor with hot spot
// (5, 0); away from it the shape returns to what it was before hovering.
void TestURLTextView::handCursorOverLinksOnly() {
    fill(QStringLiteral("Plain words then www.kestrane.org and more plain words"));
    const LinkRun run = linkRuns(*m_view->document()).value(0);
    const QList<QRect> areas = m_view->cursorAreas();
    QCOMPARE(areas.size(), 1);
    QVERIFY(areas[0].contains(centreOf(run)));

    // The shape before any hover is the reference for plain text. The last check makes sure this
    // reference is not the link cursor itself.
    const Qt::CursorShape plainShape = m_view->viewport()->cursor().shape();
    QTest::mouseMove(m_view->viewport(), centreOf(run));
    QCOMPARE(m_view->viewport()->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(m_view->viewport()->cursor().hotSpot(), QPoint(5, 0));
    // 20 pixels left of the area, on the same line, lands on the plain words before the link.
    QTest::mouseMove(m_view->viewport(), QPoint(areas[0].left() - 20, areas[0].center().y()));
    QCOMPARE(m_view->viewport()->cursor().shape(), plainShape);
    QVERIFY(plainShape != Qt::BitmapCursor);
}

// One link on the first line and one after 30 filler lines, so each is on screen only at one end
// of the scroll range. The areas must follow what is drawn, not the whole document.
void TestURLTextView::cursorAreasFollowScrolling() {
    QString text = QStringLiteral("top www.top.org\n");
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    text += QStringLiteral("bottom jo@bottom.org");
    fill(text);
    const QList<LinkRun> runs = linkRuns(*m_view->document());
    QCOMPARE(runs.size(), 2);

    // At the top only the first link shows.
    QCOMPARE(m_view->cursorAreas().size(), 1);
    QVERIFY(m_view->cursorAreas()[0].contains(centreOf(runs[0])));

    // At the bottom only the second, where it is drawn now.
    QScrollBar* bar = m_view->verticalScrollBar();
    // Scrolls to the end; processing events lets the view recompute its areas for the new
    // position.
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    QCOMPARE(m_view->cursorAreas().size(), 1);
    const QPoint bottom = centreOf(runs[1]);
    // The centre must lie inside the viewport, so the next check tests a link that is actually
    // drawn.
    QVERIFY(m_view->viewport()->rect().contains(bottom));
    QVERIFY(m_view->cursorAreas()[0].contains(bottom));

    // Half a line scrolled out: the area is cut at the edge of the view.
    const QRectF firstRect = linkRunRects(*m_view->document(), runs[0]).value(0);
    // Scrolling by the y of the first link's centre hides its upper half. The area that remains
    // starts at the top of the viewport and is shorter than the line.
    bar->setValue(int(firstRect.center().y()));
    QCoreApplication::processEvents();
    QCOMPARE(m_view->cursorAreas().size(), 1);
    QCOMPARE(m_view->cursorAreas()[0].top(), 0);
    QVERIFY(m_view->cursorAreas()[0].height() < firstRect.height());
}

// Each token is found inside a sentence and becomes the URL the desktop receives: a bare web host
// gets http, an ftp host gets ftp, and an address gets mailto.
void TestURLTextView::clickOpensTheURL_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("web") << "www.kestrane.org" << QUrl(QStringLiteral("http://www.kestrane.org"));
    QTest::newRow("ftp") << "ftp.gnu.org/gnu" << QUrl(QStringLiteral("ftp://ftp.gnu.org/gnu"));
    QTest::newRow("mail") << "jo@kestrane.org" << QUrl(QStringLiteral("mailto:jo@kestrane.org"));
}

void TestURLTextView::clickOpensTheURL() {
    QFETCH(QString, token);
    QFETCH(QUrl, url);
    fill(QStringLiteral("Write to ") + token + QStringLiteral(" today"));
    const LinkRun run = linkRuns(*m_view->document()).value(0);
    // Taken before the click, to show afterwards that the press on the link left the insertion
    // point where it was.
    const int insertionPoint = m_view->textCursor().position();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centreOf(run));
    QCOMPARE(m_recorder.opened, QList<QUrl>{url});
    // The whole run is recoloured as visited, checked at its first and its last character.
    QCOMPARE(colourAt(m_view->document(), run.start), LinkColours::visited());
    QCOMPARE(colourAt(m_view->document(), run.end - 1), LinkColours::visited());
    // A press on a link neither selects nor moves the insertion point.
    QVERIFY(!m_view->textCursor().hasSelection());
    QCOMPARE(m_view->textCursor().position(), insertionPoint);
}

// The link shows pressed only while the held button is over it, and visited otherwise. Releasing
// away from it opens nothing.
void TestURLTextView::pressDragAndRelease() {
    fill(QStringLiteral("Site www.kestrane.org here"));
    const LinkRun run = linkRuns(*m_view->document()).value(0);
    const QPoint on = centreOf(run);
    // 60 pixels down is below the single line of text, off the link.
    const QPoint off = on + QPoint(0, 60);

    press(on);
    QCOMPARE(colourAt(m_view->document(), run.start), LinkColours::pressed());
    drag(off);
    QCOMPARE(colourAt(m_view->document(), run.start), LinkColours::visited());
    drag(on);
    QCOMPARE(colourAt(m_view->document(), run.start), LinkColours::pressed());
    drag(off);
    release(off);
    QVERIFY(m_recorder.opened.isEmpty());
    QCOMPARE(colourAt(m_view->document(), run.start), LinkColours::visited());
    QVERIFY(!m_view->textCursor().hasSelection());

    // Out and back in before the release: the URL opens once.
    press(on);
    drag(off);
    drag(on);
    release(on);
    QCOMPARE(m_recorder.opened.size(), 1);
    QCOMPARE(colourAt(m_view->document(), run.start), LinkColours::visited());
}

// Two start points for a drag: plain words left of the link, or empty space right of a link that
// ends its line.
void TestURLTextView::pressesBesideLinksSelectText_data() {
    QTest::addColumn<bool>("besideTheLineEnd");
    QTest::newRow("on plain text") << false;
    QTest::newRow("beside a link that ends its line") << true;
}

// In both cases the view must select text as usual, open nothing, and leave the link in its
// detected colour.
void TestURLTextView::pressesBesideLinksSelectText() {
    QFETCH(bool, besideTheLineEnd);
    fill(QStringLiteral("Some plain words www.kestrane.org\nsecond line of plain words"));
    const LinkRun run = linkRuns(*m_view->document()).value(0);
    const QRectF rect = linkRunRects(*m_view->document(), run).value(0);
    // 30 pixels right of the rect is past the end of the line that the link ends; 40 pixels left
    // falls on the plain words.
    const QPoint start = besideTheLineEnd ? QPoint(int(rect.right()) + 30, int(rect.center().y()))
                                          : QPoint(int(rect.left()) - 40, int(rect.center().y()));
    press(start);
    // The drag goes one line height down, into the second line, so that the selection spans text.
    drag(start + QPoint(0, int(rect.height())));
    release(start + QPoint(0, int(rect.height())));
    QVERIFY(m_recorder.opened.isEmpty());
    // Still linkBlue: neither the pressed nor the visited colour was applied.
    QCOMPARE(colourAt(m_view->document(), run.start), linkBlue);
    QVERIFY(m_view->textCursor().hasSelection());
}

QTEST_MAIN(TestURLTextView)
#include "tst_urltextview.moc"
