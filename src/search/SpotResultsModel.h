#pragma once

#include "search/File.h"
#include "search/FileSorting.h"
#include "search/SortState.h"

#include <QAbstractTableModel>
#include <QFileIconProvider>
#include <QList>
#include <QStringList>

// The result list as the table shows it: one column per identifier ("extension" shows the icon, "file" the
// name, "path" the full path), rows in record order or back to front, and the sort indicator on the header
// of the sorted column.
class SpotResultsModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpotResultsModel)

public:
    // The header's sort indicator by name ("croissant", "decroissant"; empty on other columns).
    static constexpr int IndicatorRole = Qt::UserRole;

    explicit SpotResultsModel(QObject* parent = nullptr);

    static const QStringList& columnIdentifiers();
    QString columnIdentifier(int section) const;

    const QList<File>& records() const { return m_records; }
    // Replaces the records (the table then shows them from scratch, without a selection).
    void setRecords(const QList<File>& records);
    // Orders the records ascending by a comparison; the rows are redrawn in place.
    void sortRecords(FileSorting::Comparison comparison);

    const SortState& sortState() const { return m_sortState; }
    void setSortState(const SortState& state);

    // The record shown on a row; nullptr outside the list.
    const File* recordForRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void redrawAll();

    mutable QList<File> m_records; // icons are fetched when a row is first shown
    SortState m_sortState;
    QFileIconProvider m_iconProvider;
};
