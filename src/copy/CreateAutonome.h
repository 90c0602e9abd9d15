#pragma once

#include "copy/FileIdentity.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

class QDialog;
class QProgressBar;
class QWidget;
class ToolOutputReader;
class ToolProcess;

namespace Ui {
class SaveAutonome;
}

// Re-saves a reference movie as a self-contained one with Reframer, showing its progress in a sheet on the
// main window. While it runs the free space of the destination's volume is checked; the user may cancel.
// Its end is posted once as "autonomeEnd": "path" holds the copy, or "" when there is none (cancelled,
// stopped for lack of space, or failed), and "pathAlert" the destination after a stop for lack of space.
// A cancelled copy leaves no file behind, a failed one nothing it wrote (a file the user chose to replace
// stays as it was); a failure is also told in an alert on the window.
//
// One controller serves one copy; release it with deleteLater() from the "autonomeEnd" observer.
class CreateAutonome final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateAutonome)

public:
    explicit CreateAutonome(QObject* parent = nullptr);
    ~CreateAutonome() override;

    // How often the free space is checked (10 seconds unless set); takes effect at the next start.
    void setCheckInterval(std::chrono::milliseconds interval) { m_checkInterval = interval; }
    // The free-space floor in MiB; unset, it is read from the preferences at every check.
    void setFloorMiB(std::optional<double> floor) { m_floorMiB = floor; }
    // The Reframer program; the one in the Resources folder unless set.
    void setReframerPath(const QString& path) { m_reframerPath = path; }

    void startEnregistrement(QWidget* window, const QString& source, const QString& destination);
    // The sheet's Cancel button, and the watchdog.
    void cancelSaving();
    // One tick of the free-space watchdog.
    void checkSpace();

    bool isRunning() const;
    double progress() const { return m_progress; }
    QDialog* progressWin() const { return m_progressWin; }
    QProgressBar* progressBar() const { return m_progressBar; }

private:
    void getData(const QByteArray& chunk);
    void showProgress(double percent);
    void stopProcess();
    void stopSizeCheck();
    bool earlierFileUntouched() const;

    std::unique_ptr<Ui::SaveAutonome> m_ui;
    QPointer<QDialog> m_progressWin;
    QProgressBar* m_progressBar = nullptr;
    QPointer<QWidget> m_window;
    ToolProcess* m_task = nullptr;
    std::unique_ptr<ToolOutputReader> m_reader;
    QTimer m_sizeCheckTimer;
    QString m_pathNew;
    std::optional<FileIdentity> m_earlierFile; // what was at the destination when the copy started
    QString m_reframerPath;
    std::chrono::milliseconds m_checkInterval{10000};
    std::optional<double> m_floorMiB;
    double m_progress = 0;
    bool m_userEnd = false;
    bool m_alertSize = false;
    bool m_ended = false;
};
