#pragma once

#include <QStringList>

// `kestrane-cli analyse FILE [--json]`: the analysis the desktop application runs on a new source, without
// a display. Prints the summary as aligned "key: value" lines, or with --json as one object. `arguments`
// are those after the command's name. Returns the exit status: 0 for a summary, 2 for a source that cannot
// be read, 1 for a missing file, a missing or broken ffmpeg, or a wrong command line.
int runAnalyseCommand(const QStringList& arguments);
