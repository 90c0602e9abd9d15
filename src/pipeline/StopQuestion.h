#pragma once

#include <QString>
#include <QtGlobal>

// The stop button of a job that has worked a while asks before it throws the work away; afterwards the job
// says that it stopped and that nothing of it was kept.
namespace StopQuestion {

// A job that has run longer than this asks first.
inline constexpr qint64 kAskAfterMs = 60 * 1000;

// Whether a stop after elapsedMs of work (a monotonic clock) asks first: only when more than askAfterMs.
bool asksFirst(qint64 elapsedMs, qint64 askAfterMs = kAskAfterMs);

struct Words {
    QString message;
    QString informative;
    QString stopButton;     // the default answer
    QString continueButton; // the job runs on
};

// The question, for a job of the movie sourceName that has run elapsedMs.
Words question(const QString& sourceName, qint64 elapsedMs);

struct Notice {
    QString message;
    QString informative;
    QString summary; // both on one line, for the console and the log
};

// What became of the destination of a stopped job.
enum class Destination {
    NotWritten,           // no step had begun to write the movie
    PartlyWrittenDeleted, // the movie was being written; the part written is gone
    KeptAsItWas,          // a file the job was to replace, left untouched
};

// What is said once a stopped job has cleaned up.
Notice stoppedNotice(const QString& sourceName, const QString& destinationName, Destination destination);

} // namespace StopQuestion
