/*
 * Keeps the last frame handed to it and paints it centred on black, scaled to fit the widget while
 * keeping its proportions.
 */
#include "crop/VideoFrameView.h"

#include <QPainter>

VideoFrameView::VideoFrameView(QWidget* parent) : QWidget(parent) {
    // Each paint fills the whole rectangle black before drawing, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void VideoFrameView::setFrame(const QImage& frame) {
    m_frame = frame;
    update();
}

void VideoFrameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    // A 1920x1080 frame in an 800x600 widget becomes 800x450, and centring leaves 75-pixel black
    // bands above and below.
    QRect target(QPoint(), m_frame.size().scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_frame);
}
