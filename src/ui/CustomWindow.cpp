/*
 * Keeps a frameless window on top and moves it with left-button drags: the press records the
 * pointer's offset from the window origin, and each move places the window so that offset holds.
 */
#include "ui/CustomWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

CustomWindow::CustomWindow(const QRect& contentRect, Qt::WindowFlags /*ignoredFlags*/)
    : QWidget(nullptr,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint) {
    // A window that stays on top stands in for the status-window level of other desktops.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setWindowOpacity(1.0);
    setGeometry(contentRect);
}

QPoint CustomWindow::originForPointer(const QPointF& pointer) const {
    QPointF origin = pointer - initialLocation;
    if (const QScreen* mainScreen = QGuiApplication::primaryScreen())
        origin.setY(std::max(origin.y(), qreal(mainScreen->geometry().top())));
    return origin.toPoint();
}

void CustomWindow::mousePressEvent(QMouseEvent* event) {
    initialLocation = event->globalPosition() - QPointF(frameGeometry().topLeft());
    activateWindow();
    event->accept();
}

void CustomWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    move(originForPointer(event->globalPosition()));
    event->accept();
}
