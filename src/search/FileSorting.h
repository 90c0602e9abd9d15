#pragma once

#include "search/File.h"

#include <QList>
#include <QString>

// The orders of the result list: each comparison answers less (< 0), equal (0) or greater (> 0) for the first
// record against the second, ignoring letter case.
namespace FileSorting {

using Comparison = int (*)(const File&, const File&);

int pathComparison(const File& record, const File& other);
int fileComparison(const File& record, const File& other);
int extenComparison(const File& record, const File& other);

// The comparison of a column of the list ("path", "file", "extension"); nullptr for any other column.
Comparison comparisonForColumn(const QString& identifier);

// Sorts ascending; records that compare equal keep their order.
void sortAscending(QList<File>& records, Comparison comparison);

} // namespace FileSorting
