#include "app/WindowDragger.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Whatever of these happens during a drag ends it: without it the window could stay glued to the pointer
// (a release that went elsewhere, a popup that took the mouse, another window that took the focus).
// `watched` received the event; `dragged` is the window being dragged.
bool endsDrag(const QObject* watched, const QEvent* event, const QWidget* dragged) {
    const auto* widget = watched->isWidgetType() ? static_cast<const QWidget*>(watched) : nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonPress:
    case QEvent::ApplicationDeactivate:
        return true;
    case QEvent::MouseMove:
        return !(static_cast<const QMouseEvent*>(event)->buttons() & Qt::LeftButton);
    case QEvent::KeyPress:
        return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
    case QEvent::Show:
        return widget && widget->windowType() == Qt::Popup;
    case QEvent::FocusOut:
        return widget && widget->window() == dragged;
    case QEvent::WindowDeactivate:
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::Close:
        return widget == dragged;
    default:
        return false;
    }
}

} // namespace

void WindowDragger::install(QWidget* background) {
    auto* dragger = new WindowDragger(background);
    background->installEventFilter(dragger);
    for (QGroupBox* box : background->findChildren<QGroupBox*>())
        box->installEventFilter(dragger);
}

bool WindowDragger::eventFilter(QObject* watched, QEvent* event) {
    if (!m_window)
        return event->type() == QEvent::MouseButtonPress && pressed(watched, event);

    // While a drag is under way the whole application is watched, so its end is seen wherever it happens.
    if (event->type() == QEvent::MouseMove && !endsDrag(watched, event, m_window)) {
        moved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    // The ending event goes on to its receiver: Qt's own tracking of the pressed button must see it too.
    if (endsDrag(watched, event, m_window))
        end();
    return false;
}

bool WindowDragger::pressed(QObject* watched, QEvent* event) {
    auto* press = static_cast<QMouseEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (press->button() != Qt::LeftButton || !widget)
        return false;
    m_window = widget->window();
    m_pressAt = press->globalPosition().toPoint();
    m_offset = m_pressAt - m_window->pos();
    m_following = false;
    qApp->installEventFilter(this);
    return true;
}

void WindowDragger::moved(QPoint global) {
    if (!m_following) {
        if ((global - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return;
        // The window manager's own move ends with the button, whatever happens to our events.
        QWindow* handle = m_window->windowHandle();
        if (handle && handle->startSystemMove()) {
            end();
            return;
        }
        m_following = true;
    }
    m_window->move(global - m_offset);
}

void WindowDragger::end() {
    qApp->removeEventFilter(this);
    m_window = nullptr;
    m_following = false;
}
