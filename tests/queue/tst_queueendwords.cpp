// What the desktop is told when the queue has run out of work.
#include "TestSettings.h"
#include "platform/Strings.h"
#include "queue/QueueEndWords.h"

#include <QtTest>

namespace {

// Builds a job that ended in the given state, with source /tapes/<name>.mov and destination
// /converted/<name>.mkv; only a failed job gets a message, and the failure notice is expected to
// carry it as its body.
QueueJob ended(const QString& name, QueueState state) {
    QueueJob job;
    job.settings = {{"source", "/tapes/" + name + ".mov"}, {"destination", "/converted/" + name + ".mkv"}};
    job.state = state;
    if (state == QueueState::Failed)
        job.message = QStringLiteral("Step 1 of 1 failed: Invalid data found when processing input");
    return job;
}

} // namespace

// Registered so an optional notice can be a QTest data column; an empty optional stands for "no
// notice at all".
Q_DECLARE_METATYPE(std::optional<DesktopNotice>)

class TestQueueEndWords final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Settings are isolated and English strings installed so that the expected texts below
        // match word for word.
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
    }

    void notice_data() {
        QTest::addColumn<QList<QueueJob>>("jobs");
        QTest::addColumn<std::optional<DesktopNotice>>("expected");
        const auto done = QueueState::Done;
        const auto failed = QueueState::Failed;
        const auto stopped = QueueState::Stopped;
        // With no jobs, or only jobs the user stopped, no notice is expected at all.
        QTest::newRow("nothing ended") << QList<QueueJob>{} << std::optional<DesktopNotice>();
        QTest::newRow("all stopped by the user")
            << QList<QueueJob>{ended("a", stopped), ended("b", stopped)} << std::optional<DesktopNotice>();
        // One done job, even beside a stopped one, is told as a job of its own: the output's file
        // name, the folder it was saved in, and its full path to open.
        QTest::newRow("one done, as a job of its own")
            << QList<QueueJob>{ended("a", done), ended("b", stopped)}
            << std::optional(
                   DesktopNotice{"Conversion done: a.mkv", "Saved in /converted", "/converted/a.mkv"});
        QTest::newRow("one failed, without actions")
            << QList<QueueJob>{ended("a", failed)}
            << std::optional(DesktopNotice{"The conversion of a.mov failed",
                                           "Step 1 of 1 failed: Invalid data found when processing input",
                                           {}});
        // Counts are done jobs over done plus failed jobs, 3 of 3 here, and the path to open is
        // the last done job's.
        QTest::newRow("several done: the last to open or show")
            << QList<QueueJob>{ended("a", done), ended("b", done), ended("c", done)}
            << std::optional(DesktopNotice{"Queue finished: 3 of 3 movies converted", "Saved in /converted",
                                           "/converted/c.mkv"});
        // Stopped d is left out of the total, so it is 1 of 3 (a, b, c); failed sources are named
        // by file name, in queue order, and b is the only movie to open.
        QTest::newRow("some failed: named")
            << QList<QueueJob>{ended("a", failed), ended("b", done), ended("c", failed), ended("d", stopped)}
            << std::optional(DesktopNotice{"Queue finished: 1 of 3 movies converted",
                                           "Not converted: a.mov, c.mov", "/converted/b.mkv"});
        // With no done job the path to open is empty.
        QTest::newRow("all failed: nothing to open")
            << QList<QueueJob>{ended("a", failed), ended("b", failed)}
            << std::optional(DesktopNotice{
                   "Queue finished: 0 of 2 movies converted", "Not converted: a.mov, b.mov", {}});
    }

    void notice() {
        QFETCH(QList<QueueJob>, jobs);
        QFETCH(std::optional<DesktopNotice>, expected);
        const std::optional<DesktopNotice> told = queueEndNotice(jobs);
        // Presence is compared first; the fields are read only when both hold a notice, since
        // dereferencing an empty optional is undefined.
        QCOMPARE(told.has_value(), expected.has_value());
        if (!told)
            return;
        QCOMPARE(told->summary, expected->summary);
        QCOMPARE(told->body, expected->body);
        QCOMPARE(told->filePath, expected->filePath);
    }
};

QTEST_GUILESS_MAIN(TestQueueEndWords)
#include "tst_queueendwords.moc"
