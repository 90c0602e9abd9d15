// One bar across a job's steps and passes, the time worked without the pauses, the speed and the time left.
#include "pipeline/JobProgressClock.h"

#include <QtTest>

namespace {

// A step of a replayed job: its share in the clock's weights, and how long the stand-in tool takes over it.
struct ReplayedStep {
    // Where the step sits in the job's plan; the list of these steps is what `stepWeights` turns
    // into the clock's weights.
    PlannedStep step;
    // How long this step takes in worked time, counted in the 250 ms ticks of
    // `timeLeftFollowsSteadyProgress`.
    qint64 ms = 0;
};

} // namespace

// `QTest::addColumn` and `QFETCH` need the type registered with Qt's meta-type system, so a
// `QList<ReplayedStep>` can be a data column.
Q_DECLARE_METATYPE(ReplayedStep)

class TestJobProgressClock final : public QObject {
    Q_OBJECT

private slots:
    void oneBarAcrossSteps() {
        // Sound extraction and encoding, two picture passes, muxing.
        const QList<PlannedStep> steps{{Etape::AudioExtraction, {}},
                                       {Etape::AudioEncoding, {}},
                                       {Etape::VideoPass, "1"},
                                       {Etape::SecondPass, "2"},
                                       {Etape::Muxing, {}}};
        JobProgressClock clock(stepWeights(steps), 60);
        clock.start(0);
        clock.beginStep(0, 0);
        QCOMPARE(clock.reading(0).percent, 0.0);
        // Step 1, the sound encoding, is never begun, so the clock has to move on to the first
        // picture pass without it.
        clock.beginStep(2, 1000);
        clock.readStep(50, 2000);
        // Taken halfway through the first picture pass, so the test can check that beginning the
        // second pass moves the bar forward, not back to zero.
        const double halfFirstPass = clock.reading(2000).percent;
        clock.beginStep(3, 3000);
        const double secondPassStarts = clock.reading(3000).percent;
        clock.readStep(100, 4000);
        // Never back to 0 at a new pass, never above 100, and the two passes share the picture work evenly.
        QVERIFY(halfFirstPass > 10 && halfFirstPass < secondPassStarts);
        QVERIFY(secondPassStarts > 40 && secondPassStarts < 60);
        clock.beginStep(4, 4000);
        clock.readStep(100, 4100);
        QCOMPARE(clock.reading(4100).percent, 100.0);
        // A tool may report more than 100 % for a step; the bar must still read exactly 100.
        clock.readStep(250, 4200);
        QCOMPARE(clock.reading(4200).percent, 100.0);
    }

    void pausedTimeDoesNotCount() {
        // In this test, 100 is the movie's length in seconds and 25 its frame rate; the speed
        // checks below depend on both.
        JobProgressClock clock(stepWeights({{Etape::VideoPass, "0"}}), 100, 25);
        clock.start(1000);
        clock.beginStep(0, 1000);
        clock.readStep(10, 11000);
        clock.pause(11000);
        QVERIFY(clock.isPaused());
        // An hour paused: the time worked stands still, and so does the estimate.
        const JobProgressClock::Reading before = clock.reading(11000);
        const JobProgressClock::Reading during = clock.reading(11000 + 3600000);
        // Work ran from 1000 to 11000 ms, so 10000 ms are worked; the hour paused after that adds
        // nothing.
        QCOMPARE(during.workedMs, 10000);
        QCOMPARE(during.remainingMs, before.remainingMs);
        clock.resume(11000 + 3600000);
        QVERIFY(!clock.isPaused());
        clock.readStep(20, 21000 + 3600000);
        const JobProgressClock::Reading after = clock.reading(21000 + 3600000);
        QCOMPARE(after.workedMs, 20000);
        // 20 % of the work in 20000 ms worked means the whole job takes 100000 ms, which leaves
        // 80000 ms.
        QCOMPARE(after.remainingMs, std::optional<qint64>(80000));
        // Ten seconds of movie in ten seconds of work.
        QVERIFY(after.timesRealTime);
        // 20 % of a 100-second movie is 20 seconds of movie, done in 20 seconds of work.
        QCOMPARE(*after.timesRealTime, 1.0);
        // At one times real time, a 25-frames-per-second movie goes at 25 frames per second.
        QCOMPARE(after.framesPerSecond, std::optional<double>(25.0));
    }

    void noEstimateDuringWarmUp_data() {
        QTest::addColumn<qint64>("atMs");
        QTest::addColumn<double>("stepPercent");
        QTest::addColumn<bool>("estimated");
        QTest::newRow("at the start") << qint64(0) << 0.0 << false;
        QTest::newRow("one second in") << qint64(1000) << 5.0 << false;
        // Time alone is not enough: with 0 % read, the clock has nothing to base a speed on.
        QTest::newRow("long, but nothing read") << qint64(60000) << 0.0 << false;
        // With 5 % read at exactly `kWarmUpMs`, an estimate is expected, so the warm-up bound
        // counts as reached when time equals it.
        QTest::newRow("warmed up") << qint64(JobProgressClock::kWarmUpMs) << 5.0 << true;
    }

    void noEstimateDuringWarmUp() {
        QFETCH(qint64, atMs);
        QFETCH(double, stepPercent);
        QFETCH(bool, estimated);
        JobProgressClock clock(stepWeights({{Etape::VideoPass, "0"}}), 100);
        clock.start(0);
        clock.beginStep(0, 0);
        clock.readStep(stepPercent, atMs);
        QCOMPARE(clock.reading(atMs).remainingMs.has_value(), estimated);
    }

    // A stand-in tool that reports steady progress through each step of a job; the estimate, read every
    // second, must be within a fifth of the true time left from a quarter of the job on.
    void timeLeftFollowsSteadyProgress_data() {
        QTest::addColumn<QList<ReplayedStep>>("job");
        QTest::addColumn<qint64>("pauseAtMs"); // -1: never paused
        // Each picture pass takes 40 seconds of work; the shorter steps are fractions of that.
        const qint64 pass = 40000;
        QTest::newRow("one pass") << QList<ReplayedStep>{{{Etape::VideoPass, "0"}, pass}} << qint64(-1);
        QTest::newRow("two passes, sound steps and muxing")
            << QList<ReplayedStep>{{{Etape::AudioExtraction, {}}, pass / 20},
                                   {{Etape::AudioEncoding, {}}, pass / 10},
                                   {{Etape::VideoPass, "1"}, pass},
                                   {{Etape::SecondPass, "2"}, pass},
                                   {{Etape::Muxing, {}}, pass / 20}}
            << qint64(-1);
        // The pause at 50000 ms falls inside the first picture pass. All times move in 250 ms
        // ticks, so `now` lands on 50000 exactly.
        QTest::newRow("intermediate movie, two passes, paused a while")
            << QList<ReplayedStep>{{{Etape::Export, {}}, pass / 2},
                                   {{Etape::VideoPass, "1"}, pass},
                                   {{Etape::SecondPass, "2"}, pass}}
            << qint64(50000);
    }

    void timeLeftFollowsSteadyProgress() {
        QFETCH(QList<ReplayedStep>, job);
        QFETCH(qint64, pauseAtMs);
        QList<PlannedStep> steps;
        qint64 totalMs = 0;
        for (const ReplayedStep& replayed : job) {
            steps.append(replayed.step);
            totalMs += replayed.ms;
        }
        JobProgressClock clock(stepWeights(steps), 120);
        clock.start(0);
        qint64 now = 0;
        qint64 workedBefore = 0;
        for (int index = 0; index < job.size(); ++index) {
            clock.beginStep(index, now);
            // The loop also runs at `inStep == ms`, so each step reads 100 % before the next one
            // begins.
            for (qint64 inStep = 0; inStep <= job.at(index).ms; inStep += 250) {
                if (pauseAtMs >= 0 && now == pauseAtMs) {
                    clock.pause(now);
                    // Ten minutes are added to the wall clock but not to `trueLeft`, so the
                    // estimate is correct only if the clock leaves the pause out.
                    now += 600000;
                    clock.resume(now);
                }
                clock.readStep(100.0 * inStep / job.at(index).ms, now);
                const JobProgressClock::Reading reading = clock.reading(now);
                // True time left is counted in worked time only: the durations of the earlier
                // steps plus the time spent so far in this step, taken from the total.
                const qint64 trueLeft = totalMs - (workedBefore + inStep);
                // Before 25 %, and at the very end, the estimate is not held to the tolerance.
                if (reading.percent >= 25 && trueLeft > 0) {
                    QVERIFY2(reading.remainingMs, qPrintable(QString::number(reading.percent)));
                    // The estimate may be off by a fifth of the true time left plus one second;
                    // with 40000 ms truly left, that is 9000 ms either way.
                    QVERIFY2(qAbs(*reading.remainingMs - trueLeft) <= trueLeft / 5 + 1000,
                             qPrintable(QStringLiteral("at %1 %: %2 ms left, truly %3 ms")
                                            .arg(reading.percent)
                                            .arg(*reading.remainingMs)
                                            .arg(trueLeft)));
                }
                now += 250;
            }
            workedBefore += job.at(index).ms;
        }
    }

    void elapsedTexts_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0:00";
        // Part of a second is dropped, not rounded up.
        QTest::newRow("below a second") << qint64(999) << "0:00";
        QTest::newRow("seconds") << qint64(42000) << "0:42";
        // 725000 ms is 12 minutes 5 seconds; below an hour there is no hour field, and the minutes
        // carry no leading zero.
        QTest::newRow("minutes") << qint64(725000) << "12:05";
        QTest::newRow("hours") << qint64(3723000) << "1:02:03";
        // Hours keep counting past a day instead of wrapping around or turning into days.
        QTest::newRow("past a day") << qint64(27) * 3600000 << "27:00:00";
        // A negative duration is shown as zero.
        QTest::newRow("negative") << qint64(-5000) << "0:00";
    }

    void elapsedTexts() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(elapsedText(ms), text);
    }
};

// Runs the tests with a core application only, since no widget is needed.
QTEST_GUILESS_MAIN(TestJobProgressClock)
#include "tst_jobprogressclock.moc"
