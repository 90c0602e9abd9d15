/*
 * Maps a column identifier to a case-insensitive comparison of one File field, and sorts records
 * with such a comparison. SpotResultsModel::sortRecords hands its comparison to sortAscending.
 */
#include "search/FileSorting.h"

#include <algorithm>

namespace FileSorting {

int pathComparison(const File& record, const File& other) {
    return QString::compare(record.path(), other.path(), Qt::CaseInsensitive);
}

int fileComparison(const File& record, const File& other) {
    return QString::compare(record.file(), other.file(), Qt::CaseInsensitive);
}

int extenComparison(const File& record, const File& other) {
    return QString::compare(record.extension(), other.extension(), Qt::CaseInsensitive);
}

Comparison comparisonForColumn(const QString& identifier) {
    if (identifier == QLatin1String("path"))
        return &pathComparison;
    if (identifier == QLatin1String("file"))
        return &fileComparison;
    if (identifier == QLatin1String("extension"))
        return &extenComparison;
    return nullptr;
}

void sortAscending(QList<File>& records, Comparison comparison) {
    // A null comparison, which comparisonForColumn gives for an unknown column, leaves the records
    // as they are.
    if (!comparison)
        return;
    // stable_sort needs a strict less-than, so the three-way answer becomes "< 0". Ties such as
    // "A.mov" and "a.mov" keep their order.
    std::stable_sort(records.begin(), records.end(),
                     [comparison](const File& a, const File& b) { return comparison(a, b) < 0; });
}

} // namespace FileSorting
