/*
 * Runs one batch of paths through the supplied job maker, one path per event-loop turn. start()
 * schedules takeNext, which emits jobReady or records the refusal, counts the path in m_done and
 * schedules itself again. A non-modal progress dialog follows m_done against the number of paths.
 * Once every path is done, or the dialog is cancelled, the dialog is hidden and finished carries
 * every refusal.
 */
#include "app/QueueIntake.h"

#include "platform/Strings.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

QueueIntake::QueueIntake(QStringList paths, JobMaker makeJob, QWidget* window, QObject* parent)
    : QObject(parent)
    , m_paths(std::move(paths))
    , m_makeJob(std::move(makeJob)) {
    m_progress = new QProgressDialog(Strings::text("QueueIntake1"), Strings::text("QueueIntake2"), 0,
                                     int(m_paths.size()), window);
    m_progress->setObjectName(QStringLiteral("queueIntakeProgress"));
    m_progress->setWindowModality(Qt::NonModal);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    // A few movies are read before a dialog would be seen.
    m_progress->setMinimumDuration(800);
}

QueueIntake::~QueueIntake() {
    delete m_progress;
}

void QueueIntake::start() {
    QTimer::singleShot(0, this, &QueueIntake::takeNext);
}

void QueueIntake::takeNext() {
    // m_progress is a QPointer, so if the dialog is destroyed with its window, it reads as null
    // and the intake goes on without progress.
    const bool cancelled = m_progress && m_progress->wasCanceled();
    if (cancelled || m_done >= m_paths.size()) {
        if (m_progress)
            m_progress->hide();
        emit finished(m_refusals);
        return;
    }
    const QString path = m_paths.at(m_done);
    if (m_progress)
        m_progress->setLabelText(Strings::text("QueueIntake1") + QLatin1Char('\n') +
                                 QFileInfo(path).fileName());
    QString refusal;
    if (const std::optional<QueueJob> job = m_makeJob(path, &refusal))
        emit jobReady(*job);
    else
        m_refusals << refusal;
    ++m_done;
    if (m_progress)
        m_progress->setValue(m_done);
    QTimer::singleShot(0, this, &QueueIntake::takeNext);
}
