#pragma once

#include <QObject>

// Lets a window be moved by dragging any bare part of its background, not only its title bar.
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
};
