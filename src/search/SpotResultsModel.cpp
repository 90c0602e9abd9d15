/*
 * Table model of search results with three columns: the icon, the file name and the path. Records
 * stay in ascending order, and the SortState direction decides which record each row shows, so
 * flipping the direction needs only redrawAll. Icons are fetched the first time their cell is
 * drawn and kept in the record. The sorted column's header shows the indicator image and a bold
 * font.
 */
#include "search/SpotResultsModel.h"

#include "platform/ResourcesDir.h"
#include "platform/Strings.h"

#include <QFileInfo>
#include <QFont>
#include <QPixmap>

SpotResultsModel::SpotResultsModel(QObject* parent)
    : QAbstractTableModel(parent) {}

const QStringList& SpotResultsModel::columnIdentifiers() {
    static const QStringList identifiers{QStringLiteral("extension"), QStringLiteral("file"),
                                         QStringLiteral("path")};
    return identifiers;
}

QString SpotResultsModel::columnIdentifier(int section) const {
    // value gives an empty string for a section outside the list, which matches no column.
    return columnIdentifiers().value(section);
}

void SpotResultsModel::setRecords(const QList<File>& records) {
    beginResetModel();
    m_records = records;
    endResetModel();
}

void SpotResultsModel::sortRecords(FileSorting::Comparison comparison) {
    // Sorting keeps the row count, so signalling changed cells is enough and needs no reset.
    FileSorting::sortAscending(m_records, comparison);
    redrawAll();
}

void SpotResultsModel::setSortState(const SortState& state) {
    m_sortState = state;
    redrawAll();
}

void SpotResultsModel::redrawAll() {
    // Like reloading the table: the rows show new records, the selected row stays where it was.
    if (!m_records.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    // Headers are redrawn too, since the indicator and bold font follow the sort state.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

const File* SpotResultsModel::recordForRow(int row) const {
    const qsizetype record = SortRules::recordIndexForRow(row, m_records.size(), m_sortState.sortDescending);
    return record < 0 ? nullptr : &m_records.at(record);
}

int SpotResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

int SpotResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columnIdentifiers().size());
}

QVariant SpotResultsModel::data(const QModelIndex& index, int role) const {
    const qsizetype record =
        SortRules::recordIndexForRow(index.row(), m_records.size(), m_sortState.sortDescending);
    if (!index.isValid() || record < 0)
        return {};
    // The icon is fetched once and kept in the record, so later repaints reuse it.
    File& file = m_records[record];
    const QString column = columnIdentifier(index.column());
    if (column == QLatin1String("extension")) {
        // The icon column shows no text or tooltip.
        if (role != Qt::DecorationRole)
            return {};
        if (file.icon().isNull())
            file.setIcon(m_iconProvider.icon(QFileInfo(file.path())));
        return file.icon();
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (column == QLatin1String("file"))
        return file.file();
    if (column == QLatin1String("path"))
        return file.path();
    return QString();
}

QVariant SpotResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    const QString column = columnIdentifier(section);
    // An empty identifier never counts as sorted. A new search leaves lastColumn empty, and
    // without this check a section outside the list would match it.
    const bool sorted = !column.isEmpty() && column == m_sortState.lastColumn;
    switch (role) {
    case Qt::DisplayRole:
        if (column == QLatin1String("file"))
            return Strings::text("SpotlightSearch1");
        if (column == QLatin1String("path"))
            return Strings::text("SpotlightSearch2");
        return QString();
    case Qt::DecorationRole:
        if (!sorted)
            return {};
        return QPixmap::fromImage(ResourcesDir::image(SortRules::indicatorImage(m_sortState.sortDescending)))
            .scaled(12, 12, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    case IndicatorRole:
        return sorted ? SortRules::indicatorImage(m_sortState.sortDescending) : QString();
    case Qt::FontRole: {
        // The sorted column is the highlighted one.
        QFont font;
        // Columns that are not sorted get the default, non-bold font.
        font.setBold(sorted);
        return font;
    }
    default:
        return {};
    }
}
