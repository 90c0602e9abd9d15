#pragma once

#include "pipeline/JobSettings.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Where a queued job stands. Waiting jobs run in the queue's order; done jobs never run again.
enum class QueueState { Waiting, Running, Paused, Done, Failed, Stopped };

// One job of the queue: the ordinary job settings record the launch freezes from the form, run by the
// ordinary job controller, with what the queue keeps about it.
struct QueueJob {
    QString id;           // unique in its queue, kept across runs
    JobSettings settings; // "source" and "destination" among them
    QString preset;       // the preset the settings came from, empty when none
    QueueState state = QueueState::Waiting;
    QString message;          // how it ended, on one line: the failure with the tool's last line, the stop
    QString details;          // a failure's step and the tool's last lines, for the row's tooltip
    bool interrupted = false; // it was running when the program ended, and starts again from the beginning
    QDateTime added;
    QDateTime started;
    QDateTime ended;
    qint64 workedMs = 0; // paused time not counted

    QString source() const { return settings.value(QStringLiteral("source")); }
    QString destination() const { return settings.value(QStringLiteral("destination")); }
};

namespace QueueStates {

// The names the queue file and scripts use: "waiting", "running", "paused", "done", "failed", "stopped".
QString id(QueueState state);
std::optional<QueueState> fromId(const QString& id);

// Whether the job has ended (done, failed or stopped), and whether it can be run again: failed and stopped
// jobs can, a done one never (its movie is there).
bool hasEnded(QueueState state);
bool canRetry(QueueState state);
// Running or paused: its tools exist.
bool isActive(QueueState state);

} // namespace QueueStates

// The output settings of a job on one line, for the queue's row: "MP4 · H.264 · 1280×720 · 2 passes ·
// 1 200 kbit/s · AAC 128 kbit/s stereo".
QString settingsSummary(const JobSettings& settings);

// A new id for a job of the queue.
QString newQueueJobId();
