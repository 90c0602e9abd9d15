// A job with sound starts its video beside the sound's extraction, and still shows, counts and reports its
// steps in their order. A failure on either side, a stop and a pause reach the tools of both, and nothing is
// left running or lying in the project folder.
#include "FakeTools.h"
#include "MovieFixtures.h"
#include "PlainJob.h"
#include "Probe.h"
#include "ProcessTable.h"
#include "RecordingView.h"
#include "TestSettings.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {

constexpr int kJobTimeoutMs = 90000;

// The sound's extraction waits for the video's file before it runs the real Reframer: a video that only
// starts in its turn never comes, and the stand-in gives up after 30 seconds.
QByteArray reframerWaitingForTheVideo(const QString& realResources) {
    return "for word; do [ \"$previous\" = -o ] && out=$word; previous=$word; done\n"
           "video=\"$(dirname \"$out\")/sample.avi\"\n"
           "n=0\n"
           "while [ ! -s \"$video\" ]; do\n"
           "  n=$((n + 1)); [ $n -gt 600 ] && { echo 'Reframer: no video beside the sound'; exit 1; }\n"
           "  sleep 0.05\n"
           "done\n"
           "exec '" +
           QDir(realResources).filePath(QStringLiteral("Reframer")).toUtf8() + "' \"$@\"\n";
}

// The real ffmpeg reading its source at the movie's pace: a video pass of the long movie lasts 20 seconds.
QByteArray pacedFfmpeg(const QString& realResources) {
    return "exec '" + QDir(realResources).filePath(QStringLiteral("ffmpeg")).toUtf8() + "' -re \"$@\"\n";
}

// A sound extraction that reports progress steadily for 30 seconds, until it is stopped.
const QByteArray kSlowExtraction = "i=0\n"
                                   "while [ $i -lt 600 ]; do\n"
                                   "  printf 'Exportation en cours : %d\\n' $((i / 6))\n"
                                   "  i=$((i + 1)); sleep 0.05\n"
                                   "done\n";

JobSettings soundJob(const QString& source, const QString& destination, const QString& duree) {
    JobSettings settings = plainJob(source, destination, duree);
    settings.insert("codecAudio", "mp3");
    settings.insert("canaux", "2");
    settings.insert("debitAudio", "128");
    return settings;
}

// The size of the video written so far in the running job's project folder.
qint64 videoWritten(const QString& folder) {
    for (const QString& project : projectFolders(folder))
        return QFileInfo(QDir(QDir(folder).filePath(project)).filePath(QStringLiteral("sample.avi"))).size();
    return 0;
}

// The step lines as they changed, without repeats.
QStringList stepsShown(const QStringList& lines) {
    QStringList shown;
    for (const QString& line : lines)
        if (shown.isEmpty() || shown.last() != line)
            shown << line;
    return shown;
}

} // namespace

class TestStepsAlongside final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_real;  // the real Resources folder
    QString m_short; // 320x240, 2 seconds, with sound
    QString m_long;  // 640x480, 20 seconds, with sound
    QString m_out;

    QString destination(const QString& name) const { return QDir(m_out).filePath(name); }

    QString resources(const QString& name, const QMap<QString, QByteArray>& scripts) const {
        return FakeTools::resourcesWithTools(m_folder.filePath(name), scripts);
    }

private slots:
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        EncodingProcess::setTiming({200, 100, 3000});
        QVERIFY(m_folder.isValid());
        m_real = ResourcesDir::root();
        m_out = m_folder.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkdir(m_out));
        MovieFixtures::MovieSpec request;
        m_short = MovieFixtures::make(m_folder.path(), request);
        request.fileName = QStringLiteral("long.mov");
        request.width = 640;
        request.height = 480;
        request.seconds = 20.0;
        m_long = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_short.isEmpty() && !m_long.isEmpty());
    }

    void cleanupTestCase() { QTRY_COMPARE_WITH_TIMEOUT(liveRecordingViews(), 0, 10000); }

    void cleanup() {
        QCOMPARE(projectFolders(m_out), QStringList());
        QTRY_COMPARE(ProcessTable::processesMentioning(m_out), QStringList());
    }

    void videoStartsWithTheSound() {
        const QString tools =
            resources(QStringLiteral("waiting"), {{"Reframer", reframerWaitingForTheVideo(m_real)}});
        QVERIFY(!tools.isEmpty());
        const QString movie = destination(QStringLiteral("with sound.avi"));
        std::shared_ptr<JobRecord> record;
        {
            FakeTools::ResourcesOverride override(tools);
            record = startJob(soundJob(m_short, movie, QStringLiteral("2")));
        }
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QVERIFY2(record->outcome == JobOutcome::Completed, qPrintable(record->message));
        QCOMPARE(stepsShown(record->stepLines),
                 QStringList({"Step 0 of 4", "Step 1 of 4", "Step 2 of 4", "Step 3 of 4", "Step 4 of 4"}));
        // The video's readings, taken while the sound was made, are shown in its turn.
        QVERIFY(record->progress.contains(100.0));
        const ProbedMovie probed = probeMovie(movie);
        QCOMPARE(probed.videoCodec(), QStringLiteral("mpeg4"));
        QCOMPARE(probed.audioStreams, 1);
        QVERIFY(QFile::remove(movie));
    }

    // The video fails while the sound is still being extracted: the sound's steps end, and the failure is
    // the video's, in its turn, with what its tool printed.
    void videoFailsBesideTheSound() {
        const QByteArray failingVideo = "for last; do :; done\n"
                                        "case \" $* \" in *\" -an \"*)\n"
                                        "  echo 'Error while opening encoder for output stream #0:0'\n"
                                        "  touch \"$(dirname \"$last\")/video failed\"; exit 3 ;;\n"
                                        "esac\n"
                                        "exec '" +
                                        QDir(m_real).filePath(QStringLiteral("ffmpeg")).toUtf8() +
                                        "' \"$@\"\n";
        const QByteArray extractionAfterTheFailure =
            "for word; do [ \"$previous\" = -o ] && out=$word; previous=$word; done\n"
            "n=0\n"
            "while [ ! -e \"$(dirname \"$out\")/video failed\" ] && [ $n -lt 600 ]; do\n"
            "  n=$((n + 1)); sleep 0.05\n"
            "done\n"
            "exec '" +
            QDir(m_real).filePath(QStringLiteral("Reframer")).toUtf8() + "' \"$@\"\n";
        const QString tools = resources(QStringLiteral("failing video"),
                                        {{"ffmpeg", failingVideo}, {"Reframer", extractionAfterTheFailure}});
        QVERIFY(!tools.isEmpty());
        const QString movie = destination(QStringLiteral("failed video.avi"));
        std::shared_ptr<JobRecord> record;
        {
            FakeTools::ResourcesOverride override(tools);
            record = startJob(soundJob(m_short, movie, QStringLiteral("2")));
        }
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QCOMPARE(record->outcome, JobOutcome::Failed);
        QVERIFY(record->failure);
        const QString& details = record->failure->informative;
        QVERIFY2(details.startsWith(
                     QStringLiteral("Step 3 of 4 (video encoding): ffmpeg stopped with exit status 3.")),
                 qPrintable(details));
        QVERIFY2(details.contains(QStringLiteral("Error while opening encoder for output stream #0:0")),
                 qPrintable(details));
        QVERIFY(record->stepLines.contains(QStringLiteral("Step 2 of 4")));
        QVERIFY(!record->stepLines.contains(QStringLiteral("Step 4 of 4")));
        QCOMPARE(record->beeps, 1);
        QVERIFY(!QFileInfo::exists(movie));
    }

    // The sound fails while the video runs: the video is stopped with it, not left to finish alone.
    void soundFailureStopsTheVideo() {
        const QByteArray failingExtraction =
            "for word; do [ \"$previous\" = -o ] && out=$word; previous=$word; done\n"
            "n=0\n"
            "while [ ! -s \"$(dirname \"$out\")/sample.avi\" ] && [ $n -lt 600 ]; do\n"
            "  n=$((n + 1)); sleep 0.05\n"
            "done\n"
            "echo 'Reframer: cannot read the sound'; exit 1\n";
        const QString tools = resources(QStringLiteral("failing sound"),
                                        {{"ffmpeg", pacedFfmpeg(m_real)}, {"Reframer", failingExtraction}});
        QVERIFY(!tools.isEmpty());
        const QString movie = destination(QStringLiteral("failed sound.avi"));
        std::shared_ptr<JobRecord> record;
        {
            FakeTools::ResourcesOverride override(tools);
            record = startJob(soundJob(m_long, movie, QStringLiteral("20")));
        }
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QCOMPARE(record->outcome, JobOutcome::Failed);
        QVERIFY(record->failure);
        QVERIFY2(record->failure->informative.startsWith(QStringLiteral("Step 1 of 4 (audio extraction)")),
                 qPrintable(record->failure->informative));
        QVERIFY(record->failure->informative.contains(QStringLiteral("Reframer: cannot read the sound")));
        // The video would have gone on for 20 seconds: it ended with the job (see cleanup).
        QTRY_COMPARE(ProcessTable::processesMentioning(m_out), QStringList());
        QVERIFY(!QFileInfo::exists(movie));
    }

    // Paused while the sound is extracted, the video started beside it holds too; stopped, both end.
    void pauseAndStopDuringTheSound_data() {
        QTest::addColumn<bool>("pauseFirst");
        QTest::newRow("stopped") << false;
        QTest::newRow("paused, resumed, stopped") << true;
    }

    void pauseAndStopDuringTheSound() {
        QFETCH(bool, pauseFirst);
        const QString tools = resources(QString::fromLatin1(QTest::currentDataTag()),
                                        {{"ffmpeg", pacedFfmpeg(m_real)}, {"Reframer", kSlowExtraction}});
        QVERIFY(!tools.isEmpty());
        const QString movie = destination(QStringLiteral("paused.avi"));
        auto record = std::make_shared<JobRecord>();
        record->clock.start();
        QPointer<EncodingProcess> job = new EncodingProcess(std::make_unique<RecordingView>(record));
        {
            FakeTools::ResourcesOverride override(tools);
            job->startEncoding(soundJob(m_long, movie, QStringLiteral("20")));
        }
        QTRY_VERIFY_WITH_TIMEOUT(videoWritten(m_out) > 0, kJobTimeoutMs);
        QCOMPARE(stepsShown(record->stepLines).last(), QStringLiteral("Step 1 of 4"));
        // The sound yields the processors to the video beside it.
        const QString project = QDir(m_out).filePath(projectFolders(m_out).value(0));
        const QList<int> sound = ProcessTable::nicenessOfProcessesMentioning(project + "/sample.wav");
        const QList<int> video = ProcessTable::nicenessOfProcessesMentioning(project + "/sample.avi");
        QVERIFY(!sound.isEmpty() && !video.isEmpty());
        QVERIFY2(std::all_of(sound.begin(), sound.end(), [](int niceness) { return niceness == 10; }),
                 qPrintable(QString::number(sound.first())));
        QVERIFY(std::all_of(video.begin(), video.end(), [](int niceness) { return niceness == 0; }));
        if (pauseFirst) {
            QVERIFY(job);
            job->pause();
            // Every tool of the job is held: the extraction's and the video's beside it.
            const auto allHeld = [this] {
                const QString states = ProcessTable::statesOfProcessesMentioning(m_out);
                return !states.isEmpty() && states.count(QLatin1Char('T')) == states.size();
            };
            QTRY_VERIFY_WITH_TIMEOUT(allHeld(), 10000);
            const QString video = QDir(QDir(m_out).filePath(projectFolders(m_out).value(0)))
                                      .filePath(QStringLiteral("sample.avi"));
            QVERIFY(!ProcessTable::statesOfProcessesMentioning(video).isEmpty());
            job->resume();
            QTRY_VERIFY_WITH_TIMEOUT(
                !ProcessTable::statesOfProcessesMentioning(m_out).contains(QLatin1Char('T')), 10000);
        }
        record->stop();
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QCOMPARE(record->outcome, JobOutcome::Stopped);
        QVERIFY(!QFileInfo::exists(movie));
    }
};

QTEST_MAIN(TestStepsAlongside)
#include "tst_stepsalongside.moc"
