#include "pipeline/EncodeWin.h"

#include "pipeline/EncodingProcess.h"
#include "pipeline/JobTimingText.h"
#include "platform/Alerts.h"
#include "platform/DesktopHandlers.h"
#include "platform/DesktopNotifications.h"
#include "platform/FileManagerReveal.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"
#include "ui_EncodeWin.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kBarScale = 10; // the bars count tenths of a percent
}

EncodeWin::EncodeWin()
    : QWidget(nullptr, Qt::Window)
    , m_ui(std::make_unique<Ui::EncodeWin>())
    , m_reveal(new FileManagerReveal(this)) {
    m_ui->setupUi(this);
    m_ui->stopBTN->setText(Strings::text("EncodingProcess20"));
    m_ui->alertSpace->hide();
    connect(m_ui->stopBTN, &QPushButton::clicked, this, [this] {
        if (m_stop)
            m_stop();
    });
    connect(m_ui->openBTN, &QPushButton::clicked, this, &EncodeWin::openMovie);
    connect(m_ui->revealBTN, &QPushButton::clicked, this, [this] {
        if (movieIsThere("JobEnd7"))
            m_reveal->showItem(m_end.destination);
    });
    connect(m_reveal, &FileManagerReveal::done, this,
            [this](const QString& path, FileManagerReveal::Route route) {
                if (route != FileManagerReveal::Route::Failed)
                    return;
                // Nothing could show the folder: say what to install, and where the movie is.
                AlertSpec alert;
                alert.message = Strings::text("HelperApps5");
                alert.informative = Strings::text("HelperApps6").arg(path);
                Alerts::beginSheet(this, alert);
            });
    connect(m_ui->closeBTN, &QPushButton::clicked, this, &QWidget::close);
}

EncodeWin::~EncodeWin() = default;

QProgressBar* EncodeWin::activeBar() const {
    return m_animated ? m_ui->progressBar : m_ui->progressBarStat;
}

void EncodeWin::showTitle(const QString& windowTitle, const QString& titleEncoding) {
    setWindowTitle(windowTitle);
    m_end.sourceName = windowTitle;
    m_ui->titleEncoding->setText(titleEncoding);
}

void EncodeWin::showDestination(const QString& destination) {
    m_end.destination = destination;
    m_ui->destinationField->setText(jobDestinationText(destination));
}

void EncodeWin::showStepLine(const QString& text) {
    m_ui->etapeField->setText(text);
}

void EncodeWin::showStatus(const QString& text) {
    m_ui->statusField->setText(text);
}

void EncodeWin::chooseBar(bool animated) {
    m_animated = animated;
    m_ui->progressBar->setVisible(animated);
    m_ui->progressBarStat->setVisible(!animated);
}

void EncodeWin::setProgress(double percent) {
    QProgressBar* bar = activeBar();
    if (bar->maximum() == 0)
        bar->setRange(0, 100 * kBarScale);
    bar->setValue(static_cast<int>(qBound(0.0, percent, 100.0) * kBarScale));
}

void EncodeWin::showJobTiming(const JobProgressClock::Reading& reading) {
    m_ui->timingField->setText(jobTimingText(reading));
}

void EncodeWin::showBusy() {
    // The animated bar shows a step that reports no progress, whichever bar the preferences chose.
    m_ui->progressBarStat->hide();
    m_ui->progressBar->show();
    m_ui->progressBar->setRange(0, 0);
}

void EncodeWin::stopAnimation() {
    if (m_ui->progressBar->maximum() == 0)
        m_ui->progressBar->setRange(0, 100 * kBarScale);
}

void EncodeWin::bringToFront() {
    show();
    raise();
    activateWindow();
}

void EncodeWin::orderOut() {
    m_ended = true;
    // A stop question still up when the job ends on its own has nothing left to ask.
    for (QMessageBox* box : findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly))
        box->reject();
}

void EncodeWin::beep() {
    Alerts::beep();
}

void EncodeWin::showLowSpaceSheet(const LowSpaceNotice& notice, std::function<void()> closeAlert) {
    m_end.lowSpace = notice;
    tellEnd(JobOutcome::LowSpace);
    m_ui->imgVolume->setPixmap(QFileIconProvider().icon(QFileInfo(notice.volume)).pixmap(128, 128));
    m_ui->imgVolume2->setPixmap(QPixmap::fromImage(ResourcesDir::image(QStringLiteral("alert")))
                                    .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_ui->alertMessage->setText(notice.message);
    m_ui->alertInformative->setText(notice.informative);

    m_alertSheet = new QDialog(this);
    m_alertSheet->setWindowModality(Qt::WindowModal);
    m_alertSheet->setWindowTitle(notice.message);
    auto* layout = new QVBoxLayout(m_alertSheet);
    layout->addWidget(m_ui->alertSpace);
    m_ui->alertSpace->show();
    connect(m_ui->alertOK, &QPushButton::clicked, m_alertSheet, &QDialog::accept, Qt::UniqueConnection);
    connect(m_alertSheet, &QDialog::finished, this, [this, closeAlert = std::move(closeAlert)](int) {
        // The sheet's content goes back to the window's layout for another time; the sheet itself goes.
        m_ui->alertSpace->hide();
        m_ui->alertSpace->setParent(this);
        m_alertSheet->deleteLater();
        m_alertSheet = nullptr;
        closeAlert();
    });
    m_alertSheet->open();
}

void EncodeWin::showFailure(const JobFailure& failure, std::function<void()> closeAlert) {
    // The window says it too, under the alert and once it has been read.
    m_end.failure = failure;
    tellEnd(JobOutcome::Failed);
    AlertSpec request;
    request.message = failure.message;
    request.informative = failure.informative;
    request.critical = true;
    Alerts::beginSheet(this, request, [closeAlert = std::move(closeAlert)](int) { closeAlert(); });
}

void EncodeWin::askToStop(const StopQuestion::Words& question, std::function<void(bool stop)> answer) {
    AlertSpec request;
    request.message = question.message;
    request.informative = question.informative;
    request.defaultButton = question.stopButton;
    request.alternateButton = question.continueButton; // also Escape: the job runs on
    QPointer<EncodeWin> window(this);
    Alerts::beginSheet(this, request, [window, answer = std::move(answer)](int returnCode) {
        // A job that ended while the question was up has nothing left to stop.
        if (window && !window->m_ended)
            answer(returnCode == 1);
    });
}

void EncodeWin::showStopped(const StopQuestion::Notice& notice, std::function<void()> closeAlert) {
    AlertSpec request;
    request.message = notice.message;
    request.informative = notice.informative;
    QPointer<EncodeWin> window(this);
    Alerts::beginSheet(this, request, [window, closeAlert = std::move(closeAlert)](int) {
        if (window)
            closeAlert();
    });
}

void EncodeWin::jobEnded(JobOutcome outcome, const QString&) {
    m_ended = true;
    if (outcome == JobOutcome::Stopped) {
        hide(); // the user stopped it and has read what was kept
        return;
    }
    tellEnd(outcome);
}

void EncodeWin::tellEnd(JobOutcome outcome) {
    if (m_told)
        return; // a failure is told as it happens, not again once its alert has been read
    m_told = true;
    m_end.outcome = outcome;
    if (const auto words = JobEndWords::windowWords(m_end))
        showEndWords(*words);
    if (const auto notice = JobEndWords::notice(m_end))
        DesktopNotifications::shared().notify(*notice);
}

void EncodeWin::showEndWords(const JobEndWords::WindowWords& words) {
    // What followed the work goes; what the user can do with its result comes.
    const QList<QWidget*> workingParts{m_ui->destinationField, m_ui->etapeField,      m_ui->statusField,
                                       m_ui->progressBar,      m_ui->progressBarStat, m_ui->timingField,
                                       m_ui->stopBTN};
    for (QWidget* part : workingParts)
        part->hide();
    m_ui->titleEncoding->setText(words.headline);
    m_ui->endDetail->setText(words.detail);
    m_ui->endDetail->show();
    m_ui->openBTN->setVisible(words.offersMovie);
    m_ui->revealBTN->setVisible(words.offersMovie);
    m_ui->closeBTN->show();
    (words.offersMovie ? m_ui->openBTN : m_ui->closeBTN)->setDefault(true);
}

bool EncodeWin::movieIsThere(const char* messageKey) {
    if (QFileInfo::exists(m_end.destination))
        return true;
    AlertSpec alert;
    alert.message = Strings::text(messageKey);
    alert.informative = Strings::text("JobEnd6").arg(m_end.destination);
    Alerts::beginSheet(this, alert);
    return false;
}

void EncodeWin::openMovie() {
    const QString& movie = m_end.destination;
    if (!movieIsThere("JobEnd4"))
        return;
    if (DesktopHandlers::open(QUrl::fromLocalFile(movie), QMimeDatabase().mimeTypeForFile(movie).name()))
        return;
    // Nothing plays this kind of movie: say what to install, and where the movie is.
    AlertSpec alert;
    alert.message = Strings::text("JobEnd4");
    alert.informative = Strings::text("JobEnd5").arg(movie);
    Alerts::beginSheet(this, alert);
}

bool EncodeWin::outliveJob() {
    if (!isVisible())
        return false; // closed already: it goes with its job
    m_stop = nullptr; // the job is gone
    setAttribute(Qt::WA_DeleteOnClose);
    return true;
}

void EncodeWin::closeEvent(QCloseEvent* event) {
    // A running job is ended with its stop button; its window does not vanish while it works.
    if (m_ended)
        event->accept();
    else
        event->ignore();
}

EncodeWin* launchEncodingJob(const JobSettings& settings) {
    auto window = std::make_unique<EncodeWin>();
    EncodeWin* shown = window.get();
    auto* job = new EncodingProcess(std::move(window));
    job->startEncoding(settings);
    return shown;
}
