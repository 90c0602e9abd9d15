#pragma once

#include "pipeline/EncodingView.h"
#include "pipeline/JobProgressClock.h"
#include "pipeline/JobSettings.h"
#include "pipeline/JobSteps.h"
#include "pipeline/ProgressReading.h"
#include "pipeline/ToolPaths.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

class ToolProcess;
struct StepCommand;
namespace JobRegistry {
class Entry;
}

// A step started beside the current one: its tool, what it printed and how it ended.
struct StepStartedAhead {
    PlannedStep step;
    QPointer<ToolProcess> task;
    std::optional<ToolOutputReader> reader;
    std::optional<ProgressReading> lastReading;
    QStringList tools;
    bool ended = false;
};

// One conversion job: a chain of tool steps in a project folder beside the destination, shown by its view
// (the job window, or the console). Created by a launch with `new`, it owns itself: nobody keeps a reference,
// it never calls back, and it releases itself a few seconds after it has finished, and its view with it
// unless the view stays to say how the job ended (the job window, until its user closes it).
//
// A step whose tool fails stops the job: no further step starts, the view says which step failed and what
// the tool last printed, and the project folder and the partial result are deleted. The steps write the
// result inside the project folder; it replaces the destination only when the whole job has succeeded, so a
// stopped or failed job leaves a file the user agreed to replace as it was.
class EncodingProcess final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EncodingProcess)

public:
    struct Timing {
        int spaceCheckMs = 10000; // the free-space check
        int releaseMs = 4000;     // from the finish to the release
        int stopGraceMs = 3000;   // from asking a stopped tool to end to killing it
    };
    // Tests shorten the waits; every job started afterwards uses them.
    static void setTiming(const Timing& timing);
    static Timing timing();
    // A job that has worked longer than this asks before it stops; tests shorten it rather than wait.
    static void setAskBeforeStopAfterMs(qint64 milliseconds);
    static qint64 askBeforeStopAfterMs();

    explicit EncodingProcess(std::unique_ptr<EncodingView> view);

    void startEncoding(const JobSettings& settings);
    // The stop button: a job that has worked a while asks first.
    void stopRequested();
    // Stops at once.
    void stopEncoding();
    // The application quits: stops as the stop button does (the tool ends, the clean-up runs), but asks
    // nothing and leaves no notice for a user who has chosen to quit.
    void stopForQuit();
    // Holds the job where it stands: its tools stopped, its clock not counting, until resume(). A job that is
    // stopped while paused ends as any stopped job does.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    const JobSettings& dicoReglages() const { return m_dicoReglages; }
    const QString& pathProjet() const { return m_pathProjet; }
    int numEtape() const { return m_numEtape; }
    int nbEtape() const { return m_nbEtape; }
    int actEtape() const { return m_actEtape; }
    bool isFinished() const { return m_finished; }
    // Converting, or its stopped tool still ending: quitting now would leave work half done.
    bool isWorking() const { return !m_finished && (m_theShowMustGoOn || toolsRunning()); }
    const QString& sourceName() const { return m_sourceName; }
    JobOutcome outcome() const { return m_outcome; }

private:
    ~EncodingProcess() override;

    void beginEtapeDV();
    void beginEtapeAudio();
    void exportDV();
    void extractionAudio();
    void encodeAudio();
    void encodeWithFfmpeg(const QString& pass);
    void mergeAudioVideo();
    void startStep(const PlannedStep& step);
    void launch(const PlannedStep& step);
    ToolProcess* newTool(const StepCommand& command);
    void startTool(ToolProcess* task, const StepCommand& command);
    void startAhead(const PlannedStep& step);
    void takeAhead();
    void aheadEnded();
    void stopAhead();
    void dropAhead();
    ToolProcess* runningAheadTool() const; // the tool of the step started ahead, while it runs
    bool toolsRunning() const;

    void showStepLine();
    void updateStatus();
    void getData(const QByteArray& chunk);
    void showReading(const std::optional<ProgressReading>& reading);
    void stopProcess();

    void failStep(const JobFailure& failure);
    JobFailure failureOfStep(const ToolProcess& task) const;
    JobFailure failureBeforeLaunch(const QString& reason) const;

    void checkSpace();
    void cancelEncodingSizeOver(const LowSpaceNotice& notice);
    void closeAlert();
    bool tellStopped();
    void encodageTermined();
    void cleanUp();
    void removeProjectFolder(int attemptsLeft);
    void abandon();
    void releaseMe();

    std::unique_ptr<EncodingView> m_view;
    bool m_theShowMustGoOn = false;
    JobSettings m_dicoReglages;
    QString m_sourceName; // the movie the user chose, even once an intermediate movie replaces it
    QString m_pathProjet;
    std::unique_ptr<JobRegistry::Entry> m_registryEntry; // until the project folder is gone
    QString m_destination; // where the user wants the movie; the steps write m_dicoReglages' "destination"
    int m_dureeTotal = 0;
    int m_numEtape = Etape::VideoPass;
    int m_nbEtape = 0;
    int m_actEtape = 0;
    QPointer<ToolProcess> m_task;
    QStringList m_stepTools; // the Resources tools the running step runs
    std::optional<ToolOutputReader> m_reader;
    // A step started beside the current one ahead of its turn, kept until its turn comes, when it becomes
    // the current step as if it had started then.
    std::optional<StepStartedAhead> m_ahead;
    QTimer m_sizeCheckTimer;
    bool m_animated = true;
    bool m_alert = false;
    QElapsedTimer m_clock;                           // the job's working time, for the stop question
    std::optional<JobProgressClock> m_progressClock; // the whole job's share done and time left
    bool m_askingToStop = false;
    bool m_paused = false;
    bool m_stopToldOf = false;

    ToolPaths m_tools;
    JobOutcome m_outcome = JobOutcome::Completed;
    QString m_outcomeMessage;
    bool m_destinationTouched = false; // a step that writes the destination has started
    bool m_replacing = false;          // the destination held a file when the job started
    bool m_finishPending = false;      // the finish waits for the stopped tool to end
    bool m_cleaned = false;
    bool m_finished = false;
};
