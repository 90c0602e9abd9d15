/*
 * Runs one encoding job as a chain of external tool steps and reports it to an EncodingView.
 * startEncoding sets up the bar, the space-check timer, the progress clock, the project folder and
 * its registry entry, then starts the first step. Each step's ToolProcess feeds its output to a
 * reader whose readings drive the clock and the bar, and its end, in stopProcess, fails the job,
 * starts the next step, or places the result and finishes. A step may be started ahead, beside the
 * current one, and is adopted when its turn comes. Stop, low space and failure all clear
 * m_theShowMustGoOn and meet in encodageTermined, which waits for open alerts and running tools,
 * removes the project folder, tells the view and schedules the job's release.
 */
#include "pipeline/EncodingProcess.h"

#include "pipeline/FreeSpace.h"
#include "pipeline/JobRegistry.h"
#include "pipeline/PrepCommands.h"
#include "pipeline/ProjectFolder.h"
#include "pipeline/RunningJobs.h"
#include "pipeline/StepCommand.h"
#include "pipeline/StepFailure.h"
#include "pipeline/XvidPassLog.h"
#include "platform/Defaults.h"
#include "platform/Strings.h"
#include "platform/ToolProcess.h"
#include "rules/NameText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcessEnvironment>

using namespace JobTerms;

namespace {

// One value shared by every job in the process. spaceCheckMs is read when a job starts;
// stopGraceMs and releaseMs are read each time they are used.
EncodingProcess::Timing& currentTiming() {
    static EncodingProcess::Timing timing;
    return timing;
}

// Elapsed job time past which a stop request asks first. It starts at StopQuestion::kAskAfterMs
// and is shared by every job.
qint64& currentAskBeforeStopAfterMs() {
    static qint64 milliseconds = StopQuestion::kAskAfterMs;
    return milliseconds;
}

// How many of a failed tool's last output lines are offered to StepFailure::linesToShow.
constexpr int kFailureLines = 6;

QString text(const char* key) {
    return Strings::text(key);
}

// Rounded to whole units in the user's locale; for example 1234.6 reads "1,235" in an English
// locale.
QString megabytes(double value) {
    return QLocale().toString(value, 'f', 0);
}

} // namespace

void EncodingProcess::setTiming(const Timing& timing) {
    currentTiming() = timing;
}

EncodingProcess::Timing EncodingProcess::timing() {
    return currentTiming();
}

void EncodingProcess::setAskBeforeStopAfterMs(qint64 milliseconds) {
    currentAskBeforeStopAfterMs() = milliseconds;
}

qint64 EncodingProcess::askBeforeStopAfterMs() {
    return currentAskBeforeStopAfterMs();
}

// The stop handler captures this job. At application quit, abandon runs so the project folder does
// not outlive a running job.
EncodingProcess::EncodingProcess(std::unique_ptr<EncodingView> view)
    : m_view(std::move(view)) {
    m_view->setStopHandler([this] { stopRequested(); });
    connect(&m_sizeCheckTimer, &QTimer::timeout, this, &EncodingProcess::checkSpace);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &EncodingProcess::abandon);
}

// Taken out of the running list here as well as in encodageTermined and abandon, whichever path
// led to the deletion.
EncodingProcess::~EncodingProcess() {
    RunningJobs::shared().remove(this);
}

void EncodingProcess::startEncoding(const JobSettings& settings) {
    m_animated = true;
    m_alert = false;
    // The static bar is chosen only when the "animated" preference exists and is true; an absent
    // or false value keeps the animated bar.
    if (Defaults::shared().has(QStringLiteral("animated")) &&
        Defaults::shared().boolValue(QStringLiteral("animated")))
        m_animated = false;
    m_view->chooseBar(m_animated);

    m_sizeCheckTimer.start(currentTiming().spaceCheckMs);

    m_theShowMustGoOn = true;
    m_clock.start();
    RunningJobs::shared().add(this);
    m_dicoReglages = settings;
    m_tools = ToolPaths::inResourcesFolder();
    // The step count comes before the first step line, which shows step 0 of m_nbEtape until
    // launch counts the first step.
    m_nbEtape = calulateNBEtape(m_dicoReglages);

    m_actEtape = 0;
    showStepLine();
    m_view->setProgress(0);

    m_sourceName = QFileInfo(m_dicoReglages.value(QStringLiteral("source"))).fileName();
    m_view->showTitle(m_sourceName, text("EncodingProcess1").arg(shortenedName(m_sourceName)));

    // The progress clock weighs the planned steps and is given the total duration and the frame
    // rate. The rate is parsed in the C locale, so "29.97" reads the same whatever the user's
    // locale.
    m_dureeTotal = m_dicoReglages.value(QStringLiteral("duree")).toInt();
    m_progressClock.emplace(stepWeights(stepSequence(m_dicoReglages)), m_dureeTotal,
                            QLocale::c().toDouble(m_dicoReglages.value(QStringLiteral("framerate"))));
    m_progressClock->start(m_clock.elapsed());

    const QString destination = m_dicoReglages.value(QStringLiteral("destination"));
    m_view->showDestination(destination);
    // An empty path means the folder could not be made. The window is brought forward first, so
    // that the failure alert has a window to sit on.
    m_pathProjet = ProjectFolder::create(destination, QDateTime::currentDateTime());
    m_view->bringToFront();
    if (m_pathProjet.isEmpty()) {
        const QString message = text("EncodingProcess9").arg(m_sourceName);
        const QString reason =
            text("EncodingProcess15").arg(ProjectFolder::pathFor(destination, QDateTime::currentDateTime()));
        failStep({message, reason, message + QStringLiteral(": ") + reason, {}});
        return;
    }
    // A failed hold only warns; the job runs on without a record.
    m_registryEntry = JobRegistry::hold(m_pathProjet);
    if (!m_registryEntry)
        qWarning("Kestrane: %s cannot record the job; a crash would leave its temporary folder behind",
                 qUtf8Printable(JobRegistry::folder()));
    qInfo("Kestrane: job of %s started in %s", qUtf8Printable(m_sourceName), qUtf8Printable(m_pathProjet));
    // The real destination, and whether a file already stands there, are kept before "destination"
    // is pointed into the project folder. Steps then write inside the folder, and placeResult
    // moves the movie out at the end.
    m_destination = destination;
    m_replacing = QFileInfo::exists(destination);
    m_dicoReglages.insert(QStringLiteral("destination"),
                          ProjectFolder::resultPath(m_pathProjet, destination));
    startStep(firstStep(m_dicoReglages));
}

// Steps.

void EncodingProcess::startStep(const PlannedStep& step) {
    // Any step number not listed starts nothing.
    switch (step.numEtape) {
    case Etape::Export:
        beginEtapeDV();
        break;
    case Etape::AudioExtraction:
        beginEtapeAudio();
        break;
    case Etape::AudioEncoding:
        encodeAudio();
        break;
    case Etape::VideoPass:
    case Etape::SecondPass:
        encodeWithFfmpeg(step.pass);
        break;
    case Etape::Muxing:
        mergeAudioVideo();
        break;
    default:
        break;
    }
}

void EncodingProcess::beginEtapeDV() {
    m_numEtape = Etape::Export;
    exportDV();
}

void EncodingProcess::beginEtapeAudio() {
    m_numEtape = Etape::AudioExtraction;
    // Without audio the extraction and audio steps are skipped, and the first video pass starts at
    // once.
    if (hasAudio(m_dicoReglages))
        extractionAudio();
    else
        encodeWithFfmpeg(firstVideoPass(m_dicoReglages));
}

void EncodingProcess::exportDV() {
    launch({Etape::Export, {}});
}

void EncodingProcess::extractionAudio() {
    qInfo("Kestrane: audio extraction with rate code %s",
          qUtf8Printable(m_dicoReglages.value(QStringLiteral("freq"))));
    launch({Etape::AudioExtraction, {}});
}

void EncodingProcess::encodeAudio() {
    launch({Etape::AudioEncoding, {}});
}

void EncodingProcess::encodeWithFfmpeg(const QString& pass) {
    // A log that cannot be prepared only warns; the second pass still launches.
    if (pass.toInt() == 2 && !prepareXvidSecondPass(m_dicoReglages, m_pathProjet))
        qWarning("Kestrane: the first-pass log in %s could not be prepared", qUtf8Printable(m_pathProjet));
    launch({pass.toInt() == 2 ? Etape::SecondPass : Etape::VideoPass, pass});
}

void EncodingProcess::mergeAudioVideo() {
    launch({Etape::Muxing, {}});
}

void EncodingProcess::showStepLine() {
    // Shows the current step of the total, for example 3 of 5.
    m_view->showStepLine(text("EncodingProcess8").arg(m_actEtape).arg(m_nbEtape));
}

void EncodingProcess::updateStatus() {
    m_view->setProgress(0);
    m_view->showStatus(text(statusTextKey(m_numEtape)));
}

void EncodingProcess::launch(const PlannedStep& step) {
    // The counter rises first. The screen shows it counting from 1, while the progress clock is
    // given m_actEtape - 1, counting from 0.
    ++m_actEtape;
    m_progressClock->beginStep(m_actEtape - 1, m_clock.elapsed());
    m_view->showJobTiming(m_progressClock->reading(m_clock.elapsed()));
    showStepLine();
    m_numEtape = step.numEtape;
    updateStatus();
    // A step already running ahead for this very step is adopted, not built and started again.
    if (m_ahead && m_ahead->step == step && m_ahead->task) {
        takeAhead();
        return;
    }

    const StepCommand command =
        buildStepCommand(step, m_dicoReglages, m_pathProjet, m_tools, storedCodecInterm());
    // A new source replaces "source" for the steps that follow.
    if (!command.newSource.isEmpty())
        m_dicoReglages.insert(QStringLiteral("source"), command.newSource);

    // Every tool is checked before anything runs. A missing or non-executable one fails the step
    // and names the resources folder.
    for (const QString& tool : command.tools) {
        if (!QFileInfo(m_tools.tool(tool)).isExecutable()) {
            failStep(failureBeforeLaunch(text("EncodingProcess13").arg(tool, m_tools.resources)));
            return;
        }
    }
    // m_destinationTouched later decides whether the stop notice says a partly written movie was
    // deleted.
    if (command.removesDestinationFirst)
        QFile::remove(m_dicoReglages.value(QStringLiteral("destination")));
    if (command.writesDestination)
        m_destinationTouched = true;
    // Muxing H.264 into MP4 reports no progress, so the view shows it busy.
    if (m_numEtape == Etape::Muxing && isH264InMp4(m_dicoReglages))
        m_view->showBusy();

    qInfo().noquote() << command.logLine();

    m_stepTools = command.tools;
    // Each step gets a fresh reader, built from the total duration and that step's tools.
    m_reader.emplace(m_dureeTotal, command.tools);
    auto* task = newTool(command);
    m_task = task;
    connect(task, &ToolProcess::chunk, this, &EncodingProcess::getData);
    connect(task, &ToolProcess::finished, this, &EncodingProcess::stopProcess);
    // The step to run alongside is worked out before this one starts. This one yields if such a
    // step will start or one started ahead still runs.
    const auto beside = stepStartingAlongside(step, m_dicoReglages);
    // Beside a step started ahead, this one yields the processors to it: the job waits for the video,
    // whose encoder rarely keeps them all busy, and the sound is made in what it leaves idle.
    task->setYielding(beside || (m_ahead && !m_ahead->ended));
    startTool(task, command);
    if (beside)
        startAhead(*beside);
}

ToolProcess* EncodingProcess::newTool(const StepCommand& command) {
    auto* task = new ToolProcess(this);
    if (command.resourcesLibraryPath) {
        // The resources folder goes in front of any inherited library path. An inherited
        // "/usr/lib" gives "<resources>:/usr/lib"; an empty one gives the resources folder alone.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString inherited = environment.value(QStringLiteral("LD_LIBRARY_PATH"));
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
                           inherited.isEmpty() ? m_tools.resources
                                               : m_tools.resources + QLatin1Char(':') + inherited);
        task->setEnvironment(environment);
    }
    return task;
}

void EncodingProcess::startTool(ToolProcess* task, const StepCommand& command) {
    task->start(command.program, command.arguments);
    // The pause comes right after start, so a job paused between steps stays paused.
    if (m_paused)
        task->pause(); // paused between two steps: the next one waits too
}

// Steps started ahead of their turn.

void EncodingProcess::startAhead(const PlannedStep& step) {
    const StepCommand command =
        buildStepCommand(step, m_dicoReglages, m_pathProjet, m_tools, storedCodecInterm());
    // A step that touches the destination or changes the source waits its turn; so does one whose tools are
    // missing, which its turn then reports.
    if (command.writesDestination || command.removesDestinationFirst || !command.newSource.isEmpty())
        return;
    // Any check failing here leaves the step to launch, which reports it in its turn.
    for (const QString& tool : command.tools) {
        if (!QFileInfo(m_tools.tool(tool)).isExecutable())
            return;
    }
    qInfo().noquote() << "Kestrane: started beside the current step:" << command.logLine();
    auto* task = newTool(command);
    // The step ahead has its own reader. Its output only updates lastReading, so the view keeps
    // showing the current step.
    m_ahead.emplace();
    m_ahead->step = step;
    m_ahead->task = task;
    m_ahead->tools = command.tools;
    m_ahead->reader.emplace(m_dureeTotal, command.tools);
    connect(task, &ToolProcess::chunk, this, [this](const QByteArray& chunk) {
        if (const auto reading = m_ahead->reader->feed(chunk))
            m_ahead->lastReading = reading;
    });
    connect(task, &ToolProcess::finished, this, &EncodingProcess::aheadEnded);
    startTool(task, command);
}

// The turn of the step started ahead: it becomes the current step, with what it has printed so far, and
// its end is handled now if it has already ended.
void EncodingProcess::takeAhead() {
    // m_ahead is emptied before reconnecting, so stopProcess sees no step ahead. The disconnect
    // drops the lambda and aheadEnded before the step is wired as the current one.
    StepStartedAhead ahead = std::move(*m_ahead);
    m_ahead.reset();
    ToolProcess* task = ahead.task;
    task->disconnect(this);
    m_task = task;
    m_stepTools = ahead.tools;
    m_reader = std::move(ahead.reader);
    showReading(ahead.lastReading);
    connect(task, &ToolProcess::chunk, this, &EncodingProcess::getData);
    connect(task, &ToolProcess::finished, this, &EncodingProcess::stopProcess);
    // A tool that has already ended will not emit finished again, so its end is handled here.
    if (ahead.ended)
        stopProcess();
}

void EncodingProcess::aheadEnded() {
    if (!m_ahead)
        return;
    // The last reading is flushed even when the job goes on, so takeAhead can show it.
    m_ahead->ended = true;
    if (const auto reading = m_ahead->reader->finish())
        m_ahead->lastReading = reading;
    if (m_theShowMustGoOn)
        return; // its turn takes its result
    // The job was stopped or failed meanwhile.
    dropAhead();
    cleanUp();
    if (m_finishPending)
        encodageTermined();
}

void EncodingProcess::stopAhead() {
    if (!m_ahead)
        return;
    // A running tool is stopped with the grace period; aheadEnded then drops it. One that has
    // already ended is dropped now.
    if (ToolProcess* ahead = runningAheadTool())
        ahead->stop(currentTiming().stopGraceMs); // dropped once it has ended
    else
        dropAhead();
}

void EncodingProcess::dropAhead() {
    if (m_ahead && m_ahead->task) {
        // Disconnected before deleteLater, so no late signal reaches this job.
        m_ahead->task->disconnect(this);
        m_ahead->task->deleteLater();
    }
    m_ahead.reset();
}

ToolProcess* EncodingProcess::runningAheadTool() const {
    // Only a step ahead that has not ended counts as running.
    return m_ahead && !m_ahead->ended ? m_ahead->task.data() : nullptr;
}

bool EncodingProcess::toolsRunning() const {
    // Clean-up and the finish both wait while this is true.
    return !m_task.isNull() || runningAheadTool();
}

// Output and the dispatcher.

void EncodingProcess::showReading(const std::optional<ProgressReading>& reading) {
    if (!reading)
        return;
    // The percentage goes to the progress clock first, so the timing shown already includes it;
    // the bar follows.
    m_progressClock->readStep(reading->percent, m_clock.elapsed());
    m_view->showJobTiming(m_progressClock->reading(m_clock.elapsed()));
    m_view->setProgress(reading->percent);
}

void EncodingProcess::getData(const QByteArray& chunk) {
    if (m_reader)
        showReading(m_reader->feed(chunk));
}

void EncodingProcess::stopProcess() {
    // The null check makes a second call harmless, for example from takeAhead once finished has
    // already been handled.
    ToolProcess* ended = m_task;
    if (!ended)
        return;
    // The signals are cut and m_task cleared before anything else, so toolsRunning no longer
    // counts this tool when clean-up runs.
    ended->disconnect(this);
    m_task = nullptr;
    if (m_reader)
        showReading(m_reader->finish());
    ended->deleteLater();

    // Checked before success, so a tool ended by a stop is not reported as a failed step.
    if (!m_theShowMustGoOn) {
        // Stopped by the user or for lack of space: nothing more runs.
        cleanUp();
        if (m_finishPending)
            encodageTermined();
        return;
    }
    if (!ended->succeeded()) {
        failStep(failureOfStep(*ended));
        return;
    }
    // When no step follows, the result is moved to the real destination. placeResult returns an
    // error text, and an empty one means success.
    if (const auto next = nextStep(m_numEtape, m_dicoReglages))
        startStep(*next);
    else if (const QString error = ProjectFolder::placeResult(
                 m_dicoReglages.value(QStringLiteral("destination")), m_destination, m_replacing);
             !error.isEmpty())
        failStep(failureBeforeLaunch(text("JobResult1").arg(m_destination, error)));
    else
        encodageTermined();
}

// Failures.

JobFailure EncodingProcess::failureBeforeLaunch(const QString& reason) const {
    // The reason is set into a line with the step number, the step count and the step name. The
    // summary is the message, ": ", then that line.
    const QString step = text("EncodingProcess10")
                             .arg(QString::number(m_actEtape), QString::number(m_nbEtape),
                                  text(stepNameKey(m_numEtape)), reason);
    const QString message = text("EncodingProcess9").arg(m_sourceName);
    return {message, step, message + QStringLiteral(": ") + step, {}};
}

JobFailure EncodingProcess::failureOfStep(const ToolProcess& task) const {
    // The failed tool is found from this step's tools and the tool's last message. The wording
    // gives the exit code when there is no error text, and the error text otherwise.
    const QString toolMessage = m_reader ? m_reader->lastToolMessage() : QString();
    const QString tool = StepFailure::failedTool(m_stepTools, toolMessage);
    const QString how = task.errorText().isEmpty()
                            ? text("EncodingProcess11").arg(tool, QString::number(task.exitCode()))
                            : text("EncodingProcess12").arg(tool, task.errorText());
    JobFailure failure = failureBeforeLaunch(how);
    const QStringList lines =
        StepFailure::linesToShow(m_reader ? m_reader->lastLines(kFailureLines) : QStringList(), toolMessage);
    failure.lastLines = lines;
    // The lines are added to the alert. The summary gets the tool's message, or the last line when
    // there is none.
    if (!lines.isEmpty()) {
        failure.informative += QStringLiteral("\n\n") + text("EncodingProcess14") + QLatin1Char('\n') +
                               lines.join(QLatin1Char('\n'));
        failure.summary += QLatin1Char(' ') + (toolMessage.isEmpty() ? lines.last() : toolMessage);
    }
    return failure;
}

void EncodingProcess::failStep(const JobFailure& failure) {
    // The flag is cleared first, so that a tool still ending goes to the clean-up path. cleanUp
    // does nothing while a tool runs; aheadEnded retries it.
    m_theShowMustGoOn = false;
    stopAhead();
    m_sizeCheckTimer.stop();
    m_outcome = JobOutcome::Failed;
    m_outcomeMessage = failure.summary;
    qWarning("Kestrane: %s", qUtf8Printable(m_outcomeMessage));
    cleanUp();
    // m_alert holds back encodageTermined until the failure alert is closed.
    m_alert = true;
    m_view->beep();
    m_view->showFailure(failure, [this] { closeAlert(); });
}

// Stop, low space and the finish.

void EncodingProcess::stopRequested() {
    // Ignored once the job has finished, after a stop or a failure, and while a question is
    // already up.
    if (m_finished || !m_theShowMustGoOn || m_askingToStop)
        return;
    const qint64 elapsed = m_clock.elapsed();
    // A stop early in the job happens at once; later ones ask first, and m_askingToStop blocks a
    // second question until the answer.
    if (!StopQuestion::asksFirst(elapsed, currentAskBeforeStopAfterMs())) {
        stopEncoding();
        return;
    }
    m_askingToStop = true;
    m_view->askToStop(StopQuestion::question(m_sourceName, elapsed), [this](bool stop) {
        m_askingToStop = false;
        if (stop)
            stopEncoding();
    });
}

void EncodingProcess::stopEncoding() {
    if (m_finished || !m_theShowMustGoOn)
        return;
    m_theShowMustGoOn = false;
    // Cleared so that startTool pauses nothing more. The tools get the grace period;
    // encodageTermined marks the finish pending until they have ended.
    m_paused = false;
    m_outcome = JobOutcome::Stopped;
    m_outcomeMessage = text("EncodingProcess19"); // until the clean-up says what was removed
    qInfo("Kestrane: job stopped during step %d of %d", m_actEtape, m_nbEtape);
    if (m_task)
        m_task->stop(currentTiming().stopGraceMs);
    stopAhead();
    encodageTermined();
}

void EncodingProcess::stopForQuit() {
    // Marked as told already, so tellStopped shows no notice when the application quits.
    m_stopToldOf = true;
    stopEncoding();
}

void EncodingProcess::pause() {
    if (m_finished || !m_theShowMustGoOn || m_paused)
        return;
    m_paused = true;
    // The clock pauses as well, so the timing leaves out the paused time. Only a step ahead that
    // is still running is paused.
    m_progressClock->pause(m_clock.elapsed());
    if (m_task)
        m_task->pause();
    if (ToolProcess* ahead = runningAheadTool())
        ahead->pause();
    qInfo("Kestrane: job of %s paused", qUtf8Printable(m_sourceName));
}

void EncodingProcess::resume() {
    if (!m_paused)
        return;
    m_paused = false;
    m_progressClock->resume(m_clock.elapsed());
    if (m_task)
        m_task->resume();
    if (ToolProcess* ahead = runningAheadTool())
        ahead->resume();
    qInfo("Kestrane: job of %s resumed", qUtf8Printable(m_sourceName));
}

void EncodingProcess::checkSpace() {
    const auto freeMiB = FreeSpace::tailleRestanteAtPath(m_pathProjet);
    // Free space that cannot be read only warns; the job runs on and the next tick tries again.
    if (!freeMiB) {
        qWarning("Kestrane: the free space of %s cannot be read", qUtf8Printable(m_pathProjet));
        return;
    }
    const double floorMiB = FreeSpace::storedFloorMiB();
    if (!FreeSpace::isShort(floorMiB, *freeMiB))
        return;
    LowSpaceNotice notice;
    notice.volume = FreeSpace::volumeOfPath(m_pathProjet);
    notice.freeMiB = *freeMiB;
    notice.floorMiB = floorMiB;
    notice.message = text("EncodingProcess17");
    notice.informative =
        text("EncodingProcess18").arg(megabytes(*freeMiB), notice.volume, megabytes(floorMiB));
    cancelEncodingSizeOver(notice);
}

void EncodingProcess::cancelEncodingSizeOver(const LowSpaceNotice& notice) {
    // The folder is cleaned now only if no tool runs; otherwise stopProcess or aheadEnded clean it
    // once the tools have ended.
    m_sizeCheckTimer.stop();
    m_theShowMustGoOn = false;
    m_outcome = JobOutcome::LowSpace;
    m_outcomeMessage = notice.message + QStringLiteral(": ") + notice.informative;
    qWarning("Kestrane: %s", qUtf8Printable(m_outcomeMessage));
    m_alert = true;
    stopAhead();
    if (m_task)
        m_task->stop(currentTiming().stopGraceMs); // the folder goes once the tools have ended
    if (!toolsRunning())
        cleanUp();
    m_view->beep();
    m_view->showLowSpaceSheet(notice, [this] { closeAlert(); });
}

void EncodingProcess::closeAlert() {
    // Each closed sheet tries the finish again.
    m_alert = false;
    encodageTermined();
}

void EncodingProcess::encodageTermined() {
    // Called again after each wait. For a stop it first marks the finish pending, is called again
    // once the tool ends and shows the notice, then finishes when closeAlert runs.
    if (m_finished)
        return;
    m_view->stopAnimation();
    m_sizeCheckTimer.stop();
    if (m_alert)
        return; // completed when the sheet is dismissed
    if (toolsRunning()) {
        m_finishPending = true; // completed when the stopped tools have ended
        return;
    }
    if (tellStopped())
        return; // completed when the notice is dismissed
    m_finished = true;
    m_view->orderOut();
    cleanUp();
    if (m_outcome == JobOutcome::Completed)
        qInfo("Kestrane: job finished (complete)");
    else
        qInfo("Kestrane: job finished (not complete: %s)", qUtf8Printable(m_outcomeMessage));
    m_view->jobEnded(m_outcome, m_outcomeMessage);
    // The job deletes itself after releaseMs, which leaves the view time to show the ending.
    QTimer::singleShot(currentTiming().releaseMs, this, &EncodingProcess::releaseMe);
    RunningJobs::shared().remove(this);
}

bool EncodingProcess::tellStopped() {
    // The notice shows only once, and never for a stop at quit.
    if (m_outcome != JobOutcome::Stopped || m_stopToldOf)
        return false;
    m_stopToldOf = true;
    cleanUp(); // the notice says what is gone, so it is gone first
    const StopQuestion::Notice notice =
        StopQuestion::stoppedNotice(m_sourceName, QFileInfo(m_destination).fileName(),
                                    m_replacing            ? StopQuestion::Destination::KeptAsItWas
                                    : m_destinationTouched ? StopQuestion::Destination::PartlyWrittenDeleted
                                                           : StopQuestion::Destination::NotWritten);
    m_outcomeMessage = notice.summary;
    m_alert = true;
    m_view->showStopped(notice, [this] { closeAlert(); });
    return true;
}

void EncodingProcess::cleanUp() {
    // Runs once, and only after every tool has ended.
    if (m_cleaned || toolsRunning())
        return;
    m_cleaned = true;
    // A partly written movie lies in the project folder, and goes with it.
    removeProjectFolder(5);
}

// Called with 5, it makes up to six attempts, 500 ms apart. The registry entry is released only
// once the folder is gone.
void EncodingProcess::removeProjectFolder(int attemptsLeft) {
    if (ProjectFolder::remove(m_pathProjet)) {
        m_registryEntry.reset();
        return;
    }
    if (attemptsLeft <= 0) {
        qWarning("Kestrane: the temporary folder %s could not be deleted", qUtf8Printable(m_pathProjet));
        return;
    }
    // A program of the stopped command may still be closing its files in it.
    QTimer::singleShot(500, this, [this, attemptsLeft] { removeProjectFolder(attemptsLeft - 1); });
}

// Tools are deleted at once rather than stopped with a grace period, and the folder gets one
// removal attempt with no retry timer.
void EncodingProcess::abandon() {
    // The application quits while the job runs: end the tool and leave nothing behind.
    if (m_finished)
        return;
    m_theShowMustGoOn = false;
    // Any outcome still marked complete becomes stopped.
    if (m_outcome == JobOutcome::Completed)
        m_outcome = JobOutcome::Stopped;
    delete m_task.data();
    m_task = nullptr;
    if (m_ahead)
        delete m_ahead->task.data();
    m_ahead.reset();
    if (ProjectFolder::remove(m_pathProjet))
        m_registryEntry.reset();
    m_finished = true;
    RunningJobs::shared().remove(this);
}

void EncodingProcess::releaseMe() {
    // A view that outlives the job is let go from its ownership, so deleting the job leaves it
    // standing; otherwise the view goes with the job.
    if (m_view->outliveJob())
        (void)m_view.release(); // the window says how the job ended until its user closes it
    deleteLater();
}
