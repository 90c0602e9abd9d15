/*
 * Draws the progress column as a styled progress bar whenever the model gives the cell a percent,
 * and as an ordinary cell otherwise. The bar's label is the cell's display text. sizeHint keeps
 * the column at least 220 px wide.
 */
#include "app/QueueProgressDelegate.h"

#include "queue/QueueTableModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionProgressBar>

void QueueProgressDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QVariant percent = index.data(QueueTableModel::PercentRole);
    if (!percent.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionProgressBar bar;
    bar.rect = option.rect.adjusted(2, 2, -2, -2);
    bar.minimum = 0;
    bar.maximum = 1000;
    // The bar runs from 0 to 1000 so that tenths of a percent show. For example, 37.25 becomes
    // int(372.5) = 372. Percents outside 0 to 100 are clamped first.
    bar.progress = int(qBound(0.0, percent.toDouble(), 100.0) * 10);
    bar.text = index.data(Qt::DisplayRole).toString();
    bar.textVisible = true;
    bar.textAlignment = Qt::AlignCenter;
    bar.state = option.state | QStyle::State_Horizontal;
    bar.palette = option.palette;
    bar.fontMetrics = option.fontMetrics;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The highlight is filled before the bar is drawn, so the bar sits on it. The fill covers the
    // whole cell, while the bar is inset 2 px on each side.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.highlight());
    style->drawControl(QStyle::CE_ProgressBar, &bar, painter, widget);
}

QSize QueueProgressDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(std::max(size.width(), 220));
    return size;
}
