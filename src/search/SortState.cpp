/*
 * Keeps sorting as a column and a display direction. Records are sorted ascending once for each
 * new column, and the descending order is shown by reading rows from the end instead of sorting
 * again.
 */
#include "search/SortState.h"

namespace SortRules {

ClickOutcome columnClicked(SortState& state, const QString& column, qsizetype recordCount) {
    if (recordCount == 0)
        return ClickOutcome::Beep;
    // Clicking the same column again only flips the direction, so the records need no new sort.
    if (column == state.lastColumn) {
        state.sortDescending = !state.sortDescending;
        return ClickOutcome::Reverse;
    }
    state.sortDescending = false;
    state.lastColumn = column;
    return ClickOutcome::Sort;
}

qsizetype recordIndexForRow(qsizetype row, qsizetype recordCount, bool sortDescending) {
    if (row < 0 || row >= recordCount)
        return -1;
    // Example: with 5 records shown descending, row 0 shows record 4 and row 4 shows record 0.
    return sortDescending ? recordCount - 1 - row : row;
}

QString indicatorImage(bool sortDescending) {
    return sortDescending ? QStringLiteral("decroissant") : QStringLiteral("croissant");
}

} // namespace SortRules
