#pragma once

#include "queue/QueueJob.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The queue as a JSON file, the same for the window and for `kestrane-cli queue`:
//   {"format": "kestrane-queue", "version": 1, "jobs": [{"id", "state", "settings": {...}, ...}]}
// Jobs are written in the queue's order. A job whose settings lack a source or a destination, or whose state
// is unknown, is left out with a warning rather than losing the rest.
namespace QueueFile {

inline constexpr int kVersion = 1;

struct Contents {
    QList<QueueJob> jobs;
    QStringList warnings; // one line for each job left out
    QString error;        // why nothing could be read: not JSON, not a queue, a newer version
};

QByteArray toJson(const QList<QueueJob>& jobs);
Contents fromJson(const QByteArray& json);

// After a restart or a crash: a job that was running or paused then starts again from the beginning, marked
// as interrupted; the jobs that were not running are as they were. Returns how many were interrupted.
int recoverInterrupted(QList<QueueJob>& jobs);

// Reads the file; a missing file is an empty queue, not an error.
Contents read(const QString& path);
// Writes the whole queue to a temporary file renamed over the old one, so that a crash leaves either the old
// queue or the new one. Empty when done, else why not.
QString write(const QString& path, const QList<QueueJob>& jobs);

// The window's queue: queue.json in the application's data folder.
QString defaultPath();

} // namespace QueueFile
