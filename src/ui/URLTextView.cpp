/*
 * A text view that makes anchor runs clickable on its own. Cursor areas, rebuilt from the visible
 * link areas whenever layout, contents, size or scroll change, switch the viewport cursor to a
 * hand. A left press on a run starts tracking: the run is coloured pressed while the pointer stays
 * inside its press-time rectangles, and a release inside opens the URL. The tracking state lives
 * in m_tracking, m_trackedRun, m_trackedRects and m_shownPressed, and only a left or right release
 * clears it.
 */
#include "ui/URLTextView.h"

#include "platform/ResourcesDir.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QUrl>
#include <QtDebug>
#include <algorithm>

URLTextView::URLTextView(QWidget* parent)
    : QTextEdit(parent) {
    // Tracking lets moves reach mouseMoveEvent with no button held, which the hand cursor needs.
    viewport()->setMouseTracking(true);
    const auto rebuild = [this] { resetCursorRects(); };
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, rebuild);
    connect(document(), &QTextDocument::contentsChanged, this, rebuild);
    resetCursorRects();
}

const QCursor& URLTextView::handCursor() {
    // Made once and kept for the life of the process; the fingertip, 5 points in on the top row, clicks.
    static const QCursor* sHandCursor = [] {
        const QImage hand = ResourcesDir::image(QStringLiteral("hand"));
        if (hand.isNull()) {
            qWarning("Kestrane: no image \"hand\"; links show the system's pointing hand");
            return new QCursor(Qt::PointingHandCursor);
        }
        return new QCursor(QPixmap::fromImage(hand), 5, 0);
    }();
    return *sHandCursor;
}

QPointF URLTextView::toDocument(const QPointF& viewportPosition) const {
    return viewportPosition + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void URLTextView::resetCursorRects() {
    // Builds the hand cursor now, so a missing-image warning comes up when the view is made, not
    // at the first hover.
    handCursor();
    // The visible part in document coordinates: e.g. scrolled by (0, 120) with a 300 by 200
    // viewport, it spans y 120 to 320.
    const QRectF visible(toDocument(QPointF(0, 0)), QSizeF(viewport()->size()));
    const QPointF offset = -visible.topLeft();
    m_cursorAreas.clear();
    for (const LinkArea& area : visibleLinkAreas(*document(), visible)) {
        // Aligned rects round outward to whole pixels and are then cut to the viewport.
        const QRect rect = area.rect.translated(offset).toAlignedRect().intersected(viewport()->rect());
        if (!rect.isEmpty())
            m_cursorAreas.append(rect);
    }
    // Links that move under a still pointer (the view scrolled) change the cursor too.
    if (viewport()->underMouse())
        showCursorAt(viewport()->mapFromGlobal(QCursor::pos()));
}

void URLTextView::showCursorAt(const QPoint& viewportPosition) {
    const bool overLink = std::any_of(m_cursorAreas.cbegin(), m_cursorAreas.cend(),
                                      [&](const QRect& area) { return area.contains(viewportPosition); });
    // The cursor changes only when the pointer crosses an area's edge; the cursor saved before the
    // hand, such as the editor's I-beam, is what comes back.
    if (overLink == m_showingHand)
        return;
    if (overLink) {
        m_cursorBeforeHand = viewport()->cursor();
        viewport()->setCursor(handCursor());
    } else {
        viewport()->setCursor(m_cursorBeforeHand);
    }
    m_showingHand = overLink;
}

bool URLTextView::insideTrackedRun(const QPointF& viewportPosition) const {
    const QPointF position = toDocument(viewportPosition);
    return std::any_of(m_trackedRects.cbegin(), m_trackedRects.cend(),
                       [&](const QRectF& rect) { return rect.contains(position); });
}

bool URLTextView::beginLinkPress(const QPointF& viewportPosition) {
    if (document()->isEmpty())
        return false;
    // The nearest cursor position lies on either side of the glyph under the pointer; a press beside the end
    // of a line finds a character but lies outside its run.
    const QPointF position = toDocument(viewportPosition);
    // E.g. a pointer on the right half of character 15 gives 16, so 16 is tried first and then 15.
    const int nearest = document()->documentLayout()->hitTest(position, Qt::FuzzyHit);
    for (const int character : {nearest, nearest - 1}) {
        if (character < 0)
            continue;
        const LinkRun run = linkRunAt(*document(), character);
        if (!run.isLink())
            continue;
        const QList<QRectF> rects = linkRunRects(*document(), run);
        if (std::none_of(rects.cbegin(), rects.cend(),
                         [&](const QRectF& rect) { return rect.contains(position); }))
            continue;
        m_tracking = true;
        m_trackedRun = run;
        // The rects are kept in document coordinates, so a scroll during the press still tests the
        // right place.
        m_trackedRects = rects;
        m_shownPressed = true;
        colourLinkRun(*document(), run, LinkColours::pressed());
        return true;
    }
    return false;
}

void URLTextView::mousePressEvent(QMouseEvent* event) {
    // While tracking, further presses are swallowed so that no second button reaches the editor
    // mid-press.
    if (m_tracking) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && beginLinkPress(event->position())) {
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void URLTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click on a link is one more press on it, never a word selection.
    if (m_tracking || (event->button() == Qt::LeftButton && beginLinkPress(event->position()))) {
        event->accept();
        return;
    }
    QTextEdit::mouseDoubleClickEvent(event);
}

void URLTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_tracking) {
        QTextEdit::mouseMoveEvent(event);
        showCursorAt(event->position().toPoint());
        return;
    }
    event->accept();
    const bool inside = insideTrackedRun(event->position());
    // Recolouring only on a change matters: each colourLinkRun edits the document, which fires
    // contentsChanged and rebuilds the cursor areas.
    if (inside && !m_shownPressed) {
        colourLinkRun(*document(), m_trackedRun, LinkColours::pressed());
        m_shownPressed = true;
    } else if (!inside && m_shownPressed) {
        colourLinkRun(*document(), m_trackedRun, LinkColours::visited());
        m_shownPressed = false;
    }
}

void URLTextView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_tracking) {
        QTextEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Releases of other buttons leave the press going; a left or right release ends it.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    m_tracking = false;
    if (insideTrackedRun(event->position())) {
        const QUrl url(m_trackedRun.url, QUrl::StrictMode);
        if (!QDesktopServices::openUrl(url))
            qWarning("Kestrane: no application opened %s", qPrintable(url.toDisplayString()));
    }
    // The run ends in the visited colour whether or not the release opened it.
    colourLinkRun(*document(), m_trackedRun, LinkColours::visited());
    m_shownPressed = false;
}

void URLTextView::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // Cursor areas are in viewport coordinates, so both a resize and a scroll make them stale.
    resetCursorRects();
}

void URLTextView::scrollContentsBy(int dx, int dy) {
    QTextEdit::scrollContentsBy(dx, dy);
    resetCursorRects();
}
