// The stop button of a job that has worked more than a minute asks first; the words of the question and of
// the notice that follows a stop.
#include "TestSettings.h"
#include "pipeline/StopQuestion.h"
#include "platform/Strings.h"

#include <QtTest>

// Checks when stopping a job asks first, and the English and French texts of the question and of
// the notice after a stop.
class TestStopQuestion final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestSettings::isolate();
        // The texts compared below are the English ones, so English is installed before any slot
        // runs.
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
    }

    // The limit is strict: 60000 ms does not ask, and 60001 ms does.
    void threshold_data() {
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<bool>("asks");
        QTest::newRow("just started") << qint64(0) << false;
        QTest::newRow("half a minute") << qint64(30000) << false;
        QTest::newRow("a minute exactly") << qint64(60000) << false;
        QTest::newRow("just over a minute") << qint64(60001) << true;
        QTest::newRow("an hour") << qint64(3600000) << true;
    }
    void threshold() {
        QFETCH(qint64, elapsedMs);
        QFETCH(bool, asks);
        QCOMPARE(StopQuestion::asksFirst(elapsedMs), asks);
        // The constant is pinned, so that changing the limit breaks this test as well as the rows.
        QCOMPARE(StopQuestion::kAskAfterMs, qint64(60000));
    }

    // Minutes are shown rounded down. 61000 ms reads as 1 min, and 630000 ms, ten and a half
    // minutes, reads as 10 min.
    void question_data() {
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("informative");
        QTest::newRow("a minute and a bit")
            << qint64(61000) << "It has been running for 1 min. If you stop it now, nothing of it is kept.";
        QTest::newRow("ten minutes and a half")
            << qint64(630000) << "It has been running for 10 min. If you stop it now, nothing of it is kept.";
    }
    void question() {
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, informative);
        // The source name goes into the message, and the informative text carries the elapsed
        // minutes.
        const StopQuestion::Words words = StopQuestion::question(QStringLiteral("Holiday.mov"), elapsedMs);
        QCOMPARE(words.message, QStringLiteral("Stop the conversion of Holiday.mov?"));
        QCOMPARE(words.informative, informative);
        QCOMPARE(words.stopButton, QStringLiteral("Stop"));
        QCOMPARE(words.continueButton, QStringLiteral("Continue"));
    }

    // Each destination case gives its own sentence, naming the destination file, while the message
    // names the source.
    void notice_data() {
        QTest::addColumn<StopQuestion::Destination>("destination");
        QTest::addColumn<QString>("informative");
        QTest::newRow("partly written")
            << StopQuestion::Destination::PartlyWrittenDeleted
            << "Nothing was kept: the partly written Holiday.mp4 and the temporary files were deleted.";
        QTest::newRow("never written")
            << StopQuestion::Destination::NotWritten
            << "Nothing was kept: Holiday.mp4 was not written, and the temporary files were deleted.";
        QTest::newRow("an older file kept") << StopQuestion::Destination::KeptAsItWas
                                            << "Nothing was kept: Holiday.mp4 is as it was before the "
                                               "conversion, and the temporary files were "
                                               "deleted.";
    }
    void notice() {
        QFETCH(StopQuestion::Destination, destination);
        QFETCH(QString, informative);
        const StopQuestion::Notice notice = StopQuestion::stoppedNotice(
            QStringLiteral("Holiday.mov"), QStringLiteral("Holiday.mp4"), destination);
        QCOMPARE(notice.message, QStringLiteral("The conversion of Holiday.mov was stopped"));
        QCOMPARE(notice.informative, informative);
        // The summary joins the message and the informative text with ". ".
        QCOMPARE(notice.summary, notice.message + QStringLiteral(". ") + informative);
    }

    // The French texts exist (a missing one would fall back to its key).
    void french() {
        // Installing French must succeed before its texts are compared word for word.
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("fr")));
        const StopQuestion::Words words = StopQuestion::question(QStringLiteral("a.mov"), 120000);
        QCOMPARE(words.message, QStringLiteral("Arrêter la conversion de a.mov ?"));
        QCOMPARE(words.continueButton, QStringLiteral("Continuer"));
        QCOMPARE(
            StopQuestion::stoppedNotice(QStringLiteral("a.mov"), QStringLiteral("b.mp4"),
                                        StopQuestion::Destination::NotWritten)
                .summary,
            QStringLiteral("La conversion de a.mov a été arrêtée. Rien n'a été gardé : b.mp4 n'a pas été "
                           "écrit, et les fichiers temporaires ont été supprimés."));
        // English is installed again, leaving the language as initTestCase set it.
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
    }
};

QTEST_GUILESS_MAIN(TestStopQuestion)
#include "tst_stopquestion.moc"
