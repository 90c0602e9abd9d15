#pragma once

#include <QPointF>
#include <QWidget>

// A borderless, transparent window that floats above ordinary windows, takes keyboard focus when clicked
// and is moved by dragging anywhere inside it. Its top edge never goes above the top of the main screen.
class CustomWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomWindow)

public:
    // Whatever flags are asked for, the window comes out borderless, see-through and above the others.
    explicit CustomWindow(const QRect& contentRect, Qt::WindowFlags ignoredFlags = {});

    // Where the window goes when the pointer is at `pointer` (global coordinates) during a drag.
    QPoint originForPointer(const QPointF& pointer) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The pointer's offset from the window's origin at the last press.
    QPointF initialLocation;
};
