// `kestrane-cli queue FILE` as a script or a user runs it: the real program on a queue file of real jobs.
// It runs the waiting jobs, never a done one, writes each state back, and starts again a job whose program
// was killed in the middle of it.
#include "CliRun.h"
#include "FakeTools.h"
#include "MovieFixtures.h"
#include "StreamProbe.h"
#include "queue/QueueFile.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {

const QString kCli = QStringLiteral(KESTRANE_CLI);

// The job settings kestrane-cli would run for a conversion, as its dry run prints them.
JobSettings settingsOf(const QStringList& convertArguments) {
    const CliRun::Run plan =
        CliRun::run(kCli, QStringList{"convert"} + convertArguments + QStringList{"--dry-run"});
    JobSettings settings;
    const QJsonObject record =
        QJsonDocument::fromJson(plan.out.toUtf8()).object().value("settings").toObject();
    for (auto it = record.constBegin(); it != record.constEnd(); ++it)
        settings.insert(it.key(), it.value().toString());
    return settings;
}

QueueJob queued(const JobSettings& settings, QueueState state = QueueState::Waiting) {
    QueueJob job;
    job.id = newQueueJobId();
    job.settings = settings;
    job.state = state;
    return job;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList projectFolders(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("KestrTMP*")}, QDir::AllEntries | QDir::Hidden);
}

qint64 partialBytes(const QString& folder) {
    qint64 bytes = 0;
    for (const QString& project : projectFolders(folder)) {
        QDirIterator inside(QDir(folder).filePath(project), QDir::Files | QDir::Hidden,
                            QDirIterator::Subdirectories);
        while (inside.hasNext())
            bytes += QFileInfo(inside.next()).size();
    }
    return bytes;
}

} // namespace

class TestQueueCommand final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_source;

    QString path(const QString& name) const { return m_folder.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("tape 'one' $1.mov");
        request.seconds = 1.5;
        m_source = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_source.isEmpty());
    }

    // Two at a time: the waiting jobs run, one that fails fails alone, a done one is left as it is; a line
    // each, the summary, and every state written back. A second run finds nothing left to do.
    void runsTheWaitingJobs() {
        const QString out = path(QStringLiteral("out é"));
        QVERIFY(QDir().mkpath(out));
        const QString gone = path(QStringLiteral("gone.mov"));
        QVERIFY(QFile::copy(m_source, gone));
        const QueueJob mkv =
            queued(settingsOf({m_source, "-o", out + "/one.mkv", "--vcodec", "h264", "--width", "160"}));
        const QueueJob missing = queued(settingsOf({gone, "-o", out + "/gone.avi", "--width", "160"}));
        QVERIFY(QFile::remove(gone));
        QueueJob done =
            queued(settingsOf({m_source, "-o", out + "/done.avi", "--width", "160"}), QueueState::Done);
        QFile finished(done.destination());
        QVERIFY(finished.open(QIODevice::WriteOnly));
        finished.write("converted yesterday");
        finished.close();
        const QueueJob webm = queued(settingsOf(
            {m_source, "-o", out + "/two.webm", "--container", "webm", "--vcodec", "vp9", "--width", "160"}));
        QVERIFY(!mkv.settings.isEmpty() && !missing.settings.isEmpty() && !webm.settings.isEmpty());
        const QString queue = path(QStringLiteral("my queue.json"));
        QCOMPARE(QueueFile::write(queue, {mkv, missing, done, webm}), QString());

        const CliRun::Run run = CliRun::run(kCli, {"queue", queue, "--jobs", "2"});
        QCOMPARE(run.status, 1);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines.contains("converted: " + m_source + " -> " + mkv.destination()), qPrintable(run.out));
        QVERIFY2(lines.contains("converted: " + m_source + " -> " + webm.destination()), qPrintable(run.out));
        QVERIFY2(lines.contains("failed: " + gone), qPrintable(run.out));
        QCOMPARE(lines.last(), "2 of 3 movies converted; not converted: " + gone);
        QCOMPARE(StreamProbe::probe(mkv.destination()).video.value("codec_name").toString(),
                 QStringLiteral("h264"));
        QCOMPARE(StreamProbe::probe(webm.destination()).video.value("codec_name").toString(),
                 QStringLiteral("vp9"));
        QCOMPARE(contentsOf(done.destination()), QByteArray("converted yesterday"));

        const QueueFile::Contents after = QueueFile::read(queue);
        QCOMPARE(after.jobs.size(), 4);
        const QList<QueueState> states{QueueState::Done, QueueState::Failed, QueueState::Done,
                                       QueueState::Done};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(after.jobs.at(i).state, states.at(i));
        QVERIFY2(after.jobs.at(1).message.contains(QStringLiteral("gone.mov")),
                 qPrintable(after.jobs.at(1).message));
        QCOMPARE(projectFolders(out), QStringList());

        const CliRun::Run again = CliRun::run(kCli, {"queue", queue, "--progress", "json"});
        QCOMPARE(again.status, 0);
        const QJsonObject summary = QJsonDocument::fromJson(again.out.trimmed().toUtf8()).object();
        QCOMPARE(summary.value("event").toString(), QStringLiteral("summary"));
        QCOMPARE(summary.value("total").toInt(-1), 0);
    }

    // Killed in the middle of a job (a crash, a power cut): the file still says running and the temporary
    // folder is there. The next run starts the job again from the beginning, clears the folder and makes
    // the whole movie.
    void killedThenRunAgain() {
        const QString out = path(QStringLiteral("crash"));
        QVERIFY(QDir().mkpath(out));
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("long.mov");
        request.seconds = 10.0;
        request.audioRate = 0;
        const QString longSource = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!longSource.isEmpty());
        const QueueJob job = queued(settingsOf({longSource, "-o", out + "/long.avi", "--width", "160"}));
        const QString queue = path(QStringLiteral("crash.json"));
        QCOMPARE(QueueFile::write(queue, {job}), QString());

        // An ffmpeg that reads at the movie's pace, so that the job is surely in the middle when killed.
        const QString slow =
            FakeTools::resourcesWithFfmpeg(path(QStringLiteral("slow")), "exec /usr/bin/ffmpeg -re \"$@\"\n");
        QVERIFY(!slow.isEmpty());
        QProcess first;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KESTRANE_RESOURCES_DIR"), slow);
        first.setProcessEnvironment(environment);
        first.start(kCli, {"queue", queue});
        QTRY_VERIFY_WITH_TIMEOUT(partialBytes(out) > 0, 30000);
        QCOMPARE(QueueFile::read(queue).jobs.first().state, QueueState::Running);
        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(projectFolders(out).size(), 1);
        QVERIFY(!QFileInfo::exists(job.destination()));

        const CliRun::Run again = CliRun::run(kCli, {"queue", queue});
        QVERIFY2(again.status == 0, qPrintable(again.err.right(2000)));
        QCOMPARE(again.out,
                 "converted: " + longSource + " -> " + job.destination() + "\n1 of 1 movies converted\n");
        QCOMPARE(projectFolders(out), QStringList());
        const QueueJob after = QueueFile::read(queue).jobs.first();
        QCOMPARE(after.state, QueueState::Done);
        const StreamProbe::Streams made = StreamProbe::probe(job.destination());
        QVERIFY(std::abs(StreamProbe::streamSeconds(job.destination(), made.video) - 10.0) < 0.5);
        QVERIFY(StreamProbe::decodeWarnings(job.destination()).isEmpty());
    }

    // What cannot be run is refused with the reason, and the file is left exactly as it was.
    void refusals_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("reason");
        const QByteArray valid = QueueFile::toJson({});
        QTest::newRow("not JSON") << QByteArray("{\"jobs\": [") << QStringList() << "not JSON";
        QTest::newRow("not a queue") << QByteArray("{\"version\": 1, \"presets\": []}") << QStringList()
                                     << "not a queue";
        QTest::newRow("newer") << QByteArray(R"({"format": "kestrane-queue", "version": 99, "jobs": []})")
                               << QStringList() << "newer Kestrane";
        QTest::newRow("no jobs at once") << valid << QStringList{"--jobs", "0"} << "--jobs";
        QTest::newRow("progress style") << valid << QStringList{"--progress", "xml"} << "--progress";
        QTest::newRow("no such file") << QByteArray() << QStringList() << "no such file";
    }

    void refusals() {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, options);
        QFETCH(QString, reason);
        const QString queue = path(QStringLiteral("refused $q.json"));
        QFile::remove(queue);
        if (!contents.isEmpty()) {
            QFile file(queue);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        const CliRun::Run run = CliRun::run(kCli, QStringList{"queue", queue} + options);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QCOMPARE(contentsOf(queue), contents);
        QVERIFY(!QFileInfo::exists(queue + QStringLiteral(".unreadable")));
    }
};

QTEST_GUILESS_MAIN(TestQueueCommand)
#include "tst_queuecommand.moc"
