#pragma once

#include "pipeline/JobProgressClock.h"
#include "pipeline/StopQuestion.h"

#include <QString>
#include <QStringList>
#include <functional>

// How a job ended.
enum class JobOutcome { Completed, Stopped, LowSpace, Failed };

// What the failure alert says: which step and which tool failed, and the step's last lines.
struct JobFailure {
    QString message;
    QString informative;
    QString summary;       // all of it on one line, for the log and the end of the job
    QStringList lastLines; // what the tool last printed, oldest first; empty when no tool ran
};

// What the low-space sheet says.
struct LowSpaceNotice {
    QString volume; // mount point of the project folder's file system
    double freeMiB = 0;
    double floorMiB = 0;
    QString message;
    QString informative;
};

// What a job shows of itself: the job window, or the console of the command line. The job drives it; the
// view only shows, and hands the stop request and the dismissal of its sheets back through the handlers.
class EncodingView {
public:
    virtual ~EncodingView() = default;

    virtual void setStopHandler(std::function<void()> stopEncoding) = 0;

    virtual void showTitle(const QString& windowTitle, const QString& titleEncoding) = 0;
    // Where the finished movie goes, so that two jobs of one source can be told apart.
    virtual void showDestination(const QString& destination) = 0;
    virtual void showStepLine(const QString& text) = 0;
    virtual void showStatus(const QString& text) = 0;
    // Which of the two bars is active: the animated one, or the one that never animates.
    virtual void chooseBar(bool animated) = 0;
    virtual void setProgress(double percent) = 0;
    // The whole job across its steps and passes: its share done, its pace and the time left.
    virtual void showJobTiming(const JobProgressClock::Reading& reading) = 0;
    // A step without readable progress: the bar only animates until stopAnimation().
    virtual void showBusy() = 0;
    virtual void stopAnimation() = 0;

    virtual void bringToFront() = 0;
    // The job is over: nothing is left to ask about it.
    virtual void orderOut() = 0;
    virtual void beep() = 0;

    // Sheets on the job window; the handler is called once the user has dismissed them.
    virtual void showLowSpaceSheet(const LowSpaceNotice& notice, std::function<void()> closeAlert) = 0;
    virtual void showFailure(const JobFailure& failure, std::function<void()> closeAlert) = 0;
    // A stop of a job that has worked a while: answer(true) stops it, answer(false) lets it run on.
    virtual void askToStop(const StopQuestion::Words& question, std::function<void(bool stop)> answer) = 0;
    // The job was stopped and has cleaned up: what was not kept.
    virtual void showStopped(const StopQuestion::Notice& notice, std::function<void()> closeAlert) = 0;

    // The job has finished and its project folder is gone: a window says how it ended (or goes, when the
    // user stopped it).
    virtual void jobEnded(JobOutcome outcome, const QString& message) = 0;

    // The job releases itself a while after it has finished. A view that still shows how the job ended takes
    // itself over and returns true: it then lives until its user closes it. Otherwise the job deletes it.
    virtual bool outliveJob() { return false; }
};
