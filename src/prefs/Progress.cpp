#include "prefs/Progress.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

Progress::Progress(QWidget* parent)
    : QProgressBar(parent) {}

void Progress::paintEvent(QPaintEvent*) {
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    if (isIndeterminate()) {
        // Styles animate a bar whose range is empty; an empty determinate bar looks the same, standing still.
        option.minimum = 0;
        option.maximum = 1;
        option.progress = 0;
        option.textVisible = false;
    }
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_ProgressBar, option);
}
