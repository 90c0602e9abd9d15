/*
 * Reports a job on a console stream, and optionally as JSON lines on a second stream. showStatus
 * sets the step text that setProgress reports against. On a terminal, the progress line is
 * rewritten in place and left without a newline. So every other reporting method first closes it
 * through endProgressLine.
 */
#include "pipeline/ConsoleView.h"

#include "pipeline/JobTimingText.h"
#include "pipeline/ProgressJson.h"

#include <QString>
#include <unistd.h>

ConsoleView::ConsoleView(EndHandler onEnd, std::FILE* stream, std::FILE* jsonStream)
    : m_onEnd(std::move(onEnd))
    , m_stream(stream)
    , m_jsonStream(jsonStream)
    , m_interactive(::isatty(::fileno(stream)) != 0) {}

void ConsoleView::requestStop() const {
    if (m_stop)
        m_stop();
}

void ConsoleView::write(const QString& text) {
    std::fputs(text.toUtf8().constData(), m_stream);
    std::fflush(m_stream);
}

void ConsoleView::endProgressLine() {
    if (m_progressLineOpen)
        write(QStringLiteral("\n"));
    m_progressLineOpen = false;
}

void ConsoleView::showTitle(const QString&, const QString& titleEncoding) {
    write(titleEncoding + QLatin1Char('\n'));
}

void ConsoleView::showDestination(const QString& destination) {
    m_destination = destination;
    write(jobDestinationText(destination) + QLatin1Char('\n'));
}

void ConsoleView::showStatus(const QString& text) {
    endProgressLine();
    m_status = text;
    // -1 lets the next setProgress print whatever its percent.
    m_shownPercent = -1;
    write(QStringLiteral("%1: %2\n").arg(m_stepLine, m_status));
}

void ConsoleView::setProgress(double percent) {
    // JSON goes out on every call with a timing, before the filtering below.
    if (m_jsonStream && m_timing) {
        const QByteArray json = ProgressJson::progressLine(m_destination, m_status, percent, *m_timing);
        std::fwrite(json.constData(), 1, size_t(json.size()), m_jsonStream);
        std::fflush(m_jsonStream);
    }
    const int whole = static_cast<int>(percent);
    // Nothing is shown before a status is set, or while the whole percent is unchanged.
    if (m_status.isEmpty() || whole == m_shownPercent)
        return;
    const QString timing = m_timing ? QStringLiteral(" (%1)").arg(jobTimingText(*m_timing)) : QString();
    if (m_interactive) {
        // The line is rewritten in place: what a longer one left behind is cleared.
        write(QStringLiteral("\r%1: %2 %3%%4\x1b[K").arg(m_stepLine, m_status).arg(whole).arg(timing));
        m_progressLineOpen = true;
        m_shownPercent = whole;
    } else if (m_shownPercent < 0 ? whole > 0 : whole / 10 > m_shownPercent / 10) {
        write(QStringLiteral("%1: %2%%3\n").arg(m_stepLine).arg(whole).arg(timing));
        m_shownPercent = whole;
    }
}

void ConsoleView::orderOut() {
    endProgressLine();
}

void ConsoleView::showLowSpaceSheet(const LowSpaceNotice& notice, std::function<void()> closeAlert) {
    endProgressLine();
    write(notice.message + QStringLiteral(": ") + notice.informative + QLatin1Char('\n'));
    // Closed at once: a console waits for no answer.
    closeAlert();
}

void ConsoleView::showFailure(const JobFailure& failure, std::function<void()> closeAlert) {
    endProgressLine();
    write(failure.message + QLatin1Char('\n') + failure.informative + QLatin1Char('\n'));
    closeAlert();
}

void ConsoleView::jobEnded(JobOutcome outcome, const QString& message) {
    endProgressLine();
    // Only a stop prints its message here.
    if (outcome == JobOutcome::Stopped)
        write(message + QLatin1Char('\n'));
    if (m_onEnd)
        m_onEnd(outcome, message);
}
