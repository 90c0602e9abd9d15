#pragma once

#include <QString>
#include <QStringList>

class QueueRunner;
class QTextStream;

// Many jobs from the command line: each movie's end as a line on standard output, and the summary.
namespace BatchRun {

// How one movie ended, for a person ("converted: S -> D", "failed: S", "stopped: S") or, with json, for a
// script. `status` is an exit status of ExitStatus.
void reportEnd(QTextStream& out, bool json, int status, const QString& source, const QString& destination);

// "N of M movies converted; not converted: A, B", or its JSON line.
void reportSummary(QTextStream& out, bool json, int converted, int total, const QStringList& notConverted);

// What the batch had before any job ran: movies already refused, counted among those not converted.
struct Tally {
    int total = 0;
    QStringList notConverted;
};

// Runs the queue's waiting jobs to the end, `jobsAtOnce` at a time, each shown on standard error as a single
// job is, and reports each end and the summary. An interrupt stops the running jobs and starts no other.
// Returns 0 when every movie was converted, 130 when interrupted, else 1.
int run(QueueRunner& runner, int jobsAtOnce, bool json, Tally tally);

} // namespace BatchRun
