#pragma once

#include "queue/QueueJob.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QProgressDialog;
class QWidget;

// Movies on their way into the queue: each is analysed and turned into a job on a turn of the event loop
// of its own, so that forty movies do not freeze the windows, with a progress dialog while it lasts. A
// movie that cannot be added is kept with the reason, for one account at the end.
class QueueIntake final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QueueIntake)

public:
    // The job for one movie, or nothing with the reason in `refusal`.
    using JobMaker = std::function<std::optional<QueueJob>(const QString& path, QString* refusal)>;

    QueueIntake(QStringList paths, JobMaker makeJob, QWidget* window, QObject* parent = nullptr);
    ~QueueIntake() override;

    void start();

signals:
    void jobReady(const QueueJob& job);
    // Every movie has been tried (or the user cancelled): the refusals, one line each.
    void finished(const QStringList& refusals);

private:
    void takeNext();

    QStringList m_paths;
    JobMaker m_makeJob;
    QStringList m_refusals;
    int m_done = 0;
    QPointer<QProgressDialog> m_progress;
};
