#pragma once

#include "pipeline/EncodingView.h"
#include "pipeline/JobSettings.h"

#include <QWidget>
#include <memory>

class QDialog;
class QProgressBar;
namespace Ui {
class EncodeWin;
}

// The job window: title, step line, status, the two bars (one shown), the stop button, and the low-space
// sheet. A view of its EncodingProcess, which owns it.
class EncodeWin final : public QWidget, public EncodingView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EncodeWin)

public:
    EncodeWin();
    ~EncodeWin() override;

    void setStopHandler(std::function<void()> stopEncoding) override { m_stop = std::move(stopEncoding); }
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
    void askToStop(const StopQuestion::Words& question, std::function<void(bool stop)> answer) override;
    void showStopped(const StopQuestion::Notice& notice, std::function<void()> closeAlert) override;
    void jobEnded(JobOutcome outcome, const QString& message) override;

    // For tests: the controls and the low-space sheet while it is up.
    Ui::EncodeWin& form() { return *m_ui; }
    QDialog* lowSpaceSheet() const { return m_alertSheet; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* activeBar() const;

    std::unique_ptr<Ui::EncodeWin> m_ui;
    std::function<void()> m_stop;
    bool m_animated = true;
    bool m_ended = false;
    QDialog* m_alertSheet = nullptr;
};

// Starts a job in its own window and returns the window; the job owns itself, and its window, from then on.
EncodeWin* launchEncodingJob(const JobSettings& settings);
