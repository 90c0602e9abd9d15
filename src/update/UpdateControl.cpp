/*
 * Runs the update window and the download it offers. The window is built from Ui::Update and
 * filled from a fetched update list. The command button's role alternates between Download and
 * Stop. A download asks for a fresh list, then a save sheet, then starts curl as a ToolProcess
 * whose output chunks drive the progress bar and whose end reports success or failure. `update` is
 * non-null exactly while curl is in hand, and while it is, a second download is not started and
 * the window refuses to close.
 */
#include "update/UpdateControl.h"
#include "platform/WindowPlacement.h"

#include "platform/Alerts.h"
#include "platform/FilePanels.h"
#include "platform/Strings.h"
#include "platform/ToolProcess.h"
#include "prefs/Progress.h"
#include "ui_Update.h"
#include "update/UpdateDownload.h"
#include "update/UpdateList.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace {

// Enough of curl's last words to find its error message.
constexpr qsizetype kOutputTailChars = 4096;

} // namespace

UpdateControl::UpdateControl(QObject* parent)
    : QObject(parent)
    , m_ui(std::make_unique<Ui::Update>())
    , m_window(std::make_unique<QWidget>()) {
    m_ui->setupUi(m_window.get());
    changesView = m_ui->changesView;
    datesortie = m_ui->datesortie;
    progressUpdate = m_ui->progressUpdate;
    sysmini = m_ui->sysmini;
    taille = m_ui->taille;
    version = m_ui->version;
    status = m_ui->status;
    comm = m_ui->comm;
    title = m_ui->title;

    // Close events reach eventFilter, which asks windowShouldClose before the window may close.
    m_window->installEventFilter(this);
    connect(comm, &QPushButton::clicked, this, &UpdateControl::beginStopNow);
}

UpdateControl::~UpdateControl() = default;

void UpdateControl::startUpdate(int) {
    const std::optional<UpdateList> list = fetchUpdateList();
    title->setText(Strings::text("updateControl12"));
    m_window->setWindowTitle(Strings::text("updateControl13"));
    // Without a list the window is never shown; only the alert appears.
    if (!list) {
        showNoAnswer();
        return;
    }
    fill(*list);
    makeWinKey();
}

void UpdateControl::fill(const UpdateList& list) {
    progressUpdate->setRange(0, 0);
    setCommRole(CommRole::Download);
    version->setText(list.lastVersion);
    datesortie->setText(list.dateSortie);
    sysmini->setText(list.sysMin);
    taille->setText(list.tailleTotale);
    // The number the size text starts with, e.g. "12.5 Mo" gives 12.5, and it feeds every later
    // status text.
    totSize = totSizeOf(list.tailleTotale);
    status->setText(sizeStatus(totSize));
    link = list.link;

    QString changes;
    // The array stored under the current language's word for "changes"; when there is none,
    // value() gives an empty list and the view stays empty.
    for (const QString& entry : list.changes.value(Strings::text("updateControl11")))
        changes += entry + QLatin1Char('\n');
    changesView->setPlainText(changes);
}

void UpdateControl::makeWinKey() {
    WindowPlacement::centreAndBringToFront(m_window.get());
}

void UpdateControl::setCommRole(CommRole role) {
    m_commRole = role;
    comm->setText(Strings::text(role == CommRole::Download ? "updateControl1" : "updateControl6"));
}

void UpdateControl::showNoAnswer() {
    AlertSpec alert;
    alert.message = Strings::text("updateControl3");
    alert.informative = Strings::text("updateControl4");
    Alerts::runModal(alert);
}

// The role set by setCommRole decides: Download opens the save sheet, Stop ends the running curl.
void UpdateControl::beginStopNow() {
    if (m_commRole == CommRole::Download) {
        // A fresh look at the list: the server must still answer before a download starts.
        const std::optional<UpdateList> fresh = fetchUpdateList();
        if (!fresh) {
            showNoAnswer();
            return;
        }
        FilePanels::PanelSpec panel;
        panel.prompt = Strings::text("updateControl2");
        panel.proposedFileName = proposedFileName(fresh->link);
        // The sheet answers later, so the callback checks through QPointer that the controller
        // still exists.
        FilePanels::beginSaveSheet(m_window.get(), panel, [self = QPointer(this)](const QString& chosenPath) {
            if (self)
                self->savePanelDidEnd(chosenPath);
        });
        return;
    }
    // The stop path: the button offers Download again before the process is ended.
    setCommRole(CommRole::Download);
    progressUpdate->setRange(0, 0);
    endTransfer2();
}

void UpdateControl::savePanelDidEnd(const QString& chosenPath) {
    // An empty path means the sheet was cancelled; a non-null `update` means a download already
    // runs, so a second one is not started.
    if (chosenPath.isEmpty() || update)
        return;
    setCommRole(CommRole::Stop);
    progressUpdate->setRange(0, 100);
    progressUpdate->setValue(0);
    path = chosenPath;

    // The destination is recorded before curl writes, so removePartialFile can tell a file curl
    // changed from one it never touched.
    const QFileInfo destination(path);
    m_destinationExisted = destination.exists();
    m_destinationModified = m_destinationExisted ? destination.lastModified() : QDateTime();
    m_destinationSize = m_destinationExisted ? destination.size() : 0;
    // Cleared so an error line from an earlier run is not reported for this one.
    m_curlOutputTail.clear();

    update = new ToolProcess(this);
    connect(update, &ToolProcess::chunk, this, &UpdateControl::getData);
    connect(update, &ToolProcess::finished, this, &UpdateControl::endTransfer);
    update->start(QString::fromLatin1(kCurlPath), curlArguments(link, path));
}

void UpdateControl::getData(const QByteArray& chunk) {
    const QString text = QString::fromUtf8(chunk);
    // Only the last 4096 characters are kept: a 4000-character tail plus a 200-character chunk
    // keeps its last 4096.
    m_curlOutputTail = (m_curlOutputTail + text).right(kOutputTailChars);
    if (const std::optional<double> percent = downloadPercentOfChunk(text)) {
        status->setText(progressStatus(*percent, totSize));
        progressUpdate->setValue(static_cast<int>(*percent));
    }
}

// Disconnecting first keeps the stopped process's finished signal from reaching endTransfer, which
// would report a failure and remove the file.
void UpdateControl::endTransfer2() {
    if (update) {
        update->disconnect(this);
        update->stop();
        // The process object goes once curl has really ended (at the latest after the stop's grace period).
        if (update->isRunning())
            connect(update, &ToolProcess::finished, update, &QObject::deleteLater);
        else
            update->deleteLater();
        // With `update` cleared the window may close and a new download may start.
        update = nullptr;
    }
    progressUpdate->setValue(100);
    status->setText(endedStatus(totSize));
}

void UpdateControl::endTransfer(int exitCode, bool succeeded) {
    // Taking `update` out at once makes a late or repeated call return early.
    ToolProcess* curl = std::exchange(update, nullptr);
    if (!curl)
        return;
    curl->disconnect(this);
    curl->deleteLater();
    if (!succeeded) {
        // The reason comes from curl's own last error line, else the process's error text, else
        // the exit status, e.g. exit 22 with no text gives "curl: exit status 22".
        QString reason = curlErrorLine(m_curlOutputTail);
        if (reason.isEmpty())
            reason = curl->errorText();
        if (reason.isEmpty())
            reason = QStringLiteral("curl: exit status %1").arg(exitCode);
        downloadFailed(reason);
        return;
    }
    progressUpdate->setValue(100);
    status->setText(endedStatus(totSize));
    AlertSpec finished;
    finished.message = Strings::text("updateControl8");
    finished.informative = Strings::text("updateControl9");
    // Dismissing the sheet hides the window and opens the download's folder.
    Alerts::beginSheet(m_window.get(), finished, [self = QPointer(this)](int) {
        if (self)
            self->closeNow();
    });
}

void UpdateControl::downloadFailed(const QString& reason) {
    // The file is removed before the button offers Download again.
    removePartialFile();
    setCommRole(CommRole::Download);
    progressUpdate->setRange(0, 0);
    status->setText(failedStatus());
    AlertSpec failure;
    failure.message = Strings::text("updateControl14");
    failure.informative = Strings::text("updateControl15").arg(reason);
    failure.critical = true;
    Alerts::beginSheet(m_window.get(), failure);
}

void UpdateControl::removePartialFile() {
    const QFileInfo destination(path);
    if (!destination.exists())
        return;
    // A file that was there before and that curl never touched is the user's, not ours.
    if (m_destinationExisted && destination.lastModified() == m_destinationModified &&
        destination.size() == m_destinationSize)
        return;
    QFile::remove(path);
}

void UpdateControl::closeNow() {
    // The window is only hidden, so the controller and its widgets stay alive.
    m_window->hide();
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

bool UpdateControl::windowShouldClose() {
    if (update) {
        // While curl is in hand, closing is refused with a beep.
        Alerts::beep();
        return false;
    }
    return true;
}

bool UpdateControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window.get() && event->type() == QEvent::Close && !windowShouldClose()) {
        // Ignoring the event and returning true keeps the window open and stops the event here.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
