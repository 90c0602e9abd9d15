/*
 * Runs Reframer on one source to write a self-contained copy, showing progress in a modal dialog
 * while a repeating timer checks free space at the destination. startEnregistrement opens the
 * dialog, records any file already at the destination and starts the process, whose output chunks
 * feed a ToolOutputReader that moves the bar. The Cancel button, rejecting the dialog and a
 * shortage of space all end in cancelSaving, which stops the process; its queued finished signal
 * then reaches stopProcess, where AutonomeEnd::endingOf decides what to delete and whether to
 * alert. m_ended keeps that end to a single pass.
 */
#include "copy/CreateAutonome.h"

#include "copy/AutonomeEnd.h"
#include "pipeline/FreeSpace.h"
#include "pipeline/ProgressReading.h"
#include "platform/Alerts.h"
#include "platform/NotificationCenter.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"
#include "platform/ToolProcess.h"
#include "ui_SaveAutonome.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

namespace {

// The bar counts tenths of a percent, as Reframer reports them.
constexpr int kBarScale = 10;
// How many of Reframer's last output lines go into the failure alert.
constexpr int kFailureLines = 6;

} // namespace

CreateAutonome::CreateAutonome(QObject* parent)
    : QObject(parent)
    , m_ui(std::make_unique<Ui::SaveAutonome>())
    , m_reframerPath(ResourcesDir::path(QStringLiteral("Reframer"))) {
    m_sizeCheckTimer.setSingleShot(false);
    connect(&m_sizeCheckTimer, &QTimer::timeout, this, &CreateAutonome::checkSpace);
}

CreateAutonome::~CreateAutonome() {
    // Released mid-copy (the application quits): the tool goes with it, and so does its unfinished file.
    if (m_task && !m_ended) {
        delete m_task;
        // A file that still matches the identity taken at the start is the user's own and stays;
        // anything else at the destination is the unfinished copy.
        if (!earlierFileUntouched())
            QFile::remove(m_pathNew);
    }
    delete m_progressWin;
}

bool CreateAutonome::isRunning() const {
    return m_task && m_task->isRunning();
}

void CreateAutonome::startEnregistrement(QWidget* window, const QString& source, const QString& destination) {
    m_alertSize = false;
    m_userEnd = false;
    m_ended = false;
    m_window = window;
    m_sizeCheckTimer.start(m_checkInterval);

    m_progressWin = new QDialog(window);
    m_ui->setupUi(m_progressWin);
    m_progressBar = m_ui->progressBar;
    // With kBarScale at 10 the bar runs from 0 to 1000, so a reading of 37.4 percent sets it to
    // 374.
    m_progressBar->setRange(0, 100 * kBarScale);
    showProgress(0);
    m_ui->messageLabel->setText(Strings::text("CreateAutonome1").arg(QFileInfo(source).fileName()));
    m_ui->cancelButton->setText(Strings::text("CreateAutonome5"));
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &CreateAutonome::cancelSaving);
    // Escape or closing the sheet must not leave the copy running unseen.
    connect(m_progressWin, &QDialog::rejected, this, [this] {
        if (!m_ended)
            cancelSaving();
    });
    m_progressWin->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    m_progressWin->open();

    m_pathNew = destination;
    // Taken before the process starts, for comparison at the end; when nothing is at the
    // destination it stays empty, and earlierFileUntouched is then false.
    m_earlierFile = FileIdentity::of(destination);
    m_reader = std::make_unique<ToolOutputReader>(0);
    m_task = new ToolProcess(this);
    connect(m_task, &ToolProcess::chunk, this, &CreateAutonome::getData);
    // Queued: the end is handled once the process has let go of its own signal.
    connect(m_task, &ToolProcess::finished, this, &CreateAutonome::stopProcess, Qt::QueuedConnection);
    m_task->start(m_reframerPath, {QStringLiteral("-i"), source, QStringLiteral("-o"), destination,
                                   QStringLiteral("-f"), QStringLiteral("same")});
}

void CreateAutonome::getData(const QByteArray& chunk) {
    if (const auto reading = m_reader->feed(chunk))
        showProgress(reading->percent);
}

void CreateAutonome::showProgress(double percent) {
    m_progress = percent;
    if (m_progressBar)
        m_progressBar->setValue(static_cast<int>(percent * kBarScale));
}

void CreateAutonome::cancelSaving() {
    // Once the copy has ended, a cancel does nothing, so a late click or rejection cannot mark a
    // finished copy as cancelled.
    if (m_ended)
        return;
    m_userEnd = true;
    // The end of the tool's output then ends the copy.
    if (m_task)
        m_task->stop();
}

void CreateAutonome::checkSpace() {
    if (m_alertSize || m_ended)
        return;
    const QString volume = FreeSpace::volumeOfPath(m_pathNew);
    const std::optional<double> free = FreeSpace::tailleRestanteAtPath(volume.isEmpty() ? m_pathNew : volume);
    // A volume whose free space cannot be read is not stopped for it; the next tick asks again.
    if (!free)
        return;
    // Without a floor set here, the stored preference is read on every tick, so a change made in
    // the preferences applies to a copy already running.
    const double floor = m_floorMiB ? *m_floorMiB : FreeSpace::storedFloorMiB();
    if (FreeSpace::isShort(floor, *free)) {
        m_alertSize = true;
        stopSizeCheck();
        cancelSaving();
    }
}

bool CreateAutonome::earlierFileUntouched() const {
    return m_earlierFile && FileIdentity::of(m_pathNew) == m_earlierFile;
}

void CreateAutonome::stopSizeCheck() {
    m_sizeCheckTimer.stop();
}

void CreateAutonome::stopProcess() {
    if (m_ended)
        return;
    m_ended = true;
    if (const auto reading = m_reader->finish())
        showProgress(reading->percent);
    showProgress(100);

    AutonomeEnd::Run run;
    run.userEnd = m_userEnd;
    run.alertSize = m_alertSize;
    run.toolSucceeded = m_task->succeeded();
    run.copyWritten = QFileInfo(m_pathNew).isFile() && QFileInfo(m_pathNew).size() > 0;
    run.earlierFileUntouched = earlierFileUntouched();
    const AutonomeEnd::Ending ending = AutonomeEnd::endingOf(run, m_pathNew);
    if (ending.deleteDestination && QFileInfo::exists(m_pathNew) && !QFile::remove(m_pathNew))
        qWarning("Kestrane: the unfinished copy %s could not be deleted", qPrintable(m_pathNew));
    // With no error text from the process, the reason is its exit code in the localised message;
    // otherwise it is the Reframer path followed by that error.
    const QString reason = m_task->errorText().isEmpty()
                               ? Strings::text("CreateAutonome4").arg(m_task->exitCode())
                               : QStringLiteral("%1: %2").arg(m_reframerPath, m_task->errorText());
    const QStringList lastLines = m_reader->lastLines(kFailureLines);
    // m_task is cleared right after, so neither the destructor nor isRunning reaches the process
    // that deleteLater will remove.
    m_task->deleteLater();
    m_task = nullptr;

    stopSizeCheck();
    if (m_progressWin) {
        // Dropping the dialog's connections to this controller comes first; done(-1) then closes
        // it with a code that is neither Accepted nor Rejected.
        m_progressWin->disconnect(this);
        m_progressWin->done(-1);
        m_progressWin->hide();
    }
    if (ending.failed) {
        qWarning("Kestrane: Reframer failed on %s: %s", qPrintable(m_pathNew),
                 qPrintable(lastLines.isEmpty() ? reason : lastLines.last()));
        Alerts::beep();
        AlertSpec alert;
        alert.message = Strings::text("CreateAutonome2");
        alert.informative = AutonomeEnd::failureText(reason, lastLines);
        alert.critical = true;
        Alerts::beginSheet(m_window, alert);
    }
    // Last: the observer may release this controller.
    NotificationCenter::shared().post(QStringLiteral("autonomeEnd"), ending.userInfo);
}
