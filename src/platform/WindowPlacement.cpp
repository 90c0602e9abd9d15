/*
 * Saves and restores a window's geometry in the shared defaults under a key chosen by the caller.
 * On its first call for a window, showWhereItWas restores the stored geometry or falls back to
 * centring. It then attaches a PlaceKeeper child that writes the geometry on each move, resize,
 * hide and close. The keeper, found by its object name, marks the window as set up, so later calls
 * only bring it to the front.
 */
#include "platform/WindowPlacement.h"

#include "platform/Defaults.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Stores the place of the window it watches each time it moves, is resized or hides.
class PlaceKeeper final : public QObject {
public:
    // The keeper is a child of the window, so it is deleted with it, and its event filter goes
    // with it.
    PlaceKeeper(QWidget* window, QString key)
        : QObject(window)
        , m_key(std::move(key)) {
        setObjectName(QStringLiteral("PlaceKeeper"));
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Hide || type == QEvent::Close) {
            auto* window = static_cast<QWidget*>(watched);
            // A move or resize while the window is hidden is skipped, so geometry set before
            // showing does not overwrite the stored place. A hide or close still stores it.
            if (window->isVisible() || type == QEvent::Hide || type == QEvent::Close)
                WindowPlacement::rememberPlace(window, m_key);
        }
        // Returning false lets the window handle the event as usual.
        return false;
    }

private:
    QString m_key;
};

bool restorePlace(QWidget* window, const QString& key) {
    const QVariant stored = Defaults::shared().value(key);
    // A missing key, or data that restoreGeometry rejects, counts as failure, and the caller then
    // centres the window.
    if (!stored.isValid() || !window->restoreGeometry(stored.toByteArray()))
        return false;
    // restoreGeometry moves a window off a screen that has gone back onto one; a place no screen shows
    // at all is a failure all the same.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(window->frameGeometry()))
            return true;
    return false;
}

} // namespace

namespace WindowPlacement {

void centreAndBringToFront(QWidget* window) {
    window->adjustSize();
    if (const QScreen* screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void showWhereItWas(QWidget* window, const QString& key) {
    // Only a direct child with this object name counts, so the keeper is created once per window.
    if (!window->findChild<PlaceKeeper*>(QStringLiteral("PlaceKeeper"), Qt::FindDirectChildrenOnly)) {
        if (!restorePlace(window, key)) {
            centreAndBringToFront(window);
            // On a first showing the keeper is added after centring, and the place is stored at
            // once. The next run then finds it even if the window is never moved.
            new PlaceKeeper(window, key);
            rememberPlace(window, key);
            return;
        }
        // A restored window keeps its stored place and is only brought to the front.
        new PlaceKeeper(window, key);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void rememberPlace(const QWidget* window, const QString& key) {
    Defaults::shared().setValue(key, window->saveGeometry());
}

} // namespace WindowPlacement
