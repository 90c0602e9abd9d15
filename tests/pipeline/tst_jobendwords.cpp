// What the job window and the desktop's notification say of each way a job ends.
#include "pipeline/JobEndWords.h"
#include "platform/Strings.h"

#include <QtTest>

// Checks the two texts made for each way a job ends, the window's words and the desktop's notice,
// against one JobEnd per outcome, then checks that they follow the installed language. The
// metatype declaration lets JobOutcome serve as a column type in the data table. endOf fills every
// field whatever the outcome, so each row shows which fields windowWords and notice read. For
// example, the low-space row still carries the failure texts, and its headline expects
// failure.message. The French case installs another language and puts English back at its end.
Q_DECLARE_METATYPE(JobOutcome)

namespace {

// Every outcome sees the same source, destination, failure and low-space texts, and only the
// outcome and the tool's lines vary. Any difference between two rows therefore comes from those
// two inputs.
JobEnd endOf(JobOutcome outcome, const QStringList& toolLines) {
    JobEnd end;
    end.outcome = outcome;
    end.sourceName = QStringLiteral("Holiday in Nîmes.mov");
    end.destination = QStringLiteral("/home/ann/My \"films\" $HOME/Holiday in Nîmes.mp4");
    end.failure.message = QStringLiteral("The conversion of Holiday in Nîmes.mov failed");
    end.failure.informative =
        QStringLiteral("Step 1 of 1 (video encoding): ffmpeg stopped with exit status 1.");
    // Joins message and informative with a colon and a space, as in "… failed: Step 1 of 1 …". No
    // expected text in the rows contains this joined form.
    end.failure.summary = end.failure.message + QStringLiteral(": ") + end.failure.informative;
    // Kept as given; the rows below show how many of these lines reach the notice's body.
    end.failure.lastLines = toolLines;
    end.lowSpace.message = QStringLiteral("Not enough disk space");
    end.lowSpace.informative = QStringLiteral("Only 12 MB are left on /home.");
    return end;
}

} // namespace

class TestJobEndWords final : public QObject {
    Q_OBJECT

private slots:
    // The words come from the installed strings, so English is installed once, before any row
    // runs.
    void initTestCase() { QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en"))); }

    void wordsOfEachEnd_data() {
        QTest::addColumn<JobOutcome>("outcome");
        QTest::addColumn<QStringList>("toolLines");
        QTest::addColumn<bool>("said"); // anything at all
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("offersMovie");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("body");
        // The path the notice's actions work on; it is empty whenever the window offers no movie.
        QTest::addColumn<QString>("file");

        const QString movie = QStringLiteral("/home/ann/My \"films\" $HOME/Holiday in Nîmes.mp4");
        const QString failed = QStringLiteral("The conversion of Holiday in Nîmes.mov failed");
        const QString step =
            QStringLiteral("Step 1 of 1 (video encoding): ffmpeg stopped with exit status 1.");
        // The headline and summary name the destination's file name, not the source's, and the
        // detail and body give only its folder. Quotes and the dollar sign appear in them
        // unchanged.
        QTest::newRow("completed") << JobOutcome::Completed << QStringList() << true
                                   << QStringLiteral("Done: Holiday in Nîmes.mp4")
                                   << QStringLiteral("Saved in /home/ann/My \"films\" $HOME") << true
                                   << QStringLiteral("Conversion done: Holiday in Nîmes.mp4")
                                   << QStringLiteral("Saved in /home/ann/My \"films\" $HOME") << movie;
        // Of three tool lines only the last two reach the body, joined by one newline, while the
        // window's detail stays the step line.
        QTest::newRow("failed, the tool's last lines")
            << JobOutcome::Failed
            << QStringList{"Input #0, mov", "Error while decoding stream #0:0", "Conversion failed!"} << true
            << failed << step << false << failed
            << QStringLiteral("Error while decoding stream #0:0\nConversion failed!") << QString();
        QTest::newRow("failed, one line")
            << JobOutcome::Failed << QStringList{"Unknown encoder 'libx265'"} << true << failed << step
            << false << failed << QStringLiteral("Unknown encoder 'libx265'") << QString();
        // With no tool lines at all, the body falls back to the step line from
        // failure.informative.
        QTest::newRow("failed before any tool ran") << JobOutcome::Failed << QStringList() << true << failed
                                                    << step << false << failed << step << QString();
        // The detail and body take lowSpace's message and informative on two lines, while the
        // headline and summary still use failure.message.
        QTest::newRow("out of disk space")
            << JobOutcome::LowSpace << QStringList() << true << failed
            << QStringLiteral("Not enough disk space\nOnly 12 MB are left on /home.") << false << failed
            << QStringLiteral("Not enough disk space\nOnly 12 MB are left on /home.") << QString();
        // No words and no notice; the empty strings are never compared because the test returns as
        // soon as said is false.
        QTest::newRow("stopped by the user") << JobOutcome::Stopped << QStringList() << false << QString()
                                             << QString() << false << QString() << QString() << QString();
    }

    void wordsOfEachEnd() {
        QFETCH(JobOutcome, outcome);
        QFETCH(QStringList, toolLines);
        QFETCH(bool, said);
        const JobEnd end = endOf(outcome, toolLines);
        const auto words = JobEndWords::windowWords(end);
        const auto notice = JobEndWords::notice(end);
        // Both results must be present or absent together, as said gives.
        QCOMPARE(words.has_value(), said);
        QCOMPARE(notice.has_value(), said);
        if (!said)
            return;
        QTEST(words->headline, "headline");
        QTEST(words->detail, "detail");
        QTEST(words->offersMovie, "offersMovie");
        QTEST(notice->summary, "summary");
        QTEST(notice->body, "body");
        QTEST(notice->filePath, "file");
        // In every row a file path comes with the movie being offered, and no path without it.
        QCOMPARE(notice->filePath.isEmpty(), !words->offersMovie); // the actions go with the movie
    }

    // The words follow the user's language.
    void frenchWords() {
        // French holds only for this case; English is installed again at its end for any test that
        // follows.
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("fr")));
        const JobEnd end = endOf(JobOutcome::Completed, {});
        // The separator differs from English ("terminée : " against "done: "), so the whole line,
        // colon included, follows the installed language.
        QCOMPARE(JobEndWords::notice(end)->summary,
                 QStringLiteral("Conversion terminée : Holiday in Nîmes.mp4"));
        QCOMPARE(JobEndWords::windowWords(end)->headline, QStringLiteral("Terminé : Holiday in Nîmes.mp4"));
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
    }
};

// The words are plain values, so the test runs with a core application and no GUI.
QTEST_GUILESS_MAIN(TestJobEndWords)
#include "tst_jobendwords.moc"
