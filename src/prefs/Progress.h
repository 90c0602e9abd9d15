#pragma once

#include <QProgressBar>

// A progress bar that shows the value set on it and never animates. Where a plain bar would run its busy
// animation (a range of 0 to 0, "indeterminate"), this one stays still and empty: it waits, it does not
// pretend to work.
class Progress final : public QProgressBar {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Progress)

public:
    explicit Progress(QWidget* parent = nullptr);

    bool isIndeterminate() const { return minimum() == maximum(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
