#pragma once

#include "pipeline/JobProgressClock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the command line prints for scripts with --progress json: one compact JSON object a line, each with
// its "event". Times in seconds, speeds as numbers, null where not known yet.
namespace ProgressJson {

// A reading of a running job: the step's percentage and status, and the whole job's share, pace and time.
QByteArray progressLine(const QString& destination, const QString& status, double stepPercent,
                        const JobProgressClock::Reading& reading);

// How one movie of the command ended: "converted", "failed" or "stopped".
QByteArray resultLine(const QString& event, const QString& source, const QString& destination);

// The end of a batch: how many movies were converted of how many, and those that were not.
QByteArray summaryLine(int converted, int total, const QStringList& notConverted);

} // namespace ProgressJson
