#include "pipeline/EncodeWin.h"

#include "pipeline/EncodingProcess.h"
#include "pipeline/JobTimingText.h"
#include "platform/Alerts.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"
#include "ui_EncodeWin.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int kBarScale = 10; // the bars count tenths of a percent
}

EncodeWin::EncodeWin()
    : QWidget(nullptr, Qt::Window)
    , m_ui(std::make_unique<Ui::EncodeWin>()) {
    m_ui->setupUi(this);
    m_ui->stopBTN->setText(Strings::text("EncodingProcess20"));
    m_ui->alertSpace->hide();
    connect(m_ui->stopBTN, &QPushButton::clicked, this, [this] {
        if (m_stop)
            m_stop();
    });
}

EncodeWin::~EncodeWin() = default;

QProgressBar* EncodeWin::activeBar() const {
    return m_animated ? m_ui->progressBar : m_ui->progressBarStat;
}

void EncodeWin::showTitle(const QString& windowTitle, const QString& titleEncoding) {
    setWindowTitle(windowTitle);
    m_ui->titleEncoding->setText(titleEncoding);
}

void EncodeWin::showDestination(const QString& destination) {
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
    hide();
}

void EncodeWin::beep() {
    Alerts::beep();
}

void EncodeWin::showLowSpaceSheet(const LowSpaceNotice& notice, std::function<void()> closeAlert) {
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

void EncodeWin::jobEnded(JobOutcome, const QString&) {
    m_ended = true;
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
