#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The processes of this machine, read from /proc.
namespace ProcessTable {

// The command lines (words joined by spaces) of the processes, other than this one, whose command line
// mentions a text (a destination path, a project folder).
QStringList processesMentioning(const QString& text);

// The states of those processes, as the kernel gives them ('R' running, 'S' sleeping, 'T' stopped...).
QString statesOfProcessesMentioning(const QString& text);

// Their scheduling niceness (0 by default, 19 the most yielding).
QList<int> nicenessOfProcessesMentioning(const QString& text);

} // namespace ProcessTable
