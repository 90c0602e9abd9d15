#pragma once

#include <QCommandLineParser>
#include <QStringList>

// What `kestrane` takes on its command line: the movies to load, and --help and --version, which answer
// without a display (from a terminal over ssh, or help2man when the build writes the manual page).
namespace AppCommandLine {

// Fills `parser` with the description, the options and the movie arguments.
void describe(QCommandLineParser& parser);

// Whether `arguments` (the program's name first) ask for the help or the version, which need no window.
bool asksForHelpOrVersion(const QStringList& arguments);

} // namespace AppCommandLine
