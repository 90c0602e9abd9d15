#pragma once

#include <QString>
#include <QtGlobal>

// How the result list is ordered: the column last clicked for sorting (empty: none) and whether the list is
// shown back to front. A new search leaves no column and shows the list back to front.
struct SortState {
    QString lastColumn;
    bool sortDescending = true;

    bool operator==(const SortState&) const = default;
};

namespace SortRules {

enum class ClickOutcome {
    Beep,    // nothing to sort: the state is unchanged
    Reverse, // the same column again: only the display order flips
    Sort,    // a new column: sort the records ascending by it
};

// Applies a click on a column header to the state.
ClickOutcome columnClicked(SortState& state, const QString& column, qsizetype recordCount);

// The record shown on a displayed row (both counted from 0); -1 for a row outside the list.
qsizetype recordIndexForRow(qsizetype row, qsizetype recordCount, bool sortDescending);

// The image shown on the sorted column's header.
QString indicatorImage(bool sortDescending);

} // namespace SortRules
