#pragma once

#include "pipeline/EncodingView.h"
#include "pipeline/JobProgressClock.h"
#include "queue/QueueJob.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class EncodingProcess;

// The queue: jobs in order, each an ordinary job settings record run by the ordinary job controller, up to
// a number at once. Kept in a queue file when it has one, written after every change of the list or of a
// job's state (not of its progress), so that it survives a restart or a crash.
class QueueRunner final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QueueRunner)

public:
    // A view beside the queue's own for each job that runs (the console of the command line).
    using ViewBeside = std::function<std::unique_ptr<EncodingView>(const QueueJob& job)>;

    struct Progress {
        double stepPercent = 0;
        JobProgressClock::Reading reading;
    };

    // filePath: the queue file; empty for a queue kept in memory only.
    explicit QueueRunner(QString filePath = {}, QObject* parent = nullptr);
    ~QueueRunner() override;

    // Reads the queue file. Jobs that were running when the program ended wait again, to start from the
    // beginning (their temporary folders are removed at every start of the program). A file that cannot be
    // read is set aside beside itself (".unreadable") and the queue starts empty.
    struct Loaded {
        QString notice;      // what the user should be told, empty when nothing
        int interrupted = 0; // jobs that were running: the queue was at work, and should start again
    };
    Loaded load();
    QString filePath() const { return m_filePath; }

    const QList<QueueJob>& jobs() const { return m_jobs; }
    int indexOf(const QString& id) const;
    std::optional<Progress> progress(const QString& id) const;
    // The destinations the queue will write or has written: a new job must take another name.
    QStringList destinations() const;

    void setMaxRunning(int count);
    int maxRunning() const { return m_maxRunning; }
    void setViewBeside(ViewBeside viewBeside) { m_viewBeside = std::move(viewBeside); }

    void add(const QList<QueueJob>& jobs);
    // Removes jobs that are not running or paused; false for one that is.
    bool remove(const QString& id);
    // Moves a job to another place of the order; false when either index is outside the list.
    bool move(int from, int to);
    // A failed or stopped job waits again, to start from the beginning, and the queue runs.
    bool retry(const QString& id);

    // The queue runs: waiting jobs start in order, up to maxRunning() at once, until none is waiting.
    void start();
    // No further job starts; those running go on.
    void hold();
    bool isStarted() const { return m_started; }
    // The jobs that have ended since the queue last started from idle, as they ended: what its end tells.
    QList<QueueJob> endedSinceStart() const;
    bool isIdle() const;

    bool pause(const QString& id);
    bool resume(const QString& id);
    bool stop(const QString& id);
    // Stops every running job and holds the queue.
    void stopAll();
    // The program ends: the file is written one last time as it stands, running jobs as running, and no
    // more after that, so that the jobs the quit stops start again from the beginning at the next start.
    void keepFileForNextStart();
    // Jobs free themselves a while after they end; a program that ends sooner frees them with this.
    void releaseEndedJobs();

signals:
    void jobChanged(const QString& id); // state or progress
    void listChanged();                 // jobs added, removed or moved
    void jobEnded(const QString& id);   // done, failed or stopped
    // Started, it has nothing left to run; or held, its last running job has ended.
    void queueFinished();
    void saveFailed(const QString& problem);

private:
    QueueJob* find(const QString& id);
    void launchWaiting();
    void launch(QueueJob& job);
    void finishIfIdle();
    void onJobEnded(const QString& id, JobOutcome outcome, const QString& message);
    void save();

    QString m_filePath;
    QList<QueueJob> m_jobs;
    QHash<QString, QPointer<EncodingProcess>> m_processes;
    QList<QPointer<EncodingProcess>> m_endedProcesses;
    QStringList m_endedSinceStart;
    QHash<QString, Progress> m_progress;
    QHash<QString, std::pair<QString, QString>> m_trouble; // a failure's summary and details, until the end
    ViewBeside m_viewBeside;
    int m_maxRunning = 1;
    bool m_started = false;
    bool m_launching = false;
    bool m_fileKept = false; // the program ends: the file stays as it was written last
    bool m_inFlight = false; // started, or jobs running: queueFinished() follows once all is done
};
