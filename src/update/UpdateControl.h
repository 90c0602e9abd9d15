#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>

class Progress;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class ToolProcess;
struct UpdateList;

namespace Ui {
class Update;
}

// The update window: the newest release as the update list describes it, and its download with curl into a
// file the user picks, with curl's progress, a way to stop, and the folder opened at the end.
class UpdateControl final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateControl)

public:
    static constexpr const char* kCurlPath = "/usr/bin/curl";

    explicit UpdateControl(QObject* parent = nullptr);
    ~UpdateControl() override;

    // Fills the window from a fresh update list and shows it. The argument is not used.
    void startUpdate(int unused);
    void makeWinKey();

    // The command button: starts a download, or stops the one running.
    void beginStopNow();
    void savePanelDidEnd(const QString& chosenPath);
    void getData(const QByteArray& chunk);
    void endTransfer(int exitCode, bool succeeded);
    void closeNow();
    // The window's close test: refused, with a beep, while curl runs.
    bool windowShouldClose();

    QWidget* window() const { return m_window.get(); }
    bool isDownloading() const { return update != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a press of the command button does; its title says so.
    enum class CommRole { Download, Stop };
    void setCommRole(CommRole role);
    void fill(const UpdateList& list);
    void endTransfer2();
    void downloadFailed(const QString& reason);
    void removePartialFile();
    void showNoAnswer();

    std::unique_ptr<Ui::Update> m_ui;
    std::unique_ptr<QWidget> m_window;

    QPlainTextEdit* changesView = nullptr;
    QLabel* datesortie = nullptr;
    Progress* progressUpdate = nullptr;
    QLabel* sysmini = nullptr;
    QLabel* taille = nullptr;
    QLabel* version = nullptr;
    QLabel* status = nullptr;
    QPushButton* comm = nullptr;
    QLabel* title = nullptr;
    CommRole m_commRole = CommRole::Download;

    double totSize = 0;
    QString link;
    QString path;
    ToolProcess* update = nullptr;

    // What the destination was before curl ran, so that a failed download removes only what it wrote.
    bool m_destinationExisted = false;
    QDateTime m_destinationModified;
    qint64 m_destinationSize = 0;
    QString m_curlOutputTail;
};
