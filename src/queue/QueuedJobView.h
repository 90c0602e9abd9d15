#pragma once

#include "pipeline/EncodingView.h"

#include <functional>
#include <memory>

// How a job of the queue shows itself: to the queue, which keeps its progress and how it ended, and to a view
// beside it when there is one (the console of the command line). The queue has no one to answer a sheet:
// each is handed to that view, or dismissed at once, and what it said is kept with the job.
class QueuedJobView final : public EncodingView {
public:
    struct Listener {
        std::function<void(double stepPercent)> progress;
        std::function<void(const JobProgressClock::Reading& reading)> timing;
        // A failure's one-line summary and its step and last lines, or a low-space notice.
        std::function<void(const QString& summary, const QString& details)> trouble;
        std::function<void(JobOutcome outcome, const QString& message)> ended;
    };

    QueuedJobView(Listener listener, std::unique_ptr<EncodingView> beside);

    void setStopHandler(std::function<void()> stopEncoding) override;
    void showTitle(const QString& windowTitle, const QString& titleEncoding) override;
    void showDestination(const QString& destination) override;
    void showStepLine(const QString& text) override;
    void showStatus(const QString& text) override;
    void chooseBar(bool animated) override;
    void setProgress(double percent) override;
    void showJobTiming(const JobProgressClock::Reading& reading) override;
    void showBusy() override;
    void stopAnimation() override;
    void bringToFront() override;
    void orderOut() override;
    void beep() override;
    void showLowSpaceSheet(const LowSpaceNotice& notice, std::function<void()> closeAlert) override;
    void showFailure(const JobFailure& failure, std::function<void()> closeAlert) override;
    // The queue stops a job only when told to: the answer is yes.
    void askToStop(const StopQuestion::Words& question, std::function<void(bool stop)> answer) override;
    void showStopped(const StopQuestion::Notice& notice, std::function<void()> closeAlert) override;
    void jobEnded(JobOutcome outcome, const QString& message) override;

private:
    Listener m_listener;
    std::unique_ptr<EncodingView> m_beside;
};
