#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class QueueRunner;

// The queue as a table, one row a job, in the queue's order: what the queue window shows, without widgets.
// Rows move by drag and drop inside the table (the runner's order follows); files dropped on it are handed
// on through filesDropped().
class QueueTableModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QueueTableModel)

public:
    enum Column { SourceColumn, DestinationColumn, SettingsColumn, StateColumn, ProgressColumn, ColumnCount };
    enum Role {
        JobIdRole = Qt::UserRole + 1,
        StateRole,    // QueueState as an int
        PercentRole,  // the whole job's percent (double) while a bar shows, else an invalid QVariant
        TimeLeftRole, // "about 1:10 left" while a running job can tell, else empty
    };

    explicit QueueTableModel(QueueRunner& runner, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // Moves a job to another place of the queue as a move of rows, so that views keep their selection.
    bool moveJob(int from, int to);

    QString jobId(int row) const;
    int rowOf(const QString& jobId) const;

    // Where a row dragged from `from` lands when dropped before row `before` (-1: after the last row).
    static int movedRow(int from, int before, int rowCount);

signals:
    void filesDropped(const QStringList& paths);

private:
    QString stateText(int row) const;
    QString progressText(int row) const;

    QueueRunner& m_runner;
    bool m_moving = false; // the runner's list changes by a move of rows already announced
};
