/*
 * Turns a window's activation into becameKey, and its deactivation or hiding into resignedKey,
 * through an event filter the window owns; the filter never consumes an event.
 */
#include "ui/WindowKeyWatcher.h"

#include <QEvent>
#include <QWidget>

WindowKeyWatcher* WindowKeyWatcher::watch(QWidget* window) {
    auto* watcher = new WindowKeyWatcher(window);
    window->installEventFilter(watcher);
    return watcher;
}

bool WindowKeyWatcher::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        emit becameKey();
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        emit resignedKey();
        break;
    default:
        break;
    }
    return false;
}
