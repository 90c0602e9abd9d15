/*
 * Fills its whole area white; marked opaque, so Qt paints nothing beneath it first.
 */
#pragma once

#include <QWidget>

// An opaque plain white background.
class WhiteView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WhiteView)

public:
    explicit WhiteView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
