// The queue file: what is written comes back whole, what cannot be read is refused with its reason or
// left out alone, and a job that was running when the program ended waits to start again.
#include "TestSettings.h"
#include "platform/Strings.h"
#include "queue/QueueFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each job gets a fresh id and an added time in UTC with milliseconds, so the round trip also
// shows that times keep their milliseconds and zone.
QueueJob job(const QString& source, const QString& destination, QueueState state) {
    QueueJob made;
    made.id = newQueueJobId();
    made.settings = {
        {"source", source}, {"destination", destination}, {"videoCodec", "h264"},   {"extension", "mp4"},
        {"nbPass", "1"},    {"debitVideo", "1200"},       {"dimensions", "320x240"}};
    made.state = state;
    made.added = QDateTime(QDate(2026, 12, 13), QTime(9, 30, 15, 250), Qt::UTC);
    return made;
}

// Wraps entries in the queue file's outer object; the version defaults to the current one so that
// a test can write a newer one.
QByteArray queueText(const QJsonArray& jobs, int version = QueueFile::kVersion) {
    return QJsonDocument(QJsonObject{{"format", "kestrane-queue"}, {"version", version}, {"jobs", jobs}})
        .toJson();
}

// A minimal entry with the fixed id "x", the given state, and settings holding only a source and a
// destination; an empty source builds the "no source" case.
QJsonObject entry(const QString& state, const QString& source = QStringLiteral("/m/a.mov")) {
    return {{"id", "x"},
            {"state", state},
            {"settings", QJsonObject{{"source", source}, {"destination", "/m/a.mp4"}}}};
}

} // namespace

class TestQueueFile final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
    }

    // Every field of every state, and paths a shell or JSON would misread, come back as they were.
    void roundTrip() {
        // One job per state; every source holds accents, quotes, a dollar sign and backticks,
        // every destination a backslash and a newline, and the state's id keeps the destinations
        // apart.
        QList<QueueJob> jobs;
        for (const QueueState state : {QueueState::Waiting, QueueState::Running, QueueState::Paused,
                                       QueueState::Done, QueueState::Failed, QueueState::Stopped}) {
            jobs << job(QStringLiteral("/films/été \"1987\" $HOME `x`.mov"),
                        QStringLiteral("/out/a\\b\n%1.mp4").arg(QueueStates::id(state)), state);
        }
        // Only job 4 (Failed) gets message, multi-line details, times and worked time, job 3 a
        // preset, job 0 the interrupted flag, so the fields left at their defaults must also come
        // back as defaults.
        jobs[4].message = QStringLiteral("Step 1 of 1 failed: ffmpeg ended with status 1");
        jobs[4].details = QStringLiteral("line one\nline two");
        jobs[4].started = jobs[4].added.addSecs(60);
        jobs[4].ended = jobs[4].added.addSecs(90);
        jobs[4].workedMs = 29500;
        jobs[3].preset = QStringLiteral("Phones and the web");
        jobs[0].interrupted = true;

        // Writes and reads back in memory, without touching a file.
        const QueueFile::Contents back = QueueFile::fromJson(QueueFile::toJson(jobs));
        QVERIFY2(back.error.isEmpty(), qPrintable(back.error));
        QVERIFY(back.warnings.isEmpty());
        QCOMPARE(back.jobs.size(), jobs.size());
        // Every field is compared on its own so that a failure names the field that changed.
        for (qsizetype i = 0; i < jobs.size(); ++i) {
            const QueueJob& before = jobs.at(i);
            const QueueJob& after = back.jobs.at(i);
            QCOMPARE(after.id, before.id);
            QCOMPARE(after.settings, before.settings);
            QCOMPARE(after.state, before.state);
            QCOMPARE(after.preset, before.preset);
            QCOMPARE(after.message, before.message);
            QCOMPARE(after.details, before.details);
            QCOMPARE(after.interrupted, before.interrupted);
            QCOMPARE(after.added, before.added);
            QCOMPARE(after.started, before.started);
            QCOMPARE(after.ended, before.ended);
            QCOMPARE(after.workedMs, before.workedMs);
        }
    }

    // Each row is a whole file and a piece of the error expected; the error is matched by
    // substring.
    void refusedWhole_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        // JSON cut off in the middle of the jobs array.
        QTest::newRow("not JSON") << QByteArray("{\"format\": \"kestrane-queue\", \"jobs\": [") << "not JSON";
        QTest::newRow("an array") << QByteArray("[]") << "not a JSON object";
        QTest::newRow("another format")
            << QJsonDocument(QJsonObject{{"format", "presets"}, {"version", 1}, {"jobs", QJsonArray()}})
                   .toJson()
            << "not a queue";
        // The right format with no jobs array is still not a queue.
        QTest::newRow("no jobs") << QJsonDocument(QJsonObject{{"format", "kestrane-queue"}}).toJson()
                                 << "not a queue";
        // One version above the current one is refused whole, even though its only entry is valid.
        QTest::newRow("newer") << queueText({entry("waiting")}, QueueFile::kVersion + 1) << "newer Kestrane";
    }

    void refusedWhole() {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        const QueueFile::Contents contents = QueueFile::fromJson(text);
        QVERIFY2(contents.error.contains(reason), qPrintable(contents.error));
        // A refused file yields no jobs at all, not the ones before the fault.
        QVERIFY(contents.jobs.isEmpty());
    }

    // A bad entry is left out with a warning naming it; the others stay, in order.
    void badJobLeftOut_data() {
        QTest::addColumn<QJsonObject>("bad");
        QTest::addColumn<QString>("warning");
        // Each row is one bad entry and a piece of the warning expected to name its cause.
        QTest::newRow("unknown state") << entry("sleeping") << "state \"sleeping\"";
        QTest::newRow("no source") << entry("waiting", QString()) << "no source";
        // An entry with no settings object is reported the same way as one with no source.
        QTest::newRow("no settings") << QJsonObject{{"state", "waiting"}} << "no source";
        QJsonObject numeric = entry("waiting");
        // A setting whose value is a JSON number rather than a string makes the entry bad, and the
        // warning names the key.
        numeric.insert("settings", QJsonObject{{"source", "/a"}, {"destination", "/b"}, {"nbPass", 2}});
        QTest::newRow("a number for a setting") << numeric << "\"nbPass\"";
    }

    void badJobLeftOut() {
        QFETCH(QJsonObject, bad);
        QFETCH(QString, warning);
        QJsonObject first = entry("done", "/m/first.mov");
        QJsonObject last = entry("waiting", "/m/last.mov");
        // The bad entry sits between two good ones so that the test shows both survive and keep
        // their order.
        const QueueFile::Contents contents = QueueFile::fromJson(queueText({first, bad, last}));
        QVERIFY(contents.error.isEmpty());
        QCOMPARE(contents.jobs.size(), 2);
        QCOMPARE(contents.jobs.at(0).source(), QStringLiteral("/m/first.mov"));
        QCOMPARE(contents.jobs.at(1).source(), QStringLiteral("/m/last.mov"));
        QCOMPARE(contents.warnings.size(), 1);
        // Warnings number entries from 1, so the middle entry is "job 2".
        QVERIFY2(contents.warnings.first().startsWith("job 2 ") &&
                     contents.warnings.first().contains(warning),
                 qPrintable(contents.warnings.first()));
    }

    // Written by a script: no ids, or the same one twice; no state is a waiting job.
    void idsMadeUnique() {
        // An entry with neither id nor state, followed by two entries that share the id "x".
        QJsonObject plain{{"settings", QJsonObject{{"source", "/a.mov"}, {"destination", "/a.mp4"}}}};
        const QueueFile::Contents contents =
            QueueFile::fromJson(queueText({plain, entry("done"), entry("done")}));
        QCOMPARE(contents.jobs.size(), 3);
        // A missing state is read as waiting.
        QCOMPARE(contents.jobs.first().state, QueueState::Waiting);
        QSet<QString> ids;
        for (const QueueJob& each : contents.jobs)
            ids.insert(each.id);
        // Three distinct, non-empty ids: the missing one and one of the duplicates were given new
        // ones.
        QCOMPARE(ids.size(), 3);
        QVERIFY(!ids.contains(QString()));
    }

    // Each row is a stored state, the state expected after recovery, and whether the job counts as
    // interrupted.
    void recovery_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("interrupted");
        // Running and paused jobs go back to waiting and are flagged as interrupted; the other
        // states stay as they were.
        QTest::newRow("running") << "running"
                                 << "waiting" << true;
        QTest::newRow("paused") << "paused"
                                << "waiting" << true;
        QTest::newRow("waiting") << "waiting"
                                 << "waiting" << false;
        QTest::newRow("done is never rerun") << "done"
                                             << "done" << false;
        QTest::newRow("failed") << "failed"
                                << "failed" << false;
        QTest::newRow("stopped") << "stopped"
                                 << "stopped" << false;
    }

    void recovery() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, interrupted);
        QList<QueueJob> jobs{job("/a.mov", "/a.mp4", *QueueStates::fromId(before))};
        jobs[0].workedMs = 5000;
        // The return value counts the jobs recovered, so it is 1 or 0 for this single job.
        QCOMPARE(QueueFile::recoverInterrupted(jobs), interrupted ? 1 : 0);
        QCOMPARE(QueueStates::id(jobs.first().state), after);
        QCOMPARE(jobs.first().interrupted, interrupted);
        // An interrupted job starts over, so its 5000 ms of work go back to 0; the others keep
        // them.
        QCOMPARE(jobs.first().workedMs, interrupted ? 0 : 5000);
    }

    // The file is replaced in one step; a folder that cannot take it leaves the old queue as it was.
    void writeAndRead() {
        QTemporaryDir folder;
        // Neither folder on this path exists yet.
        const QString path = QDir(folder.path()).filePath(QStringLiteral("deep/er/queue.json"));
        // Reading a file that is not there gives an empty queue with no error.
        QVERIFY(QueueFile::read(path).jobs.isEmpty());
        QVERIFY(QueueFile::read(path).error.isEmpty());
        // An empty string means success; the missing folders are made by the write.
        QCOMPARE(QueueFile::write(path, {job("/a.mov", "/a.mp4", QueueState::Waiting)}), QString());
        // The second write replaces the first whole rather than adding to it.
        QCOMPARE(QueueFile::write(path, {job("/b.mov", "/b.mp4", QueueState::Done)}), QString());
        const QueueFile::Contents back = QueueFile::read(path);
        QCOMPARE(back.jobs.size(), 1);
        QCOMPARE(back.jobs.first().source(), QStringLiteral("/b.mov"));
        // Only queue.json is left, hidden files included, so nothing temporary stays beside it.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"queue.json"});

        const QString locked = QFileInfo(path).absolutePath();
        // Owner write permission is taken from the folder so that no new file can be made in it.
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        const QString problem = QueueFile::write(path, {});
        // Permissions are restored before any check, so that a failed check still leaves the
        // temporary folder deletable.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Root ignores permission bits and its write may succeed, so an error is required only for
        // other users.
        if (::geteuid() != 0)
            QVERIFY(!problem.isEmpty());
        // When the write failed, the earlier one-job file must still be whole; when it succeeded,
        // the empty queue replaced it.
        QCOMPARE(QueueFile::read(path).jobs.size(), problem.isEmpty() ? 0 : 1);
    }

    void summary_data() {
        // Each row is a set of settings and the one-line summary expected for it.
        QTest::addColumn<JobSettings>("settings");
        QTest::addColumn<QString>("summary");
        // Two passes show their count and the video bitrate; a one-pass job shows no pass count.
        QTest::newRow("two passes with sound")
            << JobSettings{{"extension", "avi"}, {"videoCodec", "xvid"}, {"dimensions", "640x480"},
                           {"nbPass", "2"},      {"debitVideo", "1200"}, {"codecAudio", "mp3"},
                           {"canaux", "2"},      {"debitAudio", "128"}}
            << QStringLiteral("AVI · XviD · 640×480 · 2 passes · 1,200 kbit/s · MP3 128 kbit/s stereo");
        // A quality setting takes the place of the pass count and the video bitrate in the
        // summary.
        QTest::newRow("constant quality, mono")
            << JobSettings{{"extension", "mkv"},   {"videoCodec", "h265"}, {"dimensions", "1280x720"},
                           {"nbPass", "1"},        {"debitVideo", "1200"}, {"quality", "28"},
                           {"codecAudio", "opus"}, {"canaux", "1"},        {"debitAudio", "96"}}
            << QStringLiteral("MKV · H.265 · 1280×720 · quality 28 · Opus 96 kbit/s mono");
        // No audio codec among the settings is told as "no sound".
        QTest::newRow("silent") << JobSettings{{"extension", "webm"},
                                               {"videoCodec", "vp9"},
                                               {"dimensions", "320x240"},
                                               {"nbPass", "1"},
                                               {"debitVideo", "500"}}
                                << QStringLiteral("WebM · VP9 · 320×240 · 500 kbit/s · no sound");
    }

    void summary() {
        QFETCH(JobSettings, settings);
        QFETCH(QString, summary);
        // US English is set as the default locale so that numbers take a comma as thousands
        // separator, as in 1,200.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(settingsSummary(settings), summary);
    }
};

QTEST_GUILESS_MAIN(TestQueueFile)
#include "tst_queuefile.moc"
