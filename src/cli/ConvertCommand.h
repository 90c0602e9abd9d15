#pragma once

#include <QStringList>

// `kestrane-cli convert SOURCE -o DEST [options]`: the conversion the main window launches, without a
// display: the same analysis of the source, the same form rules, job settings record and pipeline. Prints
// the step line and the percentage on standard error as it goes. With --dry-run, prints the job settings
// and every step's command line as JSON on standard output and runs nothing. `arguments` are those after
// the command's name. Returns the exit status: 0 when every step succeeded; 1 for a wrong command line, a
// form the launch refuses, a missing tool or a failed step; 2 for a source that cannot be read; 130 when
// interrupted.
int runConvertCommand(const QStringList& arguments);
