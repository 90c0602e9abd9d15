/*
 * Builds the queue's closing notice from the ended jobs. Only done and failed jobs are counted; a
 * job in any other state is skipped.
 */
#include "queue/QueueEndWords.h"

#include "pipeline/JobEndWords.h"
#include "platform/Strings.h"

#include <QFileInfo>

std::optional<DesktopNotice> queueEndNotice(const QList<QueueJob>& ended) {
    QList<const QueueJob*> told;
    const QueueJob* lastDone = nullptr;
    QStringList notConverted;
    for (const QueueJob& job : ended) {
        if (job.state == QueueState::Done)
            lastDone = &job;
        else if (job.state == QueueState::Failed)
            notConverted << QFileInfo(job.source()).fileName();
        else
            continue;
        told << &job;
    }
    if (told.isEmpty())
        return std::nullopt;
    if (told.size() == 1) {
        const QueueJob& job = *told.first();
        const QString sourceName = QFileInfo(job.source()).fileName();
        if (job.state == QueueState::Done)
            return JobEndWords::notice({JobOutcome::Completed, sourceName, job.destination(), {}, {}});
        return DesktopNotice{Strings::text("EncodingProcess9").arg(sourceName), job.message, {}};
    }
    // Converted is told minus failed: three done and one failed give 3 of 4.
    const QString summary =
        Strings::text("QueueEnd1").arg(told.size() - notConverted.size()).arg(told.size());
    // With no failure every told job is done, so lastDone is set and its folder can be named.
    const QString body =
        !notConverted.isEmpty()
            ? Strings::text("QueueEnd2").arg(notConverted.join(QStringLiteral(", ")))
            : Strings::text("JobEnd2").arg(QFileInfo(lastDone->destination()).absolutePath());
    return DesktopNotice{summary, body, lastDone ? lastDone->destination() : QString()};
}
