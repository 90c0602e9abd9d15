#pragma once

// A view of a job that writes down what the job shows, and answers its sheets at once (or when told).
#include "PlainJob.h"
#include "pipeline/EncodingProcess.h"
#include "pipeline/EncodingView.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QtTest>
#include <memory>

// What a job showed; it outlives the view, which goes with the job.
struct JobRecord {
    QStringList stepLines;
    QStringList statuses;
    QList<double> progress;
    QList<JobProgressClock::Reading> timings;
    QList<qint64> timingTimesMs; // when each timing came, on the record's clock
    QElapsedTimer clock;         // started with the job
    QString destination;
    bool animatedBar = true;
    bool busy = false;
    bool shown = false;
    bool orderedOut = false;
    int beeps = 0;
    std::optional<LowSpaceNotice> lowSpace;
    std::optional<JobFailure> failure;
    std::optional<StopQuestion::Words> stopQuestion;
    std::function<void(bool)> pendingAnswer; // the stop question waits for it
    std::optional<StopQuestion::Notice> stopped;
    int endings = 0;
    JobOutcome outcome = JobOutcome::Completed;
    QString message;
    QString title;
    std::function<void()> stop;
    std::function<void(double)> onProgress; // called as the job shows each reading
    std::function<void()> pendingDismissal; // set while a sheet waits, when sheets are left up
    bool viewDestroyed = false;
    bool leaveSheetsUp = false;

    bool ended() const { return endings > 0; }
};

// How many recording views live: a job releases itself, and its view, a while after it has ended.
inline int& liveRecordingViews() {
    static int count = 0;
    return count;
}

class RecordingView final : public EncodingView {
public:
    explicit RecordingView(std::shared_ptr<JobRecord> record)
        : m_record(std::move(record)) {
        ++liveRecordingViews();
    }
    ~RecordingView() override {
        m_record->viewDestroyed = true;
        --liveRecordingViews();
    }

    void setStopHandler(std::function<void()> stopEncoding) override {
        m_record->stop = std::move(stopEncoding);
    }
    void showTitle(const QString&, const QString& titleEncoding) override { m_record->title = titleEncoding; }
    void showDestination(const QString& destination) override { m_record->destination = destination; }
    void showStepLine(const QString& text) override { m_record->stepLines << text; }
    void showStatus(const QString& text) override { m_record->statuses << text; }
    void chooseBar(bool animated) override { m_record->animatedBar = animated; }
    void setProgress(double percent) override {
        m_record->progress << percent;
        if (m_record->onProgress)
            m_record->onProgress(percent);
    }
    void showJobTiming(const JobProgressClock::Reading& reading) override {
        m_record->timings << reading;
        m_record->timingTimesMs << m_record->clock.elapsed();
    }
    void showBusy() override { m_record->busy = true; }
    void stopAnimation() override {}
    void bringToFront() override { m_record->shown = true; }
    void orderOut() override { m_record->orderedOut = true; }
    void beep() override { ++m_record->beeps; }
    void showLowSpaceSheet(const LowSpaceNotice& notice, std::function<void()> closeAlert) override {
        m_record->lowSpace = notice;
        answer(std::move(closeAlert));
    }
    void showFailure(const JobFailure& failure, std::function<void()> closeAlert) override {
        m_record->failure = failure;
        answer(std::move(closeAlert));
    }
    void askToStop(const StopQuestion::Words& question, std::function<void(bool stop)> answer) override {
        m_record->stopQuestion = question;
        m_record->pendingAnswer = std::move(answer);
    }
    void showStopped(const StopQuestion::Notice& notice, std::function<void()> closeAlert) override {
        m_record->stopped = notice;
        answer(std::move(closeAlert));
    }
    void jobEnded(JobOutcome outcome, const QString& message) override {
        ++m_record->endings;
        m_record->outcome = outcome;
        m_record->message = message;
    }

private:
    void answer(std::function<void()> closeAlert) {
        if (m_record->leaveSheetsUp)
            m_record->pendingDismissal = std::move(closeAlert);
        else
            QTimer::singleShot(0,
                               std::move(closeAlert)); // a sheet never answers within the call that shows it
    }

    std::shared_ptr<JobRecord> m_record;
};

// Starts a job with a recording view; the job owns itself.
inline std::shared_ptr<JobRecord> startJob(const JobSettings& settings, bool leaveSheetsUp = false) {
    auto record = std::make_shared<JobRecord>();
    record->leaveSheetsUp = leaveSheetsUp;
    record->clock.start();
    auto* job = new EncodingProcess(std::make_unique<RecordingView>(record));
    job->startEncoding(settings);
    return record;
}

// The project folders left in a folder.
inline QStringList projectFolders(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("KestrTMP*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// How much of the movie the running jobs of `folder` have written so far: the steps write it inside their
// project folder, and it takes the destination's name only at the end.
inline qint64 writtenResultSize(const QString& folder) {
    qint64 size = 0;
    for (const QString& project : projectFolders(folder))
        for (const QFileInfo& result :
             QDir(QDir(folder).filePath(project)).entryInfoList({QStringLiteral("result*")}, QDir::Files))
            size += result.size();
    return size;
}
