#pragma once

#include <QWidget>

// The framed drop box of the main window.
class VobView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VobView)

public:
    explicit VobView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
