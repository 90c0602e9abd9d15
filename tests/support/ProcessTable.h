#pragma once

#include <QString>
#include <QStringList>

// The processes of this machine, read from /proc.
namespace ProcessTable {

// The command lines (words joined by spaces) of the processes, other than this one, whose command line
// mentions a text (a destination path, a project folder).
QStringList processesMentioning(const QString& text);

// The states of those processes, as the kernel gives them ('R' running, 'S' sleeping, 'T' stopped...).
QString statesOfProcessesMentioning(const QString& text);

} // namespace ProcessTable
