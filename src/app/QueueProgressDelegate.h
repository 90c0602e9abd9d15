#pragma once

#include <QStyledItemDelegate>

// The progress column of the queue window: a bar with the whole job's percent and the time left while the
// job has a bar to show, the column's text (how it ended) otherwise.
class QueueProgressDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QueueProgressDelegate)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
