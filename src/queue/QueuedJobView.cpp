/*
 * Adapts the encoding view for a job run by the queue. Every display call is passed on to the
 * optional view beside, while progress, timing, trouble and the job's end also go to the queue's
 * listener callbacks. No user answers for the queue: stop questions are answered yes, and each
 * sheet goes to the view beside or is closed at once through its closeAlert.
 */
#include "queue/QueuedJobView.h"

QueuedJobView::QueuedJobView(Listener listener, std::unique_ptr<EncodingView> beside)
    : m_listener(std::move(listener))
    , m_beside(std::move(beside)) {}

void QueuedJobView::setStopHandler(std::function<void()> stopEncoding) {
    if (m_beside)
        m_beside->setStopHandler(std::move(stopEncoding));
}

void QueuedJobView::showTitle(const QString& windowTitle, const QString& titleEncoding) {
    if (m_beside)
        m_beside->showTitle(windowTitle, titleEncoding);
}

void QueuedJobView::showDestination(const QString& destination) {
    if (m_beside)
        m_beside->showDestination(destination);
}

void QueuedJobView::showStepLine(const QString& text) {
    if (m_beside)
        m_beside->showStepLine(text);
}

void QueuedJobView::showStatus(const QString& text) {
    if (m_beside)
        m_beside->showStatus(text);
}

void QueuedJobView::chooseBar(bool animated) {
    if (m_beside)
        m_beside->chooseBar(animated);
}

void QueuedJobView::setProgress(double percent) {
    if (m_listener.progress)
        m_listener.progress(percent);
    if (m_beside)
        m_beside->setProgress(percent);
}

void QueuedJobView::showJobTiming(const JobProgressClock::Reading& reading) {
    if (m_listener.timing)
        m_listener.timing(reading);
    if (m_beside)
        m_beside->showJobTiming(reading);
}

void QueuedJobView::showBusy() {
    if (m_beside)
        m_beside->showBusy();
}

void QueuedJobView::stopAnimation() {
    if (m_beside)
        m_beside->stopAnimation();
}

void QueuedJobView::bringToFront() {
    if (m_beside)
        m_beside->bringToFront();
}

void QueuedJobView::orderOut() {
    if (m_beside)
        m_beside->orderOut();
}

void QueuedJobView::beep() {
    if (m_beside)
        m_beside->beep();
}

void QueuedJobView::showLowSpaceSheet(const LowSpaceNotice& notice, std::function<void()> closeAlert) {
    // The listener gets the low-space notice as a one-line summary joining message and informative
    // text, with the informative text alone as the details.
    if (m_listener.trouble)
        m_listener.trouble(notice.message + QStringLiteral(": ") + notice.informative, notice.informative);
    // With no view beside there is nobody to dismiss the sheet, so it is closed here at once.
    if (m_beside)
        m_beside->showLowSpaceSheet(notice, std::move(closeAlert));
    else
        closeAlert();
}

void QueuedJobView::showFailure(const JobFailure& failure, std::function<void()> closeAlert) {
    // The details put the message and the informative text on separate lines.
    if (m_listener.trouble)
        m_listener.trouble(failure.summary, failure.message + QStringLiteral("\n") + failure.informative);
    if (m_beside)
        m_beside->showFailure(failure, std::move(closeAlert));
    else
        closeAlert();
}

void QueuedJobView::askToStop(const StopQuestion::Words&, std::function<void(bool stop)> answer) {
    // The question's words are ignored; the controller is told to stop.
    answer(true);
}

void QueuedJobView::showStopped(const StopQuestion::Notice& notice, std::function<void()> closeAlert) {
    // Closed at once when no view beside can show the notice.
    if (m_beside)
        m_beside->showStopped(notice, std::move(closeAlert));
    else
        closeAlert();
}

void QueuedJobView::jobEnded(JobOutcome outcome, const QString& message) {
    // The view beside first: the queue's listener may start the next job, whose lines come after.
    if (m_beside)
        m_beside->jobEnded(outcome, message);
    if (m_listener.ended)
        m_listener.ended(outcome, message);
}
