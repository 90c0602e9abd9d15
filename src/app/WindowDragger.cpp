#include "app/WindowDragger.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

void WindowDragger::install(QWidget* background) {
    auto* dragger = new WindowDragger(background);
    background->installEventFilter(dragger);
    for (QGroupBox* box : background->findChildren<QGroupBox*>())
        box->installEventFilter(dragger);
}

bool WindowDragger::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    auto* press = static_cast<QMouseEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (press->button() != Qt::LeftButton || !widget || !widget->window()->windowHandle())
        return false;
    return widget->window()->windowHandle()->startSystemMove();
}
