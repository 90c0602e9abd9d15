// A whole job's time left and speed, shown as it runs: a stand-in ffmpeg reports steady progress by its own
// clock, so that what the estimate should say does not depend on the machine's speed.
#include "FakeTools.h"
#include "RecordingView.h"
#include "TestSettings.h"
#include "platform/Strings.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kPassMs = 6000;
constexpr int kMovieSeconds = 40;

// Each run reads the whole movie in kPassMs, whatever the load of the machine, and writes its output.
const QByteArray kSteadyFfmpeg = "for last; do :; done\n"
                                 "start=$(date +%s%N)\n"
                                 "while :; do\n"
                                 "  ms=$(( ($(date +%s%N) - start) / 1000000 ))\n"
                                 "  [ $ms -ge " +
                                 QByteArray::number(kPassMs) +
                                 " ] && break\n"
                                 "  printf 'frame=%d time=%d.00 speed=1x\\r' $ms $(( ms * " +
                                 QByteArray::number(kMovieSeconds) + " / " + QByteArray::number(kPassMs) +
                                 " ))\n"
                                 "  sleep 0.1\n"
                                 "done\n"
                                 "printf whole > \"$last\"\n";

} // namespace

class TestJobTiming final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

private slots:
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        EncodingProcess::setTiming({10000, 100, 3000});
        QVERIFY(m_folder.isValid());
    }

    void cleanupTestCase() { QTRY_COMPARE_WITH_TIMEOUT(liveRecordingViews(), 0, 10000); }

    // Two passes of one run each: the estimate holds within a fifth of the truth from a quarter on.
    void timeLeftAcrossPasses() {
        const QString tools =
            FakeTools::resourcesWithFfmpeg(m_folder.filePath(QStringLiteral("tools")), kSteadyFfmpeg);
        QVERIFY(!tools.isEmpty());
        FakeTools::ResourcesOverride useTools(tools);
        QFile source(m_folder.filePath(QStringLiteral("source.mov")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.close();

        const QString destination = m_folder.filePath(QStringLiteral("timed.mkv"));
        JobSettings settings = plainJob(source.fileName(), destination, QString::number(kMovieSeconds));
        settings.insert(QStringLiteral("videoCodec"), QStringLiteral("h265"));
        settings.insert(QStringLiteral("extension"), QStringLiteral("mkv"));
        settings.insert(QStringLiteral("nbPass"), QStringLiteral("2"));
        const auto record = startJob(settings);
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), 4 * kPassMs + 10000);
        QCOMPARE(record->outcome, JobOutcome::Completed);
        QCOMPARE(record->destination, destination);

        const qint64 endMs = record->timingTimesMs.last();
        int checked = 0;
        double lastPercent = 0;
        for (int i = 0; i < record->timings.size(); ++i) {
            const JobProgressClock::Reading& reading = record->timings.at(i);
            QVERIFY2(reading.percent >= lastPercent, "the bar never goes back, not even at a new pass");
            lastPercent = reading.percent;
            const qint64 trueLeft = endMs - record->timingTimesMs.at(i);
            if (reading.percent < 25 || trueLeft < 1000)
                continue;
            QVERIFY2(reading.remainingMs, qPrintable(QString::number(reading.percent)));
            QVERIFY2(qAbs(*reading.remainingMs - trueLeft) <= trueLeft / 5 + 300,
                     qPrintable(QStringLiteral("at %1 %: %2 ms left, truly %3 ms")
                                    .arg(reading.percent)
                                    .arg(*reading.remainingMs)
                                    .arg(trueLeft)));
            // The stand-in reads kMovieSeconds in kPassMs.
            QVERIFY(reading.timesRealTime);
            const double pace = kMovieSeconds * 1000.0 / kPassMs;
            QVERIFY2(qAbs(*reading.timesRealTime - pace) <= pace / 5,
                     qPrintable(QString::number(*reading.timesRealTime)));
            ++checked;
        }
        QVERIFY2(checked >= 10, qPrintable(QString::number(checked)));
        QVERIFY(lastPercent > 95);
    }
};

QTEST_GUILESS_MAIN(TestJobTiming)
#include "tst_jobtiming.moc"
