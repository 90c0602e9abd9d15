#pragma once

#include "pipeline/EncodingView.h"
#include "pipeline/JobEndWords.h"
#include "pipeline/JobSettings.h"

#include <QWidget>
#include <memory>

class FileManagerReveal;
class QDialog;
class QProgressBar;
namespace Ui {
class EncodeWin;
}

// The job window: title, step line, status, the two bars (one shown), the stop button, and the low-space
// sheet. A view of its EncodingProcess, which owns it while it runs. Once the job has ended, the window says
// how ("Done", with "Open" and "Show in Folder", or why it failed) and the desktop is told in a notification;
// the window then stays, on its own, until its user closes it. A job the user stopped takes its window along.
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
    bool outliveJob() override;

    // For tests: the controls, the low-space sheet while it is up, and the reveal behind "Show in Folder".
    Ui::EncodeWin& form() { return *m_ui; }
    QDialog* lowSpaceSheet() const { return m_alertSheet; }
    FileManagerReveal* fileManager() const { return m_reveal; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* activeBar() const;
    // Says how the job ended, and tells the desktop once.
    void tellEnd(JobOutcome outcome);
    void showEndWords(const JobEndWords::WindowWords& words);
    void openMovie();
    // The finished movie may have been moved or deleted since: the user is told, under `messageKey`.
    bool movieIsThere(const char* messageKey);

    std::unique_ptr<Ui::EncodeWin> m_ui;
    std::function<void()> m_stop;
    bool m_animated = true;
    bool m_ended = false;
    QDialog* m_alertSheet = nullptr;
    FileManagerReveal* m_reveal;
    JobEnd m_end;
    bool m_told = false;
};

// Starts a job in its own window and returns the window; the job owns itself, and its window until the job's
// end, from then on.
EncodeWin* launchEncodingJob(const JobSettings& settings);
