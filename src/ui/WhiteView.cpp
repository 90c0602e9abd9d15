#include "ui/WhiteView.h"

#include <QPainter>

WhiteView::WhiteView(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WhiteView::paintEvent(QPaintEvent* /*event*/) {
    // The whole view, whatever part was asked for.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
