/*
 * Paints a white box with a gray border and a fixed black inner frame, and hands drags and drops
 * to FileDrop.
 */
#include "intake/VobView.h"

#include "intake/FileDrop.h"

#include <QPainter>

VobView::VobView(QWidget* parent)
    : QWidget(parent) {
    setAcceptDrops(true);
    // paintEvent fills the whole rect itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VobView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Qt::gray, 2.0));
    painter.drawRect(QRectF(rect()));
    // A fixed inner frame, 9 points in from the bottom-left corner whatever the view's size.
    const QRectF frame(9, height() - 9 - 122, 162, 122);
    painter.setPen(QPen(Qt::black, 2.0));
    painter.drawRect(frame);
}

void VobView::dragEnterEvent(QDragEnterEvent* event) {
    FileDrop::dragEnter(this, event);
}

void VobView::dragLeaveEvent(QDragLeaveEvent*) {
    update();
}

void VobView::dropEvent(QDropEvent* event) {
    FileDrop::drop(this, event);
}
