#pragma once

#include "pipeline/EncodingView.h"

#include <cstdio>
#include <functional>
#include <optional>

// The job shown on a terminal: the step line and status, then the percentage, on standard error. On a
// terminal the percentage is rewritten in place; otherwise a line is written at every tenth. Sheets cannot
// wait for anyone here: their text is printed and they are dismissed at once.
class ConsoleView final : public EncodingView {
public:
    using EndHandler = std::function<void(JobOutcome outcome, const QString& message)>;

    // jsonStream: where each reading goes as a line of JSON for scripts as well; null for none.
    explicit ConsoleView(EndHandler onEnd, std::FILE* stream = stderr, std::FILE* jsonStream = nullptr);

    void setStopHandler(std::function<void()> stopEncoding) override { m_stop = std::move(stopEncoding); }
    // What an interrupt of the command line asks for.
    void requestStop() const;

    void showTitle(const QString& windowTitle, const QString& titleEncoding) override;
    void showDestination(const QString& destination) override;
    void showStepLine(const QString& text) override { m_stepLine = text; }
    void showStatus(const QString& text) override;
    void chooseBar(bool) override {}
    void setProgress(double percent) override;
    // Shown with the next percentage.
    void showJobTiming(const JobProgressClock::Reading& reading) override { m_timing = reading; }
    void showBusy() override {}
    void stopAnimation() override {}
    void bringToFront() override {}
    void orderOut() override;
    void beep() override {}
    void showLowSpaceSheet(const LowSpaceNotice& notice, std::function<void()> closeAlert) override;
    void showFailure(const JobFailure& failure, std::function<void()> closeAlert) override;
    // An interrupt is the answer already: the job stops at once.
    void askToStop(const StopQuestion::Words&, std::function<void(bool stop)> answer) override {
        answer(true);
    }
    // Said by jobEnded(), with the rest of the ending.
    void showStopped(const StopQuestion::Notice&, std::function<void()> closeAlert) override { closeAlert(); }
    void jobEnded(JobOutcome outcome, const QString& message) override;

private:
    void write(const QString& text);
    void endProgressLine();

    EndHandler m_onEnd;
    std::FILE* m_stream;
    std::FILE* m_jsonStream;
    QString m_destination;
    bool m_interactive;
    std::function<void()> m_stop;
    QString m_stepLine;
    QString m_status;
    std::optional<JobProgressClock::Reading> m_timing;
    int m_shownPercent = -1;
    bool m_progressLineOpen = false;
};
