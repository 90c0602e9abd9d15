/*
 * Paints the packaged image on a see-through widget and, once shown, cuts the enclosing window
 * down to the image's opaque pixels.
 */
#include "ui/CustomView.h"

#include "platform/ResourcesDir.h"

#include <QBitmap>
#include <QPainter>
#include <QRegion>

CustomView::CustomView(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    circleImage = ResourcesDir::image(QStringLiteral("telec"));
    update();
}

void CustomView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Source mode first clears the widget to transparent, so nothing drawn earlier shows through;
    // the image is then blended normally.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPoint(0, 0), circleImage);
}

void CustomView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    shapeWindow();
}

void CustomView::shapeWindow() {
    if (circleImage.isNull() || !circleImage.hasAlphaChannel())
        return;
    const QRegion shape(QBitmap::fromImage(circleImage.createAlphaMask()));
    // The mask is in window coordinates, so the region is shifted by this view's offset inside the
    // window.
    window()->setMask(shape.translated(mapTo(window(), QPoint(0, 0))));
}
