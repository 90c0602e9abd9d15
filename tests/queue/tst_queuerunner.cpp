// The queue runs ordinary jobs of real movies with the real ffmpeg: in order, one or two at a time; a paused
// job's encoder really stops and goes on when resumed; a stopped job leaves nothing and the queue goes on; a
// failed job is retried; the file follows every change.
#include "FakeTools.h"
#include "MovieFixtures.h"
#include "PlainJob.h"
#include "StreamProbe.h"
#include "TestSettings.h"
#include "pipeline/EncodingProcess.h"
#include "platform/Strings.h"
#include "queue/QueueFile.h"
#include "queue/QueueRunner.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kQueueTimeoutMs = 120000;

// An ffmpeg that reads its input at the movie's own pace, so that a job lasts as long as its movie on any
// machine: long enough to be seen running, paused and stopped.
const QByteArray kRealTimeFfmpeg = "exec /usr/bin/ffmpeg -re \"$@\"\n";

// What the running jobs beside these destinations have written so far in their temporary folders.
qint64 partialBytes(const QString& folder) {
    qint64 bytes = 0;
    QDirIterator files(folder, {QStringLiteral("KestrTMP*")}, QDir::Dirs | QDir::Hidden);
    while (files.hasNext()) {
        QDirIterator inside(files.next(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (inside.hasNext())
            bytes += QFileInfo(inside.next()).size();
    }
    return bytes;
}

QStringList projectFolders(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("KestrTMP*")}, QDir::AllEntries | QDir::Hidden);
}

int countIn(const QueueRunner& runner, QueueState state) {
    int count = 0;
    for (const QueueJob& job : runner.jobs())
        count += job.state == state ? 1 : 0;
    return count;
}

} // namespace

class TestQueueRunner final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_short;    // 2 seconds
    QString m_long;     // 12 seconds
    QString m_realTime; // a Resources folder whose ffmpeg runs at the movie's pace
    int m_outputs = 0;

    QString out() const { return m_folder.filePath(QStringLiteral("out")); }
    QueueJob jobOf(const QString& source, int seconds) {
        QueueJob job;
        job.settings = plainJob(source, QDir(out()).filePath(QStringLiteral("movie %1.avi").arg(++m_outputs)),
                                QString::number(seconds));
        return job;
    }

private slots:
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        EncodingProcess::setTiming({1000, 100, 3000});
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir().mkdir(out()));
        MovieFixtures::MovieSpec request;
        request.audioRate = 0;
        m_short = MovieFixtures::make(m_folder.path(), request);
        request.fileName = QStringLiteral("long.mov");
        request.seconds = 12.0;
        m_long = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_short.isEmpty() && !m_long.isEmpty());
        m_realTime =
            FakeTools::resourcesWithFfmpeg(m_folder.filePath(QStringLiteral("realtime")), kRealTimeFfmpeg);
        QVERIFY(!m_realTime.isEmpty());
    }

    void cleanup() {
        QTRY_COMPARE(projectFolders(out()), QStringList());
        QTest::qWait(0); // the jobs of the queue just destroyed are freed
    }

    // Jobs run in the queue's order, never more at once than asked, each into its own movie; the file keeps
    // every state.
    void runsAtMost_data() {
        QTest::addColumn<int>("atOnce");
        QTest::newRow("one at a time") << 1;
        QTest::newRow("two at a time") << 2;
    }

    void runsAtMost() {
        QFETCH(int, atOnce);
        const QString path = m_folder.filePath(QStringLiteral("queue %1.json").arg(atOnce));
        QueueRunner runner(path);
        runner.setMaxRunning(atOnce);
        runner.add({jobOf(m_short, 2), jobOf(m_short, 2), jobOf(m_short, 2)});
        QCOMPARE(QueueFile::read(path).jobs.size(), 3);

        int mostAtOnce = 0;
        QStringList startOrder;
        connect(&runner, &QueueRunner::jobChanged, this, [&](const QString& id) {
            mostAtOnce = std::max(mostAtOnce, countIn(runner, QueueState::Running));
            const QueueJob& job = runner.jobs().at(runner.indexOf(id));
            if (job.state == QueueState::Running && !startOrder.contains(id))
                startOrder << id;
        });
        QSignalSpy finished(&runner, &QueueRunner::queueFinished);
        {
            FakeTools::ResourcesOverride pace(m_realTime);
            runner.start();
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kQueueTimeoutMs);
        }
        QCOMPARE(mostAtOnce, atOnce);
        QCOMPARE(countIn(runner, QueueState::Done), 3);
        QCOMPARE(runner.endedSinceStart().size(), 3);
        QStringList order;
        for (const QueueJob& job : runner.jobs()) {
            order << job.id;
            QCOMPARE(StreamProbe::probe(job.destination()).video.value("codec_name").toString(),
                     QStringLiteral("mpeg4"));
            QVERIFY(job.workedMs > 0);
        }
        QCOMPARE(startOrder, order);
        for (const QueueJob& job : QueueFile::read(path).jobs)
            QCOMPARE(job.state, QueueState::Done);
    }

    // Paused, the encoder writes nothing and its time does not count; resumed, it goes on to a whole movie.
    void pauseAndResume() {
        QueueRunner runner;
        runner.add({jobOf(m_long, 12)});
        const QString id = runner.jobs().first().id;
        FakeTools::ResourcesOverride pace(m_realTime);
        runner.start();
        QTRY_VERIFY_WITH_TIMEOUT(partialBytes(out()) > 0, 30000);
        QVERIFY(runner.pause(id));
        QCOMPARE(runner.jobs().first().state, QueueState::Paused);
        QVERIFY(!runner.pause(id));
        QTest::qWait(500); // what the encoder had in hand reaches the file
        const qint64 whenPaused = partialBytes(out());
        const qint64 workedWhenPaused = runner.progress(id)->reading.workedMs;
        QTest::qWait(2500);
        QCOMPARE(partialBytes(out()), whenPaused);
        QCOMPARE(runner.progress(id)->reading.workedMs, workedWhenPaused);

        QVERIFY(runner.resume(id));
        QCOMPARE(runner.jobs().first().state, QueueState::Running);
        QTRY_VERIFY_WITH_TIMEOUT(
            partialBytes(out()) > whenPaused || runner.jobs().first().state == QueueState::Done, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(runner.jobs().first().state, QueueState::Done, kQueueTimeoutMs);
        const StreamProbe::Streams made = StreamProbe::probe(runner.jobs().first().destination());
        QVERIFY(std::abs(StreamProbe::streamSeconds(runner.jobs().first().destination(), made.video) - 12) <
                0.5);
    }

    // A stopped job, running or paused, leaves no movie and no temporary folder, and the queue goes on with
    // the next; a waiting job that is stopped does not run.
    void stopGoesOn_data() {
        QTest::addColumn<bool>("pausedFirst");
        QTest::newRow("running") << false;
        QTest::newRow("paused") << true;
    }

    void stopGoesOn() {
        QFETCH(bool, pausedFirst);
        QueueRunner runner;
        runner.add({jobOf(m_long, 12), jobOf(m_short, 2), jobOf(m_short, 2)});
        const QueueJob stopped = runner.jobs().at(0);
        const QueueJob skipped = runner.jobs().at(2);
        QVERIFY(runner.stop(skipped.id));
        QSignalSpy finished(&runner, &QueueRunner::queueFinished);
        FakeTools::ResourcesOverride pace(m_realTime);
        runner.start();
        QTRY_VERIFY_WITH_TIMEOUT(partialBytes(out()) > 0, 30000);
        QVERIFY(!runner.remove(stopped.id)); // not while it runs
        if (pausedFirst)
            QVERIFY(runner.pause(stopped.id));
        QVERIFY(runner.stop(stopped.id));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kQueueTimeoutMs);
        QCOMPARE(runner.jobs().at(0).state, QueueState::Stopped);
        QCOMPARE(runner.jobs().at(1).state, QueueState::Done);
        QCOMPARE(runner.jobs().at(2).state, QueueState::Stopped);
        QVERIFY(!QFileInfo::exists(stopped.destination()));
        QVERIFY(!QFileInfo::exists(skipped.destination()));
        QVERIFY(runner.remove(stopped.id));
        QCOMPARE(runner.jobs().size(), 2);
    }

    // A job whose source went away fails with the reason; once it is back, a retry converts it. A done job
    // cannot be retried: its movie is there.
    void retryFailed() {
        const QString source = m_folder.filePath(QStringLiteral("comes and goes.mov"));
        QVERIFY(QFile::copy(m_short, source));
        QueueRunner runner;
        runner.add({jobOf(source, 2)});
        const QString id = runner.jobs().first().id;
        QVERIFY(QFile::remove(source));
        runner.start();
        QTRY_COMPARE_WITH_TIMEOUT(runner.jobs().first().state, QueueState::Failed, kQueueTimeoutMs);
        QVERIFY2(!runner.jobs().first().message.isEmpty(), "a failed job says why");
        QVERIFY(!runner.jobs().first().details.isEmpty());

        QVERIFY(QFile::copy(m_short, source));
        QVERIFY(runner.retry(id));
        QVERIFY(runner.jobs().first().message.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(runner.jobs().first().state, QueueState::Done, kQueueTimeoutMs);
        QVERIFY(QFileInfo(runner.jobs().first().destination()).size() > 0);
        QVERIFY(!runner.retry(id));
    }

    // The order changes by moves; places outside the list are refused.
    void reorder() {
        QueueRunner runner;
        runner.add({jobOf(m_short, 2), jobOf(m_short, 2), jobOf(m_short, 2)});
        const QString last = runner.jobs().at(2).id;
        QVERIFY(runner.move(2, 0));
        QCOMPARE(runner.jobs().first().id, last);
        QVERIFY(!runner.move(0, 3));
        QVERIFY(!runner.move(-1, 0));
    }

    // After a crash: the job that was running waits again and its temporary folder is gone once the
    // program starts; a file that is not a queue is set aside, never overwritten.
    void loadAfterCrash() {
        const QString path = m_folder.filePath(QStringLiteral("crashed.json"));
        QueueJob running = jobOf(m_short, 2);
        running.state = QueueState::Running;
        QueueJob done = jobOf(m_short, 2);
        done.state = QueueState::Done;
        QCOMPARE(QueueFile::write(path, {running, done}), QString());
        QueueRunner runner(path);
        const QueueRunner::Loaded loaded = runner.load();
        QCOMPARE(loaded.interrupted, 1);
        QVERIFY(loaded.notice.isEmpty());
        QCOMPARE(runner.jobs().first().state, QueueState::Waiting);
        QVERIFY(runner.jobs().first().interrupted);
        QCOMPARE(QueueFile::read(path).jobs.first().state, QueueState::Waiting);
        runner.start();
        QTRY_COMPARE_WITH_TIMEOUT(runner.jobs().first().state, QueueState::Done, kQueueTimeoutMs);
        QCOMPARE(runner.jobs().at(1).state, QueueState::Done);
        QVERIFY(!QFileInfo::exists(runner.jobs().at(1).destination())); // the done job did not run again

        const QString broken = m_folder.filePath(QStringLiteral("broken.json"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{ not json");
        file.close();
        QueueRunner fresh(broken);
        const QueueRunner::Loaded refused = fresh.load();
        QVERIFY2(refused.notice.contains(broken + QStringLiteral(".unreadable")), qPrintable(refused.notice));
        QVERIFY(fresh.jobs().isEmpty());
        QFile setAside(broken + QStringLiteral(".unreadable"));
        QVERIFY(setAside.open(QIODevice::ReadOnly));
        QCOMPARE(setAside.readAll(), QByteArray("{ not json"));
    }
};

QTEST_GUILESS_MAIN(TestQueueRunner)
#include "tst_queuerunner.moc"
