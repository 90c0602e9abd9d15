#pragma once

#include <QStringList>

// `kestrane-cli queue FILE.json [--jobs N] [--progress json]`: runs the waiting jobs of a queue file (the
// file the queue window keeps, or one written by a script) one after another, or N at once, and writes each
// job's state back into the file as it goes, as the window does; a job the file shows running (its program
// ended) runs again from the beginning. Prints a line a job and a summary; returns 0 when every job it ran
// was converted, 1 when one was not or the file cannot be read, 130 when interrupted.
int runQueueCommand(const QStringList& arguments);
