#pragma once

#include "formats/SourceKinds.h"
#include "search/File.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The text a movie search hands back: one absolute path a line, grouped by the kind of movie in the order of
// the list of movie kinds (".mov" names of any case first, then ".qt", ".dv", ".mp4"...); and how the result
// list reads it.
namespace SearchOutput {

inline constexpr int kGroupCount = static_cast<int>(SourceKinds::kKinds.size());

// The group of a file name: the index of its kind of movie, whatever the case of its extension; -1 for any
// other name.
int movieGroupOf(const QString& fileName);

// The paths of movie names as search output, group after group, each group keeping the order given. Names
// of other files are left out, and so are paths holding a line break, which one path a line cannot carry.
QByteArray groupedOutput(const QStringList& paths);

// The complete lines of the output decoded as UTF-8: the text after the last line break is not a line.
QStringList readCompleteLines(const QByteArray& output);

// One record per complete line, in the output's order.
QList<File> filesFromOutput(const QByteArray& output);

// The status line for a number of records found.
QString statusText(qsizetype count);

} // namespace SearchOutput
