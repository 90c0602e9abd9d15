/*
 * A label that shows its image scaled down to fit and hands drags and drops to FileDrop. The
 * pixmap is rebuilt from the full image kept in m_image on each set and each resize, so shrinking
 * and then growing the label loses no detail.
 */
#include "intake/DragImgView.h"

#include "intake/FileDrop.h"

#include <QPixmap>

DragImgView::DragImgView(QWidget* parent)
    : QLabel(parent) {
    setAcceptDrops(true);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
}

void DragImgView::setImage(const QImage& image) {
    m_image = image;
    showScaled();
}

void DragImgView::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showScaled();
}

void DragImgView::showScaled() {
    if (m_image.isNull()) {
        setPixmap({});
        return;
    }
    // Shown whole and proportionally, never enlarged past its natural size.
    const QSize bounded = m_image.size().boundedTo(size());
    const QSize fitted = m_image.size().scaled(bounded, Qt::KeepAspectRatio);
    setPixmap(QPixmap::fromImage(m_image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void DragImgView::dragEnterEvent(QDragEnterEvent* event) {
    FileDrop::dragEnter(this, event);
}

void DragImgView::dragLeaveEvent(QDragLeaveEvent*) {
    update();
}

void DragImgView::dropEvent(QDropEvent* event) {
    FileDrop::drop(this, event);
}
