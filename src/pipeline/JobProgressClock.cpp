/*
 * Turns a job's step weights and the running step's percentage into one bar from 0 to 100 %. It
 * also gives a worked time that leaves pauses out, a time-left estimate and a speed measured
 * against the movie's length. The caller builds the clock from stepWeights, calls start, then
 * beginStep at each step and readStep as the tool reports, with pause and resume around stops.
 * Each call takes the caller's milliseconds, and reading derives everything from the step, its
 * percent, the pause totals and a short list of recent samples.
 */
#include "pipeline/JobProgressClock.h"

#include <algorithm>

namespace {

// The speed is read over the last seconds of work, so that it follows the movie's easy and hard scenes.
constexpr qint64 kSpeedWindowMs = 10000;

// Export at 0.5, extraction and muxing at 0.05 and sound encoding at 0.1 are fractions of a
// picture pass, and any other number, both video passes included, weighs 1.0. With export,
// extraction, encoding, one pass and muxing the total is 1.7, so a finished export alone shows
// about 29 %.
double stepWeight(int numEtape) {
    switch (numEtape) {
    case Etape::Export:
        return 0.5;
    case Etape::AudioExtraction:
    case Etape::Muxing:
        return 0.05;
    case Etape::AudioEncoding:
        return 0.1;
    default:
        return 1.0; // each picture pass reads and encodes the whole movie
    }
}

} // namespace

QList<double> stepWeights(const QList<PlannedStep>& steps) {
    QList<double> weights;
    weights.reserve(steps.size());
    for (const PlannedStep& step : steps)
        weights.append(stepWeight(step.numEtape));
    return weights;
}

// The total is summed once here; with no steps, or weights summing to 0, reading reports 0 % and
// gives no time left.
JobProgressClock::JobProgressClock(QList<double> weights, double sourceSeconds, double frameRate)
    : m_weights(std::move(weights))
    , m_sourceSeconds(sourceSeconds)
    , m_frameRate(frameRate) {
    for (const double weight : std::as_const(m_weights))
        m_totalWeight += weight;
}

void JobProgressClock::start(qint64 nowMs) {
    m_startMs = nowMs;
    m_pausedMs = 0;
    m_pausedSince.reset();
    m_step = 0;
    m_stepPercent = 0;
    m_stepStartWorkedMs = 0;
    m_recent.clear();
    m_carriedSpeed.reset();
}

void JobProgressClock::beginStep(int index, qint64 nowMs) {
    // The speed of the step that ended stands until the new one has a second of its own.
    const Reading ended = reading(nowMs);
    m_carriedSpeed = ended.timesRealTime;
    // The index may equal the number of weights, which stands for every step done: doneWeight then
    // adds all weights and no running share.
    m_step = std::clamp(index, 0, int(m_weights.size()));
    m_stepPercent = 0;
    m_stepStartWorkedMs = worked(nowMs);
    // The new step's samples start from its own 0 %, so the speed never mixes the percentages of
    // two steps.
    m_recent = {{m_stepStartWorkedMs, 0}};
}

void JobProgressClock::readStep(double percent, qint64 nowMs) {
    m_stepPercent = std::clamp(percent, 0.0, 100.0);
    const qint64 workedMs = worked(nowMs);
    m_recent.append({workedMs, m_stepPercent});
    // Keeps at least two samples and drops the oldest only while the second oldest is already 10 s
    // or more back, so the window spans at least 10 s once there is that much history. Example:
    // with samples at 0, 4, 9 and 15 s, the one at 0 goes (15 − 4 ≥ 10) and the one at 4 stays (15
    // − 9 < 10).
    while (m_recent.size() > 2 && workedMs - m_recent.at(1).workedMs >= kSpeedWindowMs)
        m_recent.removeFirst();
}

// A second pause while already paused keeps the first moment, so paused time counts from the
// earlier one.
void JobProgressClock::pause(qint64 nowMs) {
    if (!m_pausedSince)
        m_pausedSince = nowMs;
}

void JobProgressClock::resume(qint64 nowMs) {
    if (m_pausedSince) {
        m_pausedMs += nowMs - *m_pausedSince;
        m_pausedSince.reset();
    }
}

// While paused, the worked time stops at the pause's start; it never goes below 0, even for a
// nowMs before the start.
qint64 JobProgressClock::worked(qint64 nowMs) const {
    const qint64 end = m_pausedSince ? *m_pausedSince : nowMs;
    return std::max<qint64>(0, end - m_startMs - m_pausedMs);
}

double JobProgressClock::doneWeight() const {
    double done = 0;
    for (int i = 0; i < m_step && i < m_weights.size(); ++i)
        done += m_weights.at(i);
    if (m_step < m_weights.size())
        done += m_weights.at(m_step) * m_stepPercent / 100.0;
    return done;
}

JobProgressClock::Reading JobProgressClock::reading(qint64 nowMs) const {
    Reading reading;
    reading.workedMs = worked(nowMs);
    const double done = doneWeight();
    reading.percent = m_totalWeight > 0 ? std::clamp(100.0 * done / m_totalWeight, 0.0, 100.0) : 0;

    if (reading.workedMs >= kWarmUpMs && reading.percent >= kWarmUpPercent && done > 0) {
        // The running step at its own pace, the steps after it at the pace of the whole job so far.
        const double msPerWeight = double(reading.workedMs) / done;
        double remaining = 0;
        const qint64 stepWorked = reading.workedMs - m_stepStartWorkedMs;
        if (m_step < m_weights.size()) {
            const double stepLeft = 1.0 - m_stepPercent / 100.0;
            remaining += m_stepPercent > 0 && stepWorked >= kWarmUpMs
                             ? stepWorked * stepLeft / (m_stepPercent / 100.0)
                             : m_weights.at(m_step) * stepLeft * msPerWeight;
        }
        for (int i = m_step + 1; i < m_weights.size(); ++i)
            remaining += m_weights.at(i) * msPerWeight;
        reading.remainingMs = qint64(remaining + 0.5);
    }

    reading.timesRealTime = m_carriedSpeed;
    // The speed is the change of the step's percent over the window, in seconds of movie per
    // second worked: 30 % more of a 600 s movie in 10 s gives 180 / 10 = 18× real time. Under a
    // second of span, the speed carried over from the last step stands.
    if (m_recent.size() >= 2 && m_sourceSeconds > 0) {
        const Sample& first = m_recent.first();
        const Sample& last = m_recent.last();
        const qint64 span = last.workedMs - first.workedMs;
        if (span >= 1000)
            reading.timesRealTime =
                (last.stepPercent - first.stepPercent) / 100.0 * m_sourceSeconds / (span / 1000.0);
    }
    if (reading.timesRealTime && m_frameRate > 0)
        reading.framesPerSecond = *reading.timesRealTime * m_frameRate;
    return reading;
}

// Seconds always take two digits, while minutes are padded only behind an hour part: 3 723 000 ms
// gives 1:02:03 and 42 000 ms gives 0:42. A negative input counts as 0.
QString elapsedText(qint64 milliseconds) {
    const qint64 seconds = std::max<qint64>(0, milliseconds) / 1000;
    const qint64 hours = seconds / 3600;
    const int minutes = int(seconds / 60 % 60);
    const int secs = int(seconds % 60);
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(secs, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutes).arg(secs, 2, 10, QLatin1Char('0'));
}
