#include "crop/MyView2.h"

#include "platform/Defaults.h"

#include <QPainter>

namespace {

// The stroke width in force when a stored weight has no width of its own: a process-wide setting that the
// last width set keeps, as the toolkit's default line width does.
qreal& defaultLineWidth() {
    static qreal width = 1.0;
    return width;
}

std::optional<int> storedIndex(const QString& key) {
    const Defaults& defaults = Defaults::shared();
    if (!defaults.has(key))
        return std::nullopt;
    return defaults.intValue(key);
}

} // namespace

MyView2::MyView2(QWidget* parent)
    : QWidget(parent) {
    // Draws no background, so the picture below shows through; clicks go to the window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    NotificationCenter::shared().addObserver(this, QStringLiteral("rectHasChanged2"),
                                             [this](const UserInfo& info) { changeRect(info); });
}

MyView2::~MyView2() {
    NotificationCenter::shared().removeObserver(this);
}

void MyView2::changeRect(const UserInfo& userInfo) {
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
    return m_source.isEmpty() ? size() : m_source;
}

void MyView2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen = painter.pen();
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

    pen.setColor(Qt::black);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(0, 0), bounds));
}
