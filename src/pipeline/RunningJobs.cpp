/*
 * Keeps one process-wide list of job pointers with no duplicates, and emits changed only when add
 * or remove really alters it; working filters that list by each job's own isWorking.
 */
#include "pipeline/RunningJobs.h"

#include "pipeline/EncodingProcess.h"

RunningJobs& RunningJobs::shared() {
    static RunningJobs jobs;
    return jobs;
}

QList<EncodingProcess*> RunningJobs::working() const {
    QList<EncodingProcess*> busy;
    for (EncodingProcess* job : m_jobs) {
        if (job->isWorking())
            busy.append(job);
    }
    return busy;
}

void RunningJobs::add(EncodingProcess* job) {
    if (m_jobs.contains(job))
        return;
    m_jobs.append(job);
    emit changed();
}

void RunningJobs::remove(EncodingProcess* job) {
    if (m_jobs.removeAll(job) > 0)
        emit changed();
}
