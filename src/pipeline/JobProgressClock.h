#pragma once

#include "pipeline/JobSteps.h"

#include <QList>
#include <QString>
#include <optional>

// The share of a whole job's work each of its steps is expected to take, in the order they run: a picture
// pass costs most, sound steps and muxing little. The first of two passes analyses more than it encodes.
QList<double> stepWeights(const QList<PlannedStep>& steps);

// A whole job's progress as one bar from 0 to 100 % across its steps and passes, the time it has worked
// (paused time not counted), how fast it runs against real time and the time left. It keeps no clock of its
// own: every call takes the milliseconds of a monotonic clock, so that any timing can be replayed.
class JobProgressClock final {
public:
    struct Reading {
        double percent = 0;                  // of the whole job
        qint64 workedMs = 0;                 // since the start, paused time left out
        std::optional<qint64> remainingMs;   // nothing until the job has run long enough to tell
        std::optional<double> timesRealTime; // seconds of the movie a second, in the running step
        std::optional<double> framesPerSecond;
    };

    // sourceSeconds: the length of the movie, which every step reads from start to end; frameRate: its
    // frames a second (0 when unknown).
    JobProgressClock(QList<double> weights, double sourceSeconds, double frameRate = 0);

    void start(qint64 nowMs);
    // The step at this index (0 for the first) begins; the ones before it are done.
    void beginStep(int index, qint64 nowMs);
    // The running step's own percentage.
    void readStep(double percent, qint64 nowMs);
    void pause(qint64 nowMs);
    void resume(qint64 nowMs);
    bool isPaused() const { return m_pausedSince.has_value(); }

    Reading reading(qint64 nowMs) const;

    // No estimate before this much work and this share of the job: the first seconds of a tool say little.
    static constexpr qint64 kWarmUpMs = 3000;
    static constexpr double kWarmUpPercent = 1.0;

private:
    qint64 worked(qint64 nowMs) const;
    double doneWeight() const;

    QList<double> m_weights;
    double m_totalWeight = 0;
    double m_sourceSeconds = 0;
    double m_frameRate = 0;
    qint64 m_startMs = 0;
    qint64 m_pausedMs = 0;
    std::optional<qint64> m_pausedSince;
    int m_step = 0;
    double m_stepPercent = 0;
    qint64 m_stepStartWorkedMs = 0;
    // The worked time and share of the job of the last readings, for a speed over recent seconds.
    struct Sample {
        qint64 workedMs = 0;
        double stepPercent = 0;
    };
    QList<Sample> m_recent;
    std::optional<double> m_carriedSpeed;
};

// A length of time as a clock shows it, hours going past 24: "0:42", "12:05", "1:02:03", "27:00:00".
QString elapsedText(qint64 milliseconds);
