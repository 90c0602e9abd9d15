// The number of steps of a job and the order the dispatcher runs them in.
#include "pipeline/JobSteps.h"
#include "platform/Strings.h"

#include <QSet>
#include <QtTest>

namespace {

// The only keys the step planning is fed in these tests: DV, codec, extension and pass count, plus
// the three audio keys when audio is true.
JobSettings job(bool dv, bool audio, const QString& codec, const QString& extension, int passes) {
    JobSettings settings{{"DV", dv ? "1" : "0"},
                         {"videoCodec", codec},
                         {"extension", extension},
                         {"nbPass", QString::number(passes)}};
    if (audio) {
        settings.insert("codecAudio", "mp3");
        settings.insert("canaux", "2");
        settings.insert("debitAudio", "128");
    }
    return settings;
}

// D export, A extraction, E audio encoding, V single or first pass, W second pass, M muxing.
QString letters(const QList<PlannedStep>& steps) {
    // numEtape indexes "DAEVWM", so this assumes the steps are numbered 0 to 5 in that order.
    QString text;
    for (const PlannedStep& step : steps)
        text += QLatin1Char("DAEVWM"[step.numEtape]);
    return text;
}

} // namespace

class TestJobSteps final : public QObject {
    Q_OBJECT

private slots:
    // Export comes first under DV, extraction and encoding come before the video when there is
    // audio, and muxing comes last only for H.264 in MP4 or when there is audio; nbEtape is the
    // number of letters, e.g. DAEVWM gives 6.
    void sequences_data() {
        QTest::addColumn<bool>("dv");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("passes");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("nbEtape");

        QTest::newRow("one pass") << false << false << "mpeg4"
                                  << "avi" << 1 << "V" << 1;
        QTest::newRow("two passes") << false << false << "xvid"
                                    << "avi" << 2 << "VW" << 2;
        QTest::newRow("H.264 in AVI is not muxed") << false << false << "h264"
                                                   << "avi" << 1 << "V" << 1;
        QTest::newRow("xvid in mp4 is not muxed") << false << false << "xvid"
                                                  << "mp4" << 2 << "VW" << 2;
        QTest::newRow("H.264 in MP4") << false << false << "h264"
                                      << "mp4" << 1 << "VM" << 2;
        QTest::newRow("H.264 in MP4, two passes") << false << false << "h264"
                                                  << "mp4" << 2 << "VWM" << 3;
        QTest::newRow("audio") << false << true << "mpeg4"
                               << "avi" << 1 << "AEVM" << 4;
        QTest::newRow("audio, two passes") << false << true << "h264"
                                           << "mp4" << 2 << "AEVWM" << 5;
        QTest::newRow("DV") << true << false << "mpeg4"
                            << "avi" << 1 << "DV" << 2;
        QTest::newRow("DV, H.264 in MP4") << true << false << "h264"
                                          << "mp4" << 1 << "DVM" << 3;
        QTest::newRow("DV, audio, two passes") << true << true << "mpeg4"
                                               << "mp4" << 2 << "DAEVWM" << 6;
    }

    void sequences() {
        QFETCH(bool, dv);
        QFETCH(bool, audio);
        QFETCH(QString, codec);
        QFETCH(QString, extension);
        QFETCH(int, passes);
        QFETCH(int, nbEtape);
        const JobSettings settings = job(dv, audio, codec, extension, passes);
        const QList<PlannedStep> steps = stepSequence(settings);
        QTEST(letters(steps), "steps");
        // The separate count must agree with both the row and the sequence's length.
        QCOMPARE(calulateNBEtape(settings), nbEtape);
        QCOMPARE(steps.size(), nbEtape);
        // The passes: "0" for a single pass, "1" then "2" for two.
        for (const PlannedStep& step : steps) {
            if (step.numEtape == Etape::VideoPass)
                QCOMPARE(step.pass, passes == 1 ? QStringLiteral("0") : QStringLiteral("1"));
            if (step.numEtape == Etape::SecondPass)
                QCOMPARE(step.pass, QStringLiteral("2"));
        }
    }

    // ended is the number of the step just finished, next the step to run and pass its expected
    // pass text; steps other than video passes are expected with an empty pass.
    void dispatcher_data() {
        QTest::addColumn<int>("ended");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("passes");
        QTest::addColumn<int>("next"); // -1: the job is finished
        QTest::addColumn<QString>("pass");

        QTest::newRow("export, audio") << 0 << true << "mpeg4"
                                       << "avi" << 1 << 1 << "";
        QTest::newRow("export, no audio, two passes") << 0 << false << "mpeg4"
                                                      << "avi" << 2 << 3 << "1";
        QTest::newRow("extraction") << 1 << true << "mpeg4"
                                    << "avi" << 1 << 2 << "";
        QTest::newRow("audio encoding, one pass") << 2 << true << "mpeg4"
                                                  << "avi" << 1 << 3 << "0";
        // After a single pass with audio the job goes to muxing: extraction and encoding already
        // ran before the video.
        QTest::newRow("single pass, muxing") << 3 << true << "mpeg4"
                                             << "avi" << 1 << 5 << "";
        QTest::newRow("single pass, done") << 3 << false << "mpeg4"
                                           << "avi" << 1 << -1 << "";
        QTest::newRow("first pass") << 3 << false << "mpeg4"
                                    << "avi" << 2 << 4 << "2";
        QTest::newRow("second pass, H.264 in MP4") << 4 << false << "h264"
                                                   << "mp4" << 2 << 5 << "";
        QTest::newRow("second pass, done") << 4 << false << "h264"
                                           << "avi" << 2 << -1 << "";
        QTest::newRow("muxing") << 5 << true << "h264"
                                << "mp4" << 2 << -1 << "";
    }

    void dispatcher() {
        QFETCH(int, ended);
        QFETCH(bool, audio);
        QFETCH(QString, codec);
        QFETCH(QString, extension);
        QFETCH(int, passes);
        QFETCH(int, next);
        QFETCH(QString, pass);
        // DV is always false here; ended alone tells where the job stands, and an empty result
        // means the job is finished.
        const auto step = nextStep(ended, job(false, audio, codec, extension, passes));
        QCOMPARE(step.has_value(), next >= 0);
        if (step) {
            QCOMPARE(step->numEtape, next);
            QCOMPARE(step->pass, pass);
        }
    }

    // Only the first video pass starts early, beside the sound's extraction; every other step waits its turn.
    void alongside_data() {
        // started has one character per planned step: the letter of a step starting beside it, or
        // '-' for none.
        QTest::addColumn<bool>("dv");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("passes");
        QTest::addColumn<QString>("started"); // a letter of each step of the sequence: what starts beside it

        QTest::newRow("sound, one pass") << false << true << "mpeg4"
                                         << "avi" << 1 << "V---";
        QTest::newRow("sound, two passes: the first") << false << true << "h264"
                                                      << "mp4" << 2 << "V----";
        // With DV the sequence is DAEVWM, so the first video pass starts beside the second step,
        // the extraction.
        QTest::newRow("DV, sound: after the export") << true << true << "mpeg4"
                                                     << "mp4" << 2 << "-V----";
        QTest::newRow("no sound") << false << false << "h264"
                                  << "mp4" << 1 << "--";
        // The string has two characters, so vp9 in webm with sound plans only its two passes, and
        // no separate extraction exists for a pass to start beside.
        QTest::newRow("sound in the video's own run") << false << true << "vp9"
                                                      << "webm" << 2 << "--";
    }

    void alongside() {
        QFETCH(bool, dv);
        QFETCH(bool, audio);
        QFETCH(QString, codec);
        QFETCH(QString, extension);
        QFETCH(int, passes);
        QFETCH(QString, started);
        const JobSettings settings = job(dv, audio, codec, extension, passes);
        QString shown;
        for (const PlannedStep& step : stepSequence(settings)) {
            const auto beside = stepStartingAlongside(step, settings);
            shown += beside ? QLatin1Char("DAEVWM"[beside->numEtape]) : QLatin1Char('-');
            if (beside)
                QCOMPARE(beside->pass, passes == 1 ? QStringLiteral("0") : QStringLiteral("1"));
        }
        QCOMPARE(shown, started);
    }

    // What the job window shows during each step: a text of its own, in the user's language, never a key.
    void statusTexts() {
        // Installed here as well because this suite has no initTestCase, and the final check
        // expects English text.
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        const int steps[] = {Etape::Export,    Etape::AudioExtraction, Etape::AudioEncoding,
                             Etape::VideoPass, Etape::SecondPass,      Etape::Muxing};
        QSet<QString> shown;
        for (const int step : steps) {
            const QString status = Strings::text(statusTextKey(step));
            // A text starting with EncodingProcess is taken as a key returned untranslated;
            // qPrintable shows the text on failure.
            QVERIFY2(!status.isEmpty() && !status.startsWith(QLatin1String("EncodingProcess")),
                     qPrintable(status));
            shown.insert(status);
        }
        // Six distinct texts for six steps: no two steps share a status; the qsizetype cast makes
        // both sides the same type, which QCOMPARE requires.
        QCOMPARE(shown.size(), qsizetype(std::size(steps)));
        // Checks that the English strings were actually used, and that the second pass has a text
        // of its own.
        QVERIFY(Strings::text(statusTextKey(Etape::SecondPass))
                    .startsWith(QLatin1String("Encoding the video, second pass")));
    }
};

// Runs the slots under a QCoreApplication, which the Strings::install calls need.
QTEST_GUILESS_MAIN(TestJobSteps)
#include "tst_jobsteps.moc"
