/*
 * Runs the queue's jobs through EncodingProcess, at most m_maxRunning at once in list order, and
 * saves the list after each change. Jobs are known by id: m_processes holds the live process,
 * m_progress and m_trouble what its view reported. The listeners look jobs up by id, since the
 * list can move under them. m_started lets new jobs launch; m_inFlight marks a run that ends with
 * queueFinished once nothing is active. load comes first, and keepFileForNextStart stops every
 * later save.
 */
#include "queue/QueueRunner.h"

#include "pipeline/EncodingProcess.h"
#include "platform/Strings.h"
#include "queue/QueueFile.h"
#include "queue/QueuedJobView.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

// An empty path keeps the queue in memory only: load and save then do nothing.
QueueRunner::QueueRunner(QString filePath, QObject* parent)
    : QObject(parent)
    , m_filePath(std::move(filePath)) {}

QueueRunner::~QueueRunner() {
    // Jobs release themselves; they must not call back into a queue that is gone.
    for (const QPointer<EncodingProcess>& process : std::as_const(m_processes))
        if (process)
            process->disconnect(this);
    // Those that have ended go with the next turn of the event loop rather than at their own time.
    for (const QPointer<EncodingProcess>& process : std::as_const(m_endedProcesses))
        if (process)
            process->deleteLater();
}

QueueRunner::Loaded QueueRunner::load() {
    if (m_filePath.isEmpty())
        return {};
    QueueFile::Contents contents = QueueFile::read(m_filePath);
    if (!contents.error.isEmpty()) {
        // A former .unreadable copy is removed first, since QFile::rename does not replace an
        // existing file; the queue then starts empty with 0 interrupted.
        const QString setAside = m_filePath + QStringLiteral(".unreadable");
        QFile::remove(setAside);
        QFile::rename(m_filePath, setAside);
        qWarning("Kestrane: the queue %s cannot be read: %s", qUtf8Printable(m_filePath),
                 qUtf8Printable(contents.error));
        m_jobs.clear();
        emit listChanged();
        return {Strings::text("Queue1").arg(m_filePath, contents.error, setAside), 0};
    }
    for (const QString& warning : std::as_const(contents.warnings))
        qWarning("Kestrane: the queue %s: %s", qUtf8Printable(m_filePath), qUtf8Printable(warning));
    m_jobs = contents.jobs;
    const int interrupted = QueueFile::recoverInterrupted(m_jobs);
    emit listChanged();
    // Saved at once so the file no longer shows those jobs running.
    if (interrupted > 0)
        save();
    return {contents.warnings.isEmpty()
                ? QString()
                : Strings::text("Queue2").arg(m_filePath, contents.warnings.join(QLatin1Char('\n'))),
            interrupted};
}

int QueueRunner::indexOf(const QString& id) const {
    for (qsizetype index = 0; index < m_jobs.size(); ++index)
        if (m_jobs.at(index).id == id)
            return int(index);
    return -1;
}

QueueJob* QueueRunner::find(const QString& id) {
    const int index = indexOf(id);
    return index < 0 ? nullptr : &m_jobs[index];
}

// An entry exists from a job's launch until it is retried or removed, so an ended job keeps its
// last reading.
std::optional<QueueRunner::Progress> QueueRunner::progress(const QString& id) const {
    const auto it = m_progress.constFind(id);
    return it == m_progress.cend() ? std::nullopt : std::optional<Progress>(*it);
}

QStringList QueueRunner::destinations() const {
    QStringList list;
    for (const QueueJob& job : m_jobs)
        list << job.destination();
    return list;
}

void QueueRunner::setMaxRunning(int count) {
    // At least one: 0 or less gives 1. Raising it launches waiting jobs now; lowering it stops
    // none.
    m_maxRunning = std::max(1, count);
    launchWaiting();
}

void QueueRunner::add(const QList<QueueJob>& jobs) {
    for (QueueJob job : jobs) {
        // A job arriving with no id, or with one already in the queue, gets a fresh one, so ids
        // stay unique.
        if (job.id.isEmpty() || indexOf(job.id) >= 0)
            job.id = newQueueJobId();
        if (!job.added.isValid())
            job.added = QDateTime::currentDateTime();
        m_jobs << job;
    }
    save();
    emit listChanged();
    launchWaiting();
}

bool QueueRunner::remove(const QString& id) {
    const int index = indexOf(id);
    // A running or paused job cannot be removed; waiting and ended ones can.
    if (index < 0 || QueueStates::isActive(m_jobs.at(index).state))
        return false;
    m_jobs.removeAt(index);
    m_progress.remove(id);
    save();
    emit listChanged();
    return true;
}

bool QueueRunner::move(int from, int to) {
    if (from < 0 || to < 0 || from >= m_jobs.size() || to >= m_jobs.size())
        return false;
    if (from == to)
        return true;
    m_jobs.move(from, to);
    save();
    emit listChanged();
    return true;
}

bool QueueRunner::retry(const QString& id) {
    QueueJob* job = find(id);
    if (!job || !QueueStates::canRetry(job->state))
        return false;
    job->state = QueueState::Waiting;
    job->message.clear();
    job->details.clear();
    job->interrupted = false;
    job->started = {};
    job->ended = {};
    job->workedMs = 0;
    m_progress.remove(id);
    save();
    emit jobChanged(id);
    start(); // a retry asks for the job to run: the queue runs, if it did not
    return true;
}

void QueueRunner::start() {
    // The ended list is cleared only when no run is under way, so starting again mid-run keeps
    // what it has gathered.
    if (!m_inFlight)
        m_endedSinceStart.clear();
    m_started = true;
    m_inFlight = true;
    launchWaiting();
}

// Running jobs go on; only new launches stop. When they end, finishIfIdle still ends the run,
// since m_inFlight stays set.
void QueueRunner::hold() {
    m_started = false;
}

QList<QueueJob> QueueRunner::endedSinceStart() const {
    QList<QueueJob> ended;
    for (const QString& id : m_endedSinceStart)
        if (const int index = indexOf(id); index >= 0)
            ended << m_jobs.at(index);
    return ended;
}

bool QueueRunner::isIdle() const {
    for (const QueueJob& job : m_jobs)
        if (QueueStates::isActive(job.state))
            return false;
    return true;
}

bool QueueRunner::pause(const QString& id) {
    QueueJob* job = find(id);
    const QPointer<EncodingProcess> process = m_processes.value(id);
    if (!job || job->state != QueueState::Running || !process)
        return false;
    process->pause();
    job->state = QueueState::Paused;
    save();
    emit jobChanged(id);
    return true;
}

bool QueueRunner::resume(const QString& id) {
    QueueJob* job = find(id);
    const QPointer<EncodingProcess> process = m_processes.value(id);
    if (!job || job->state != QueueState::Paused || !process)
        return false;
    process->resume();
    job->state = QueueState::Running;
    save();
    emit jobChanged(id);
    return true;
}

bool QueueRunner::stop(const QString& id) {
    QueueJob* job = find(id);
    if (!job || QueueStates::hasEnded(job->state))
        return false;
    // A waiting job is stopped on the spot; an active one only asks its process, and onJobEnded
    // records Stopped later.
    if (job->state == QueueState::Waiting) {
        job->state = QueueState::Stopped;
        save();
        emit jobChanged(id);
        return true;
    }
    if (const QPointer<EncodingProcess> process = m_processes.value(id))
        process->stopEncoding(); // the state follows when the job has ended
    return true;
}

void QueueRunner::stopAll() {
    // Held first so the jobs stopped here launch no waiting ones as they end, and waiting jobs
    // stay waiting. The ids are copied first, since ending a job takes it out of m_processes.
    hold();
    const QStringList running = m_processes.keys();
    for (const QString& id : running)
        stop(id);
}

void QueueRunner::keepFileForNextStart() {
    hold();
    // One last save, then none: jobs still running keep that state in the file, and load later
    // turns them back to waiting, marked interrupted.
    save();
    m_fileKept = true;
}

void QueueRunner::releaseEndedJobs() {
    for (const QPointer<EncodingProcess>& process : std::as_const(m_endedProcesses))
        if (process)
            process->deleteLater();
    m_endedProcesses.clear();
    // Delivering the posted deletions at once frees the ended processes now, not on a later turn
    // of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QueueRunner::launchWaiting() {
    // A job that ends while it starts (its folder cannot be made) comes back here: the outer loop goes on.
    if (m_launching)
        return;
    if (m_started) {
        m_launching = true;
        // Each pass recounts active jobs and takes the first waiting one. With m_maxRunning 2, one
        // job running and A and B waiting, A launches and the next pass, counting 2, stops. A job
        // that fails while launching is no longer waiting, so the next pass moves on.
        for (;;) {
            int active = 0;
            QueueJob* next = nullptr;
            for (QueueJob& job : m_jobs) {
                if (QueueStates::isActive(job.state))
                    ++active;
                else if (!next && job.state == QueueState::Waiting)
                    next = &job;
            }
            if (!next || active >= m_maxRunning)
                break;
            launch(*next);
        }
        m_launching = false;
    }
    // Runs even when not started, so a held queue whose last job ends still finishes its run.
    finishIfIdle();
}

void QueueRunner::finishIfIdle() {
    if (m_launching || !m_inFlight || !isIdle())
        return;
    m_inFlight = false;
    m_started = false;
    emit queueFinished();
}

void QueueRunner::launch(QueueJob& job) {
    const QString id = job.id;
    if (!m_inFlight)
        m_endedSinceStart.clear();
    m_inFlight = true;
    job.state = QueueState::Running;
    job.started = QDateTime::currentDateTime();
    job.ended = {};
    job.message.clear();
    job.details.clear();
    // A fresh progress entry, and no trouble left over from an earlier run of the same job.
    m_progress.insert(id, {});
    m_trouble.remove(id);

    QueuedJobView::Listener listener;
    // Listeners capture the id, never the job, and look it up again when called.
    listener.progress = [this, id](double percent) {
        m_progress[id].stepPercent = percent;
        emit jobChanged(id);
    };
    listener.timing = [this, id](const JobProgressClock::Reading& reading) {
        m_progress[id].reading = reading;
        emit jobChanged(id);
    };
    listener.trouble = [this, id](const QString& summary, const QString& details) {
        m_trouble.insert(id, {summary, details});
    };
    listener.ended = [this, id](JobOutcome outcome, const QString& message) {
        onJobEnded(id, outcome, message);
    };
    auto view =
        std::make_unique<QueuedJobView>(std::move(listener), m_viewBeside ? m_viewBeside(job) : nullptr);
    // m_processes keeps only a QPointer; the process is deleted later through m_endedProcesses.
    auto* process = new EncodingProcess(std::move(view));
    m_processes.insert(id, process);
    // Saved before the tools start, so the file shows the job running.
    save();
    emit jobChanged(id);
    const JobSettings settings = job.settings; // the job may move in the list while it starts
    process->startEncoding(settings);
}

void QueueRunner::onJobEnded(const QString& id, JobOutcome outcome, const QString& message) {
    // The process moves to the ended list before the job is looked up.
    m_endedProcesses << m_processes.take(id);
    const auto trouble = m_trouble.take(id);
    QueueJob* job = find(id);
    if (!job)
        return;
    job->state = outcome == JobOutcome::Completed ? QueueState::Done
                 : outcome == JobOutcome::Stopped ? QueueState::Stopped
                                                  : QueueState::Failed;
    // The trouble summary, when the view gave one, wins over the outcome's message.
    job->message = trouble.first.isEmpty() ? message : trouble.first;
    job->details = trouble.second;
    job->ended = QDateTime::currentDateTime();
    if (m_progress.contains(id)) {
        Progress& progress = m_progress[id];
        // Worked time is the last timing reading; a done job shows 100 percent and no time left.
        job->workedMs = progress.reading.workedMs;
        if (job->state == QueueState::Done)
            progress.reading.percent = 100;
        progress.reading.remainingMs.reset();
    }
    // Only success clears the interrupted mark; a failed or stopped job keeps it.
    if (job->state == QueueState::Done)
        job->interrupted = false;
    m_endedSinceStart << id;
    save();
    emit jobChanged(id);
    emit jobEnded(id);
    launchWaiting();
}

void QueueRunner::save() {
    if (m_filePath.isEmpty() || m_fileKept)
        return;
    // A failed write is reported while m_jobs stays as it is; the next change writes the file
    // again.
    if (const QString problem = QueueFile::write(m_filePath, m_jobs); !problem.isEmpty()) {
        qWarning("Kestrane: the queue cannot be written to %s: %s", qUtf8Printable(m_filePath),
                 qUtf8Printable(problem));
        emit saveFailed(problem);
    }
}
