/*
 * Draws the crop lines over the picture and lets the user drag them. Distances arrive only through
 * the rectHasChanged2 observer, and paintEvent places the lines at the view's scale over the
 * source size. The mouse handlers find the line under a press, emit the crop each move gives and
 * end the drag on release. The observer registered in the constructor is removed in the
 * destructor.
 */
#include "crop/MyView2.h"

#include "platform/Defaults.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The stroke width in force when a stored weight has no width of its own: a process-wide setting that the
// last width set keeps, as the toolkit's default line width does.
qreal& defaultLineWidth() {
    // Static, so it is shared by every overlay; it starts at 1.0 and keeps the last valid width,
    // so a later out-of-range stored weight still draws at that width.
    static qreal width = 1.0;
    return width;
}

std::optional<int> storedIndex(const QString& key) {
    const Defaults& defaults = Defaults::shared();
    if (!defaults.has(key))
        return std::nullopt;
    // A present key is read as an int; whether it fits a table is left to cropLineColour and
    // cropLineWidth.
    return defaults.intValue(key);
}

} // namespace

MyView2::MyView2(QWidget* parent)
    : QWidget(parent) {
    // Draws no background, so the picture below shows through. Follows the pointer to show, by the cursor,
    // which line a press would take.
    setMouseTracking(true);
    NotificationCenter::shared().addObserver(this, QStringLiteral("rectHasChanged2"),
                                             [this](const UserInfo& info) { changeRect(info); });
}

MyView2::~MyView2() {
    NotificationCenter::shared().removeObserver(this);
}

void MyView2::changeRect(const UserInfo& userInfo) {
    // The userInfo's left and right are stored as they arrive, so `left` here is measured from the
    // right edge.
    const OverlayDistances received = overlayDistancesFromUserInfo(userInfo);
    top = received.top;
    left = received.left;
    right = received.right;
    bottom = received.bottom;
    update();
}

void MyView2::setSourceSize(const QSize& source) {
    m_source = source;
    update();
}

QSize MyView2::sourceSize() const {
    // Until a source size is set the view's own size is used, making the scale 1.
    return m_source.isEmpty() ? size() : m_source;
}

std::optional<CropEdge> MyView2::lineAt(const QPointF& position) const {
    // The overlay's swapped distances are turned back into side crops before hit-testing.
    return cropLineAt(position, QSizeF(size()), sourceSize(), cropValuesFromOverlay(distances()));
}

void MyView2::showCursorFor(std::optional<CropEdge> edge) {
    if (!edge)
        unsetCursor();
    else if (*edge == CropEdge::Top || *edge == CropEdge::Bottom)
        setCursor(Qt::SizeVerCursor);
    else
        setCursor(Qt::SizeHorCursor);
}

void MyView2::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragged = lineAt(event->position());
    showCursorFor(m_dragged);
    // A press away from every line is left unaccepted, so it goes on to the parent and no drag
    // starts.
    event->setAccepted(m_dragged.has_value());
}

void MyView2::mouseMoveEvent(QMouseEvent* event) {
    // Without a drag only the cursor follows the pointer, showing which line a press would take.
    if (!m_dragged) {
        showCursorFor(lineAt(event->position()));
        event->ignore();
        return;
    }
    // The overlay does not move its own line here; its distances change only when a
    // rectHasChanged2 arrives with the new crop.
    emit cropLineDragged(*m_dragged, draggedCropValue(*m_dragged, event->position(), QSizeF(size()),
                                                      sourceSize(), cropValuesFromOverlay(distances())));
}

void MyView2::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragged || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The crop stays where the last move put it.
    m_dragged.reset();
    showCursorFor(lineAt(event->position()));
}

void MyView2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen = painter.pen();
    // Colour and weight are read from the defaults at each draw, so a pop-up change shows on the
    // next repaint.
    if (const std::optional<QColor> colour = cropLineColour(storedIndex(QStringLiteral("couleurLineCrop"))))
        pen.setColor(*colour);
    if (const std::optional<qreal> width = cropLineWidth(storedIndex(QStringLiteral("weightLineCrop"))))
        defaultLineWidth() = *width;
    pen.setWidthF(defaultLineWidth());
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const QSizeF bounds = size();
    for (const QLineF& line : cropOverlayLines(bounds, distances(), viewScale(bounds, QSizeF(sourceSize()))))
        painter.drawLine(line);

    // The frame reuses the line width and flat caps, only in black.
    pen.setColor(Qt::black);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(0, 0), bounds));
}
