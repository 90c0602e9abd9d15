#pragma once

#include <QObject>

class QWidget;

// Tells when a window becomes the active (key) window and when it stops being it, closing included.
class WindowKeyWatcher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowKeyWatcher)

public:
    // The watcher lives as long as `window`.
    static WindowKeyWatcher* watch(QWidget* window);

signals:
    void becameKey();
    void resignedKey();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowKeyWatcher(QObject* parent)
        : QObject(parent) {}
};
