// The queue: its runner for the whole run, its window, Add to Queue, and the movies given many at once (a
// drop, the open panel), of which the first is loaded into the form and the others are queued.
#include "app/KestraneCTRL.h"
#include "app/QueueIntake.h"
#include "app/QueueWindow.h"
#include "intake/DroppedSources.h"
#include "pipeline/JobSettingsBuilder.h"
#include "pipeline/LaunchChecks.h"
#include "pipeline/LaunchForm.h"
#include "platform/Alerts.h"
#include "platform/Defaults.h"
#include "platform/DesktopNotifications.h"
#include "platform/DockIcon.h"
#include "platform/Strings.h"
#include "platform/SystemFacts.h"
#include "prefs/QueuePrefs.h"
#include "queue/QueueDestination.h"
#include "queue/QueueEndWords.h"
#include "queue/QueueRunner.h"
#include "queue/QueueSourceForm.h"
#include "queue/SourceFacts.h"
#include "ui_MainWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>

// The jobs-at-once preference reaches a live runner at once; before openQueue has made one,
// nothing is set here, and openQueue reads the preference when it builds the runner.
void KestraneCTRL::bindQueueCommands() {
    connect(m_ui->actionShowQueue, &QAction::triggered, this, &KestraneCTRL::showQueueWindow);
    connect(m_ui->addToQueueButton, &QPushButton::clicked, this, &KestraneCTRL::addToQueue);
    connect(&Defaults::shared(), &Defaults::changed, this, [this](const QString& key) {
        if (key == QueuePrefs::kJobsAtOnceKey && m_queue)
            m_queue->setMaxRunning(QueuePrefs::jobsAtOnce());
    });
}

void KestraneCTRL::openQueue(const QString& filePath) {
    // The queue window was built on the old runner, so it goes before that runner is deleted;
    // queueWindow() rebuilds it on the new one.
    delete m_queueWin;
    m_queueWin = nullptr;
    delete m_queue;
    m_queue = new QueueRunner(filePath, this);
    m_queue->setMaxRunning(QueuePrefs::jobsAtOnce());
    // The told-once flag is a dynamic property on the controller, so it outlasts this runner and
    // stays set if openQueue is called again.
    connect(m_queue, &QueueRunner::saveFailed, this, [this](const QString& problem) {
        // Told once a run: the queue goes on in memory, and every later change tries the file again.
        if (property("kestraneQueueSaveTold").toBool())
            return;
        setProperty("kestraneQueueSaveTold", true);
        AlertSpec alert;
        alert.message = Strings::text("QueueWindow21");
        alert.informative = Strings::text("QueueWindow22").arg(m_queue->filePath(), problem);
        // The sheet goes on the queue window when it is visible, and on the main window otherwise.
        Alerts::beginSheet(m_queueWin && m_queueWin->isVisible() ? static_cast<QWidget*>(m_queueWin) : main,
                           alert);
    });
    // When the queue has run out of work, the desktop is told how it went.
    connect(m_queue, &QueueRunner::queueFinished, this, [this] {
        if (const std::optional<DesktopNotice> notice = queueEndNotice(m_queue->endedSinceStart()))
            DesktopNotifications::shared().notify(*notice);
    });
    // A non-empty notice from loading is shown on the main window; jobs left running by the last
    // run are counted in interrupted.
    const QueueRunner::Loaded loaded = m_queue->load();
    if (!loaded.notice.isEmpty()) {
        AlertSpec notice;
        notice.message = Strings::text("QueueWindow23");
        notice.informative = loaded.notice;
        Alerts::beginSheet(main, notice);
    }
    // With interrupted jobs, for example two left running at quit, the runner is started at once
    // and the window is shown.
    if (loaded.interrupted > 0) {
        m_queue->start();
        showQueueWindow();
    }
}

QueueWindow* KestraneCTRL::queueWindow() {
    if (!m_queue)
        return nullptr;
    // The window is made lazily and only once; with WA_DeleteOnClose off, closing it only hides
    // it, so m_queueWin stays valid for later calls.
    if (!m_queueWin) {
        m_queueWin = new QueueWindow(*m_queue);
        m_queueWin->setAttribute(Qt::WA_DeleteOnClose, false);
        offerWindowCommands(m_queueWin);
        connect(m_queueWin, &QueueWindow::filesDropped, this, &KestraneCTRL::addSourcesToQueue);
    }
    return m_queueWin;
}

void KestraneCTRL::showQueueWindow() {
    if (QueueWindow* window = queueWindow())
        window->bringToFront();
}

// It needs m_queue and a non-null problem. It fails in three ways: the launch checks, a
// destination equal to the source, or a destination folder problem. An empty problem at the end
// means the job can be built.
std::optional<QueueJob> KestraneCTRL::queueJobFor(const LaunchForm& form, QString* problem) const {
    const LaunchCheck check = readyToLaunch(form);
    if (!check.ready) {
        *problem = check.erreurSettings.simplified();
        return std::nullopt;
    }
    // The destination is computed with the destinations the queue already holds, and with the
    // output folder preference.
    const QString destination = queueDestination(form.pathToQTMovie, form.typeFileTitle,
                                                 QueuePrefs::outputFolder(), m_queue->destinations());
    *problem = destinationIsSource(form.pathToQTMovie, destination) ? Strings::text(kDestinationIsSourceKey)
                                                                    : destinationFolderProblem(destination);
    if (!problem->isEmpty())
        return std::nullopt;
    QueueJob job;
    job.settings = buildJobSettings(form, destination, SystemFacts::processorCountText());
    return job;
}

void KestraneCTRL::addToQueue() {
    if (!m_queue)
        return;
    // The checks of Convert, with its alert.
    const LaunchCheck check = readyToLaunch(launchForm());
    // A failed check changes the dock icon to the alert image until the sheet is dismissed, then
    // restores it.
    if (!check.ready) {
        Alerts::beep();
        DockIcon::updateDockIconWithImage(QStringLiteral("alert"));
        AlertSpec problems;
        problems.message = Strings::text("KestraneCTRL6");
        problems.informative = check.erreurSettings;
        problems.critical = true;
        Alerts::beginSheet(main, problems, [](int) { DockIcon::updateDockIconWithImage(); });
        return;
    }
    updateVideoBitrate(m_ui->addToQueueButton);
    QString problem;
    // The form is read again here, after updateVideoBitrate, rather than reusing the one checked
    // above; queueJobFor repeats the launch checks and adds the destination checks.
    const std::optional<QueueJob> job = queueJobFor(launchForm(), &problem);
    if (!job) {
        refuseDestination(problem);
        return;
    }
    m_queue->add({*job});
    showQueueWindow();
    // showQueueWindow has just made m_queueWin, since m_queue is set, and the job just added is
    // the queue's last.
    m_queueWin->selectJob(m_queue->jobs().constLast().id);
}

// Example: three movies and a text file. The first movie is loaded into the form, the other two
// are queued, and the text file is listed as refused. With no movie at all, only the refusals are
// told.
void KestraneCTRL::takeManySources(const QStringList& paths) {
    const DroppedSources sources = collectSources(paths);
    if (sources.movies.isEmpty()) {
        queueMovies({}, sources.notMovies);
        return;
    }
    fileAnalysis(sources.movies.first());
    queueMovies(sources.movies.mid(1), sources.notMovies);
}

void KestraneCTRL::addSourcesToQueue(const QStringList& paths) {
    const DroppedSources sources = collectSources(paths);
    queueMovies(sources.movies, sources.notMovies);
}

// Each non-movie becomes one refusal line naming its file; these are told even when nothing can be
// queued.
void KestraneCTRL::queueMovies(const QStringList& movies, const QStringList& notMovies) {
    QStringList refusals;
    for (const QString& path : notMovies)
        refusals << Strings::text("QueueIntake3").arg(QFileInfo(path).fileName());
    if (movies.isEmpty() || !m_queue) {
        tellQueueRefusals(refusals);
        return;
    }
    // Movies arriving during an intake wait in m_waitingForIntake, but their non-movie refusals
    // are told now.
    if (m_queueIntake) {
        // One intake at a time; these follow once the one under way is done.
        m_waitingForIntake << movies;
        tellQueueRefusals(refusals);
        return;
    }
    showQueueWindow();
    // The form's output choices as they are now, each movie's own facts.
    const LaunchForm form = launchForm();
    const Defaults& defaults = Defaults::shared();
    QueueFormChoices choices;
    // A target size is set only when sizing by size and not by quality; text in the field that is
    // not a number gives 0.
    if (defaults.boolValue(QStringLiteral("byTaille")) && !defaults.boolValue(QStringLiteral("byQuality")))
        choices.targetMegabytes = m_ui->sizeField->text().toInt();
    choices.sameSizeAsSource = outputSizeIsSourceSize(form);
    // A loaded movie without sound switched the sound off for itself only.
    choices.withAudio =
        (!pathToQTMovie.isEmpty() && !hasAudio) || defaults.boolValue(QStringLiteral("withAudio"));

    // form and choices are captured by value, so every movie of this batch uses the form as it was
    // when the intake began. An unreadable source gives the analyser's message; a refused job
    // gives "path: problem".
    auto makeJob = [this, form, choices](const QString& path, QString* refusal) -> std::optional<QueueJob> {
        SourceRefusal unreadable;
        const std::optional<AnalysedSource> source = analyseForConversion(path, &unreadable);
        if (!source) {
            *refusal = unreadable.message;
            return std::nullopt;
        }
        QString problem;
        std::optional<QueueJob> job = queueJobFor(formForQueuedSource(form, choices, *source), &problem);
        if (!job)
            *refusal = QStringLiteral("%1: %2").arg(path, problem);
        return job;
    };
    // The progress dialog sits on m_queueWin, which showQueueWindow made above.
    m_queueIntake = new QueueIntake(movies, std::move(makeJob), m_queueWin, this);
    // With m_queue as the context, jobs stop reaching the runner once it is deleted.
    connect(m_queueIntake, &QueueIntake::jobReady, m_queue,
            [this](const QueueJob& job) { m_queue->add({job}); });
    // m_queueIntake is cleared before the waiting movies are taken, or the recursive queueMovies
    // would only put them back to wait. deleteLater is used because this runs inside the intake's
    // own signal.
    connect(m_queueIntake, &QueueIntake::finished, this, [this, refusals](const QStringList& intakeRefusals) {
        m_queueIntake->deleteLater();
        m_queueIntake = nullptr;
        tellQueueRefusals(refusals + intakeRefusals);
        // std::exchange empties the waiting list before the recursive call, and all the movies
        // that waited go in as one new batch.
        if (!m_waitingForIntake.isEmpty())
            queueMovies(std::exchange(m_waitingForIntake, {}), {});
    });
    m_queueIntake->start();
}

// One beep and one sheet, with each refusal on its own line, whatever the number of refusals.
void KestraneCTRL::tellQueueRefusals(const QStringList& refusals) {
    if (refusals.isEmpty())
        return;
    Alerts::beep();
    AlertSpec alert;
    alert.message = Strings::text("QueueIntake4");
    alert.informative = refusals.join(QLatin1Char('\n'));
    Alerts::beginSheet(m_queueWin && m_queueWin->isVisible() ? static_cast<QWidget*>(m_queueWin) : main,
                       alert);
}
