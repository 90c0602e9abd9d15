#pragma once

#include "ui/LinkRuns.h"

#include <QCursor>
#include <QList>
#include <QRect>
#include <QTextEdit>

// A rich-text view whose link runs behave as links: the hand cursor over the visible ones, orange while a
// click on one is held, the visited colour after it, and the URL opened by the desktop when the click ends
// on the link. Anywhere else the view is an ordinary text view (selection, insertion point).
class URLTextView final : public QTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(URLTextView)

public:
    explicit URLTextView(QWidget* parent = nullptr);

    // Rebuilds the hand-cursor areas; the view does it itself after scrolling, resizing and text changes.
    void resetCursorRects();
    // The hand-cursor areas, in viewport coordinates.
    QList<QRect> cursorAreas() const { return m_cursorAreas; }

    // The one hand cursor of the process, made from the image "hand".
    static const QCursor& handCursor();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QPointF toDocument(const QPointF& viewportPosition) const;
    bool insideTrackedRun(const QPointF& viewportPosition) const;
    // Starts tracking when the press lies on a link run; false leaves the press to the text view.
    bool beginLinkPress(const QPointF& viewportPosition);
    void showCursorAt(const QPoint& viewportPosition);

    QList<QRect> m_cursorAreas;
    bool m_showingHand = false;
    QCursor m_cursorBeforeHand;

    // The link run under a held click, and whether it is shown pressed.
    bool m_tracking = false;
    LinkRun m_trackedRun;
    QList<QRectF> m_trackedRects;
    bool m_shownPressed = false;
};
