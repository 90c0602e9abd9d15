#pragma once

#include "platform/NotificationCenter.h"

#include <QString>
#include <QStringList>

// How a self-contained copy ended, and what follows from it: the "autonomeEnd" notice, whether the file at
// the destination must go, and whether the user must be told of a failure.
namespace AutonomeEnd {

struct Run {
    bool userEnd = false;       // cancelled, by the user or by the free-space watchdog
    bool alertSize = false;     // cancelled by the free-space watchdog
    bool toolSucceeded = false; // Reframer exited normally with status 0
    bool copyWritten = false;   // a non-empty file is at the destination
    // A file was at the destination before the copy and is still there as it was: Reframer writes under
    // another name and renames only a finished copy, so one that fails leaves the user's file alone.
    bool earlierFileUntouched = false;
};

struct Ending {
    UserInfo userInfo; // "path" (the copy, or "" when there is none) and, after a watchdog stop, "pathAlert"
    bool deleteDestination = false; // what the copy left at the destination must go
    bool failed = false;            // Reframer failed without being asked to stop
};

Ending endingOf(const Run& run, const QString& pathNew);

// The alert's informative text after a failure: what the tool last printed, or why it could not run.
QString failureText(const QString& reason, const QStringList& lastLines);

} // namespace AutonomeEnd
