#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// Lets a window be moved by dragging any bare part of its background, not only its title bar.
// The move starts only once the pointer has travelled a little with the button held, so a plain click never
// moves anything. The window manager moves the window when it can; otherwise the window follows the pointer
// until the button is released, the pointer leaves, the window loses focus, a popup opens or Escape is
// pressed, whichever comes first, so the window is never left stuck to the pointer.
class WindowDragger final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowDragger)

public:
    // Watches `background` and every container inside it.
    static void install(QWidget* background);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowDragger(QObject* parent) : QObject(parent) {}

    bool pressed(QObject* watched, QEvent* event);
    void moved(QPoint global);
    void end();

    QPointer<QWidget> m_window; // the window being dragged, or null
    QPoint m_pressAt;           // global position of the press
    QPoint m_offset;            // the pointer's offset from the window's origin at the press
    // The window follows the pointer itself: the window manager did not take the move.
    bool m_following = false;
};
