// Jobs that do not end well: stopped, a tool that fails, crashes or is missing, too little disk space, no
// project folder. Each leaves no project folder and no partial destination behind, and says what happened.
// Also: paths the shell would misread, and two jobs started in the same second.
#include "DamagedMovie.h"
#include "MovieFixtures.h"
#include "Probe.h"
#include "ProcessTable.h"
#include "RecordingView.h"
#include "TestSettings.h"
#include "pipeline/ConsoleView.h"
#include "pipeline/FreeSpace.h"
#include "platform/Defaults.h"
#include "platform/Strings.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <utility>

namespace {

// Upper bound in milliseconds for a converting job to end; jobs that fail before any tool runs are
// given a shorter wait.
constexpr int kJobTimeoutMs = 60000;

// A tool that writes a bit of its output file (the last argument, when it is a path), then works slowly and
// steadily, telling its progress, until it is stopped.
constexpr const char* kSlowTool = "for last; do :; done\n"
                                  "case \"$last\" in */*) printf partial > \"$last\" ;; esac\n"
                                  "i=0\n"
                                  "while [ $i -lt 600 ]; do\n"
                                  "  printf 'frame=%d time=00:00:%02d.00\\r' $i $((i / 20))\n"
                                  "  printf 'Exportation en cours : %d\\n' $((i / 6))\n"
                                  "  i=$((i + 1)); sleep 0.05\n"
                                  "done\n";

// Writes a /bin/sh script and makes it readable, writable and executable by its owner only. It
// returns false when the file cannot be opened or its permissions cannot be set.
bool writeScript(const QString& path, const QByteArray& body) {
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\n" + body);
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A Resources folder of links to the real one, but for the tools given as scripts.
bool resourcesWith(const QString& folder, const QHash<QString, QByteArray>& scripts) {
    // Reads the variable as it stands at the call. startJobWithTools puts the variable back after
    // each start, so the real folder is found here again.
    const QDir real(qEnvironmentVariable("KESTRANE_RESOURCES_DIR"));
    for (const QString& name : real.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // Each entry not replaced by a script becomes a symbolic link to the real one. The first
        // link that fails ends with false, leaving whatever was already made in the folder.
        if (!scripts.contains(name) && !QFile::link(real.filePath(name), QDir(folder).filePath(name)))
            return false;
    }
    // Scripts are written after the links, under their own names, so a script can also supply a
    // tool the real folder lacks.
    for (auto script = scripts.begin(); script != scripts.end(); ++script) {
        if (!writeScript(QDir(folder).filePath(script.key()), script.value()))
            return false;
    }
    return true;
}

// Runs the job with its tools taken from another Resources folder.
std::shared_ptr<JobRecord> startJobWithTools(const QString& resources, const JobSettings& settings,
                                             bool leaveSheetsUp = false) {
    // The tool folder is set only around startJob, which reads it as the job starts. It is put
    // back at once, so later jobs and resourcesWith see the previous value.
    const QByteArray previous = qgetenv("KESTRANE_RESOURCES_DIR");
    qputenv("KESTRANE_RESOURCES_DIR", resources.toUtf8());
    auto record = startJob(settings, leaveSheetsUp);
    qputenv("KESTRANE_RESOURCES_DIR", previous);
    return record;
}

} // namespace

// Runs real and scripted jobs into one output folder and checks their outcome, their texts and
// what they leave on disk. Each test keeps its scripts in a temporary folder of its own that goes
// when the test returns.
class TestJobFailures final : public QObject {
    Q_OBJECT

private:
    // Holds both source movies and the output folder, and is deleted with the test object.
    QTemporaryDir m_folder;
    QString m_short; // 320x240, 2 seconds
    QString m_long;  // 640x480, 20 seconds: a job that lasts long enough to be interrupted
    // Folder of every destination; after each test, cleanup requires that it holds no project
    // folder and that no process mentions it.
    QString m_out;

    // The path of name inside the output folder; a name with a slash, as in noProjectFolder,
    // points into a subfolder.
    QString destination(const QString& name) const { return QDir(m_out).filePath(name); }

private slots:
    // Every job, however it ended, releases itself and its view.
    void cleanupTestCase() { QTRY_COMPARE_WITH_TIMEOUT(liveRecordingViews(), 0, 10000); }

    // Settings are isolated and English is installed before any job starts, because the tests
    // compare English texts.
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        EncodingProcess::setTiming({200, 100, 3000});
        QVERIFY(m_folder.isValid());
        m_out = m_folder.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkdir(m_out));
        MovieFixtures::MovieSpec request;
        request.audioRate = 0;
        // The short movie keeps the spec's default file name, which the texts below quote as
        // movie.mov. The long one reuses the spec, changing only its name, size and length.
        m_short = MovieFixtures::make(m_folder.path(), request);
        request.fileName = QStringLiteral("long.mov");
        request.width = 640;
        request.height = 480;
        request.seconds = 20.0;
        m_long = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_short.isEmpty() && !m_long.isEmpty());
    }

    // Removing SizeMax before each test drops the high floor lowSpace sets, so the other jobs
    // start with no such setting.
    void init() { Defaults::shared().remove(QStringLiteral("SizeMax")); }

    void cleanup() {
        QCOMPARE(projectFolders(m_out), QStringList());
        // The tools can take a moment to go after a job ends, so their absence is waited for,
        // while the project folders must already be gone.
        QTRY_COMPARE(ProcessTable::processesMentioning(m_out), QStringList());
    }

    // Two jobs chose the same free name, or another program wrote it meanwhile: the job that ends finds the
    // name taken and leaves that file alone, rather than replace what nobody agreed to replace.
    void destinationTakenWhileConverting() {
        QTemporaryDir tools;
        // With -re, ffmpeg reads at the movie's own pace, so even the 2-second job runs long
        // enough for the file to appear while it converts.
        QVERIFY(writeScript(tools.filePath("ffmpeg"), "exec /usr/bin/ffmpeg -re \"$@\"\n"));
        const QString movie = destination(QStringLiteral("taken meanwhile.avi"));
        const auto record = startJobWithTools(tools.path(), plainJob(m_short, movie, QStringLiteral("2")));
        bool written = false;
        // At the first reading above zero another writer creates the destination. Every later
        // reading returns at once, because written is then true.
        record->onProgress = [&](double percent) {
            if (percent <= 0.0 || written)
                return;
            QFile other(movie);
            written = other.open(QIODevice::WriteOnly) && other.write("another job's movie") > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        // Cleared before written and movie go out of scope, so no later reading calls into this
        // test's locals.
        record->onProgress = nullptr;
        QVERIFY(written);
        QCOMPARE(record->outcome, JobOutcome::Failed);
        QVERIFY(record->failure);
        // The job fails and says why, instead of replacing a file it did not create.
        QVERIFY2(record->failure->summary.contains(QStringLiteral("appeared while the movie was converted")),
                 qPrintable(record->failure->summary));
        QFile other(movie);
        QVERIFY(other.open(QIODevice::ReadOnly));
        // The other writer's bytes are intact: the job neither replaced nor deleted that file.
        QCOMPARE(other.readAll(), QByteArray("another job's movie"));
        // Removed so that later tests find the output folder without it.
        QVERIFY(other.remove());
    }

    void stopDuringFirstPass() {
        // ffmpeg reading its source at the movie's own pace: a pass that cannot end before the stop, as an
        // unthrottled one on this small movie can before its first progress report is read.
        QTemporaryDir tools;
        QVERIFY(writeScript(tools.filePath("ffmpeg"), "exec /usr/bin/ffmpeg -re \"$@\"\n"));
        const QString movie = destination(QStringLiteral("stopped.avi"));
        // Two passes over the 20-second movie, so there is a second step that the stop must keep
        // from starting.
        JobSettings settings = plainJob(m_long, movie, QStringLiteral("20"));
        settings.insert("nbPass", "2");
        settings.insert("dimensions", "640x480");
        const auto record = startJobWithTools(tools.path(), settings);
        // The project folder exists as soon as the job has started, before any tool reading.
        QCOMPARE(projectFolders(m_out).size(), 1);
        // Stopped from the first reading of the first pass, while its ffmpeg runs.
        bool stopped = false;
        QStringList runningTools;
        // Stops from inside the first progress callback, after noting the step line and the
        // processes mentioning the output folder; stopped keeps later readings from acting again.
        record->onProgress = [&](double percent) {
            if (percent <= 0.0 || stopped)
                return;
            stopped = true;
            QCOMPARE(record->stepLines.last(), QStringLiteral("Step 1 of 2"));
            runningTools = ProcessTable::processesMentioning(m_out);
            record->stop();
        };
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        record->onProgress = nullptr;
        QVERIFY(stopped);
        QVERIFY(!runningTools.isEmpty()); // the shell and ffmpeg, both gone now (see cleanup)
        QCOMPARE(record->outcome, JobOutcome::Stopped);
        QVERIFY(!record->stopQuestion); // a job of a few seconds stops without a question
        QVERIFY(record->stopped);
        // The message names both the partly written destination and the temporary files as
        // deleted.
        QCOMPARE(
            record->message,
            QStringLiteral("The conversion of long.mov was stopped. Nothing was kept: the partly written "
                           "stopped.avi and the temporary files were deleted."));
        // No step line of the second pass was ever recorded.
        QVERIFY(!record->stepLines.contains(QStringLiteral("Step 2 of 2")));
        QVERIFY(record->orderedOut);
        QVERIFY(!QFileInfo::exists(movie));
        record->stop(); // a second press changes nothing
        // Gives the event loop time to deliver a second ending, if any, before endings is counted.
        QTest::qWait(50);
        QCOMPARE(record->endings, 1);
    }

    // Past the threshold the stop button asks; "Continue" lets the job run on, "Stop" stops it, and the
    // job then says that nothing was kept.
    void stopQuestion_data() {
        QTest::addColumn<bool>("continueFirst");
        QTest::newRow("stop") << false;
        QTest::newRow("continue, then stop") << true;
    }
    void stopQuestion() {
        QFETCH(bool, continueFirst);
        EncodingProcess::setAskBeforeStopAfterMs(0); // every job has run "long enough"
        // Puts the threshold back when the test returns, early or not, so later tests stop with
        // the usual threshold.
        auto restore =
            qScopeGuard([] { EncodingProcess::setAskBeforeStopAfterMs(StopQuestion::kAskAfterMs); });

        QTemporaryDir tools;
        // The slow script runs 600 rounds of 0.05 s, about 30 seconds, so within the wait only a
        // stop ends the job.
        QVERIFY(writeScript(tools.filePath("ffmpeg"), kSlowTool));
        const QString movie = destination(QStringLiteral("asked.avi"));
        const auto record = startJobWithTools(tools.path(), plainJob(m_short, movie, QStringLiteral("30")));
        // A reading of the tool: it has been working for a while.
        QTRY_VERIFY_WITH_TIMEOUT(!record->progress.isEmpty() && record->progress.last() > 0, kJobTimeoutMs);

        // With the threshold at zero, the first stop only raises the question, and the job must
        // still be running.
        record->stop();
        QVERIFY(record->stopQuestion);
        QCOMPARE(record->stopQuestion->message, QStringLiteral("Stop the conversion of movie.mov?"));
        QCOMPARE(record->stopQuestion->stopButton, QStringLiteral("Stop"));
        QCOMPARE(record->stopQuestion->continueButton, QStringLiteral("Continue"));
        QVERIFY(!record->ended());
        QCOMPARE(ProcessTable::processesMentioning(m_out).isEmpty(),
                 false); // the tool works on while the question is up
        if (continueFirst) {
            // Answers "Continue" and clears pendingAnswer in the same step, so the same answer
            // cannot be given twice.
            std::exchange(record->pendingAnswer, nullptr)(false);
            const qsizetype readings = record->progress.size();
            // More than two new readings after Continue show that the tool kept working.
            QTRY_VERIFY_WITH_TIMEOUT(record->progress.size() > readings + 2, kJobTimeoutMs);
            QVERIFY(!record->ended());
            // The earlier question is cleared, so the check below sees a new question raised by
            // the second stop.
            record->stopQuestion.reset();
            record->stop(); // asks again
            QVERIFY(record->stopQuestion);
        }
        // Answering "Stop" is what ends the job.
        std::exchange(record->pendingAnswer, nullptr)(true);
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QCOMPARE(record->outcome, JobOutcome::Stopped);
        QVERIFY(record->stopped);
        QCOMPARE(record->stopped->message, QStringLiteral("The conversion of movie.mov was stopped"));
        QCOMPARE(record->stopped->informative,
                 QStringLiteral("Nothing was kept: the partly written asked.avi and the temporary files were "
                                "deleted."));
        // The one-line message equals the stopped summary built from its message and informative.
        QCOMPARE(record->message, record->stopped->summary);
        QVERIFY(!QFileInfo::exists(movie));
    }

    // A job over a file the user agreed to replace leaves that file as it was, unless the whole job succeeds.
    void replacedFileKeptUnlessTheJobSucceeds_data() {
        QTest::addColumn<QByteArray>("tool");
        QTest::addColumn<bool>("stopWhileWriting");
        QTest::addColumn<JobOutcome>("outcome");
        QTest::addColumn<QByteArray>("left");
        // The slow script first writes "partial" to the destination path it is given, and the stop
        // comes while it is writing.
        QTest::newRow("stopped while the movie is written")
            << QByteArray(kSlowTool) << true << JobOutcome::Stopped << QByteArray("older");
        // Writes a part, prints a disk error and exits with status 1.
        QTest::newRow("the tool fails after writing a part")
            << QByteArray("for last; do :; done\nprintf partial > \"$last\"\necho 'No space left on "
                          "device'\nexit 1\n")
            << false << JobOutcome::Failed << QByteArray("older");
        // Only this row's tool ends well, and only this row expects the older bytes to be
        // replaced.
        QTest::newRow("the job succeeds") << QByteArray("for last; do :; done\nprintf newer > \"$last\"\n")
                                          << false << JobOutcome::Completed << QByteArray("newer");
    }

    void replacedFileKeptUnlessTheJobSucceeds() {
        QFETCH(QByteArray, tool);
        QFETCH(bool, stopWhileWriting);
        QFETCH(JobOutcome, outcome);
        QFETCH(QByteArray, left);
        QTemporaryDir tools;
        QVERIFY(writeScript(tools.filePath("ffmpeg"), tool));
        const QString movie = destination(QStringLiteral("replaced.avi"));
        // The destination already holds "older", which stands for the file the user agreed to
        // replace.
        QFile older(movie);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older");
        older.close();
        const auto record = startJobWithTools(tools.path(), plainJob(m_short, movie, QStringLiteral("30")));
        if (stopWhileWriting) {
            // The stop is sent only once writtenResultSize finds written bytes in the output
            // folder.
            QTRY_VERIFY_WITH_TIMEOUT(writtenResultSize(m_out) > 0, kJobTimeoutMs);
            record->stop();
        }
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QCOMPARE(record->outcome, outcome);
        QFile kept(movie);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), left);
        // Removed so that the next row starts again from a fresh older file.
        kept.remove();
    }

    // A stop before anything was written to the destination says so.
    void stopBeforeTheDestination() {
        QTemporaryDir resources;
        // Only the export tool is the slow script; every other tool is a link to the real one.
        QVERIFY(resourcesWith(resources.path(), {{QStringLiteral("Reframer"), kSlowTool}}));
        const QString movie = destination(QStringLiteral("unwritten.avi"));
        QFile older(movie);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older");
        older.close();
        JobSettings settings = plainJob(m_short, movie, QStringLiteral("30"));
        // DV makes this a two-step job with the export first, so a stop during step 1 comes before
        // the destination is written.
        settings.insert("DV", "1");
        const auto record = startJobWithTools(resources.path(), settings);
        QTRY_VERIFY_WITH_TIMEOUT(!record->stepLines.isEmpty() && record->stepLines.last() == "Step 1 of 2",
                                 kJobTimeoutMs);
        record->stop();
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QVERIFY(!record->stopQuestion);
        // Unlike the partly written case, the message says the destination is unchanged.
        QCOMPARE(record->message,
                 QStringLiteral(
                     "The conversion of movie.mov was stopped. Nothing was kept: unwritten.avi is as it "
                     "was before the conversion, and the temporary files were deleted."));
        QFile kept(movie);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("older"));
        kept.remove();
    }

    // The command line's interrupt never asks, however long the job has run, and says the same.
    void consoleStopsAtOnce() {
        // Threshold zero, as in stopQuestion, yet the console's stop must not ask.
        EncodingProcess::setAskBeforeStopAfterMs(0);
        auto restore =
            qScopeGuard([] { EncodingProcess::setAskBeforeStopAfterMs(StopQuestion::kAskAfterMs); });

        QTemporaryDir tools;
        QVERIFY(writeScript(tools.filePath("ffmpeg"), kSlowTool));
        const QString movie = destination(QStringLiteral("console.avi"));
        std::FILE* stream = std::tmpfile();
        QVERIFY(stream);
        // Closed when the test returns, however it ends; the console view writes into it until the
        // outcome arrives.
        auto closeStream = qScopeGuard([stream] { std::fclose(stream); });
        std::optional<JobOutcome> outcome;
        auto view = std::make_unique<ConsoleView>(
            [&outcome](JobOutcome ended, const QString&) { outcome = ended; }, stream);
        // Kept before the view moves into the job, so the test can ask for the stop later.
        ConsoleView* console = view.get();
        const QByteArray previous = qgetenv("KESTRANE_RESOURCES_DIR");
        // The tool folder holds only while startEncoding runs, as in startJobWithTools.
        qputenv("KESTRANE_RESOURCES_DIR", tools.path().toUtf8());
        auto* job = new EncodingProcess(std::move(view));
        job->startEncoding(plainJob(m_short, movie, QStringLiteral("30")));
        qputenv("KESTRANE_RESOURCES_DIR", previous);
        QTRY_VERIFY_WITH_TIMEOUT(writtenResultSize(m_out) > 0, kJobTimeoutMs);
        console->requestStop();
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), kJobTimeoutMs);
        QCOMPARE(*outcome, JobOutcome::Stopped);
        // Rewinds the temporary stream and reads everything the console printed, 4096 bytes at a
        // time, until fread returns zero.
        std::rewind(stream);
        QByteArray printed;
        char buffer[4096];
        while (const size_t read = std::fread(buffer, 1, sizeof buffer, stream))
            printed.append(buffer, qsizetype(read));
        // The console's line says the same as the window's message and ends with a newline.
        QVERIFY2(
            printed.contains("The conversion of movie.mov was stopped. Nothing was kept: the partly written "
                             "console.avi and the temporary files were deleted.\n"),
            printed.constData());
        QVERIFY(!QFileInfo::exists(movie));
    }

    void failingTool() {
        QTemporaryDir tools;
        // A tool that prints, writes a bit of its output file, and fails.
        QVERIFY(writeScript(tools.filePath("ffmpeg"),
                            "echo 'Input #0, mov,mp4'\n"
                            "echo 'frame=   10 time=00:00:00.40 bitrate=N/A'\n"
                            "for last; do :; done\n"
                            "printf partial > \"$last\"\n"
                            "echo 'Error while opening encoder for output stream #0:0'\n"
                            "exit 3\n"));
        const QString movie = destination(QStringLiteral("failed.avi"));
        JobSettings settings = plainJob(m_short, movie, QStringLiteral("2"));
        // Two passes, so the failure reads "Step 1 of 2" and step 2 must never begin.
        settings.insert("nbPass", "2");
        const auto record = startJobWithTools(tools.path(), settings);
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QCOMPARE(record->outcome, JobOutcome::Failed);
        QVERIFY(record->failure);
        QCOMPARE(record->failure->message, QStringLiteral("The conversion of movie.mov failed"));
        const QString& details = record->failure->informative;
        // The details open with the step and the exit status, then quote the tool's lines, the
        // error and the earlier ones alike.
        QVERIFY2(details.startsWith(
                     QStringLiteral("Step 1 of 2 (video encoding): ffmpeg stopped with exit status 3.")),
                 qPrintable(details));
        QVERIFY2(details.contains(QStringLiteral("Error while opening encoder for output stream #0:0")),
                 qPrintable(details));
        QVERIFY(details.contains(QStringLiteral("Input #0, mov,mp4")));
        // The failure beeps exactly once.
        QCOMPARE(record->beeps, 1);
        QVERIFY(!record->stepLines.contains(QStringLiteral("Step 2 of 2")));
        QVERIFY(!QFileInfo::exists(movie)); // the partial destination went with the project folder
    }

    // Real tools that fail on what they are given: the failure names the tool and quotes what it printed.
    void realToolFailures_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("printed");
        QTest::newRow("ffmpeg, a movie whose media is zeroed") << "zeroed"
                                                               << "ffmpeg"
                                                               << "Step 1 of 1 (video encoding)"
                                                               << "Conversion failed!";
        QTest::newRow("framepump, not a movie") << "framepump"
                                                << "framepump"
                                                << "Step 1 of 1 (video encoding)"
                                                << "framepump: cannot read";
        QTest::newRow("Reframer, not a movie") << "export"
                                               << "Reframer"
                                               << "Step 1 of 2 (export to an intermediate movie)"
                                               << "Reframer: cannot read";
        QTest::newRow("ffmpeg, an unreadable intermediate movie")
            << "intermediate"
            << "ffmpeg"
            << "Step 2 of 2 (video encoding)"
            << "sample.mov: Invalid data found when processing input";
        QTest::newRow("faac, a damaged sound file") << "sound"
                                                    << "faac"
                                                    << "Step 2 of 4 (audio encoding)"
                                                    << "faac: ";
        QTest::newRow("mp4creator, a damaged H.264 stream") << "h264"
                                                            << "mp4creator"
                                                            << "Step 2 of 2 (joining audio and video)"
                                                            << "mp4creator: ";
    }

    void realToolFailures() {
        QFETCH(QString, situation);
        QFETCH(QString, tool);
        QFETCH(QString, step);
        QFETCH(QString, printed);
        QTemporaryDir folder;
        const QString garbage = folder.filePath(QStringLiteral("garbage.mov"));
        QFile file(garbage);
        // 20000 copies of a single byte, a file that no tool reads as a movie.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(20000, '\x5a')) > 0);
        file.close();
        const QString movie = destination(QStringLiteral("real failure.avi"));
        JobSettings settings = plainJob(m_short, movie, QStringLiteral("2"));
        // Tools that write something that is no movie or sound, and say all went well.
        // Text, not random bytes: random bytes now and then probe as a stream of some codec and fail
        // otherwise.
        const QByteArray garbageText = "yes 'this is no movie' | head -c 20000";
        // Writes 20000 bytes of the text to the script's last argument, as its output path, and
        // exits with status 0.
        const QByteArray writesGarbage = "for last; do :; done\n" + garbageText + " > \"$last\"\n";
        // Writes to the fourth argument instead, which is where the export tool gets its output
        // path (see failureAfterTheExport).
        const QByteArray writesGarbageAfterO = garbageText + " > \"$4\"\n";
        QHash<QString, QByteArray> fakes;
        // A real ffmpeg fails on a copy of the short movie whose media is zeroed.
        if (situation == QLatin1String("zeroed")) {
            const QString zeroed = folder.filePath(QStringLiteral("zeroed.mov"));
            QVERIFY(DamagedMovie::withMediaZeroed(m_short, zeroed));
            settings.insert("source", zeroed);
        } else if (situation == QLatin1String("framepump")) {
            settings.insert("source", garbage);
            settings.insert("framepump", "1");
            settings.insert("srcdim", "-w 320 -h 240");
        } else if (situation == QLatin1String("export")) {
            settings.insert("source", garbage);
            settings.insert("DV", "1");
        } else if (situation == QLatin1String("intermediate")) {
            settings.insert("DV", "1");
            fakes.insert("Reframer", writesGarbageAfterO);
        } else if (situation == QLatin1String("sound")) {
            settings.insert("destination", destination(QStringLiteral("real failure.mp4")));
            settings.insert("extension", "mp4");
            settings.insert("videoCodec", "h264");
            settings.insert("codecAudio", "aac");
            settings.insert("debitAudio", "128");
            settings.insert("canaux", "2");
            fakes.insert("Reframer", writesGarbageAfterO);
        } else if (situation == QLatin1String("h264")) {
            settings.insert("destination", destination(QStringLiteral("real failure.mp4")));
            settings.insert("extension", "mp4");
            settings.insert("videoCodec", "h264");
            fakes.insert("ffmpeg", writesGarbage);
        }
        QTemporaryDir resources;
        QVERIFY(resourcesWith(resources.path(), fakes));
        const auto record = startJobWithTools(resources.path(), settings);
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QCOMPARE(record->outcome, JobOutcome::Failed);
        QVERIFY(record->failure);
        const QString& details = record->failure->informative;
        // The details begin "<step>: <tool> stopped with exit status ", whatever the status
        // number.
        QVERIFY2(details.startsWith(step + QStringLiteral(": ") + tool +
                                    QStringLiteral(" stopped with exit status ")),
                 qPrintable(details));
        QVERIFY2(details.contains(QStringLiteral("The last lines it printed:\n")), qPrintable(details));
        // Split on blank lines, what the tool printed appears after the first one.
        QVERIFY2(details.section(QStringLiteral("\n\n"), 1).contains(printed), qPrintable(details));
        // The end of the job says it too, on one line.
        QVERIFY2(record->message.contains(tool + QStringLiteral(" stopped with exit status ")) &&
                     !record->message.contains(QLatin1Char('\n')),
                 qPrintable(record->message));
        // The destination is read back from the settings, because two rows change it to an .mp4.
        QVERIFY(!QFileInfo::exists(settings.value("destination")));
    }

    void failureAfterTheExport() {
        // The intermediate movie replaces the source; the alert still names the movie the user chose.
        QTemporaryDir tools;
        // The export copies its second argument to its fourth. ffmpeg then echoes its third, the
        // file it was given, and exits 1.
        QVERIFY(writeScript(tools.filePath("Reframer"), "cp \"$2\" \"$4\"\n"));
        QVERIFY(writeScript(tools.filePath("ffmpeg"), "echo \"reading $3\"\nexit 1\n"));
        JobSettings settings = plainJob(m_short, destination("exported.avi"), "2");
        settings.insert("DV", "1");
        const auto record = startJobWithTools(tools.path(), settings);
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QCOMPARE(record->outcome, JobOutcome::Failed);
        QCOMPARE(record->failure->message, QStringLiteral("The conversion of movie.mov failed"));
        QVERIFY(record->failure->informative.startsWith(QStringLiteral("Step 2 of 2 (video encoding)")));
        // The informative names the intermediate file ffmpeg read, while the message still names
        // the movie the user chose.
        QVERIFY(record->failure->informative.contains(QStringLiteral("/sample.mov")));
    }

    // The first program of a pipe dies midway: ffmpeg still ends well, on a truncated stream, yet the step
    // must fail and say why.
    void failingHeadOfAPipe_data() {
        QTest::addColumn<QByteArray>("ending"); // of the framepump script, after five pictures
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        // Prints the script's eleventh argument, the source path, to standard error, then exits 1.
        const QByteArray fails = "echo \"framepump: cannot decode picture 6 of ${11}\" >&2\nexit 1\n";
        QTest::addColumn<QString>("named");
        // Only the failing program is named, with its own exit status.
        QTest::newRow("fails") << fails << 1 << "framepump: cannot decode picture 6 of " + m_short
                               << "framepump";
        // Killed by SIGKILL, the pipe ends with status 137, that is 128 + 9, and the whole pipe is
        // named. An empty reason is contained in any details.
        QTest::newRow("killed") << QByteArray("kill -KILL $$\n") << 137 << QString() << "framepump | ffmpeg";
    }

    void failingHeadOfAPipe() {
        QFETCH(QByteArray, ending);
        QFETCH(int, status);
        QFETCH(QString, reason);
        QFETCH(QString, named);
        QTemporaryDir tools;
        // The real ffmpeg reads the pictures, through a link in the tool folder.
        QVERIFY(QFile::link(QStringLiteral("/usr/bin/ffmpeg"), tools.filePath("ffmpeg")));
        // A YUV4MPEG2 header for 320x240, then five frames of 115200 zero bytes, the 320 × 240 ×
        // 1.5 bytes of a 4:2:0 picture.
        const QByteArray fivePictures =
            "printf 'YUV4MPEG2 W320 H240 F25:1 Ip A1:1 C420jpeg\\n'\n"
            "for picture in 1 2 3 4 5; do printf 'FRAME\\n'; head -c 115200 /dev/zero; done\n";
        QVERIFY(writeScript(tools.filePath("framepump"), fivePictures + ending));
        const QString movie = destination(QStringLiteral("piped.avi"));
        JobSettings settings = plainJob(m_short, movie, QStringLiteral("2"));
        settings.insert("framepump", "1");
        settings.insert("srcdim", "-w 320 -h 240");
        settings.insert("nbPass", "2");
        const auto record = startJobWithTools(tools.path(), settings);
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QCOMPARE(record->outcome, JobOutcome::Failed);
        const QString& details = record->failure->informative;
        QVERIFY2(
            details.startsWith(QStringLiteral("Step 1 of 2 (video encoding): %1 stopped with exit status %2.")
                                   .arg(named)
                                   .arg(status)),
            qPrintable(details));
        QVERIFY2(details.contains(reason), qPrintable(details));
        QVERIFY2(details.contains(QStringLiteral("frame=")), qPrintable(details)); // ffmpeg's last lines too
        QVERIFY(!record->stepLines.contains(QStringLiteral("Step 2 of 2")));
        QVERIFY(!QFileInfo::exists(movie));
    }

    void crashingTool() {
        QTemporaryDir tools;
        // Prints one line, then kills itself with SIGKILL, which the job reports as status 137.
        QVERIFY(writeScript(tools.filePath("ffmpeg"), "echo 'about to die'\nkill -KILL $$\n"));
        const auto record =
            startJobWithTools(tools.path(), plainJob(m_short, destination("crashed.avi"), "2"));
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QCOMPARE(record->outcome, JobOutcome::Failed);
        QVERIFY(record->failure->informative.contains(QStringLiteral("exit status 137")));
        QVERIFY(record->failure->informative.contains(QStringLiteral("about to die")));
    }

    void missingTool_data() {
        QTest::addColumn<bool>("framepump");
        QTest::addColumn<QString>("tool");
        QTest::newRow("ffmpeg") << false << "ffmpeg";
        QTest::newRow("framepump") << true << "framepump";
    }

    void missingTool() {
        QFETCH(bool, framepump);
        QFETCH(QString, tool);
        QTemporaryDir tools;
        // For the second row ffmpeg is linked, so only the pipe's first program is missing; for
        // the first row the folder is empty.
        if (framepump)
            QVERIFY(QFile::link(QStringLiteral("/usr/bin/ffmpeg"), tools.filePath("ffmpeg")));
        JobSettings settings = plainJob(m_short, destination("missing.avi"), "2");
        if (framepump) {
            settings.insert("framepump", "1");
            settings.insert("srcdim", "-w 320 -h 240");
        }
        const auto record = startJobWithTools(tools.path(), settings);
        // Five seconds are enough, since a missing tool fails the job before any tool runs.
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), 5000);
        QCOMPARE(record->outcome, JobOutcome::Failed);
        // The text quotes the tool's name and the folder that lacks it.
        QCOMPARE(record->failure->informative,
                 QStringLiteral(
                     "Step 1 of 1 (video encoding): the tool “%1” is missing from the Resources folder %2.")
                     .arg(tool, tools.path()));
    }

    void lowSpace() {
        // A floor above any free space: the first check stops the job.
        Defaults::shared().setValue(QStringLiteral("SizeMax"), 2000000000);
        const QString movie = destination(QStringLiteral("nospace.avi"));
        JobSettings settings = plainJob(m_long, movie, QStringLiteral("20"));
        settings.insert("dimensions", "640x480");
        // With leaveSheetsUp, the low-space sheet stays up until pendingDismissal is called.
        const auto record = startJob(settings, true);
        QTRY_VERIFY_WITH_TIMEOUT(record->lowSpace.has_value(), 10000);
        // The floor is reported as the SizeMax value, unchanged.
        QCOMPARE(record->lowSpace->floorMiB, 2000000000.0);
        QCOMPARE(record->lowSpace->volume, FreeSpace::volumeOfPath(m_out));
        // Compared with the installed text of key EncodingProcess17 rather than a literal.
        QCOMPARE(record->lowSpace->message, Strings::text("EncodingProcess17"));
        QVERIFY(record->lowSpace->informative.contains(record->lowSpace->volume));
        QCOMPARE(record->beeps, 1);
        // While the sheet is up the window stays; the stopped tool's files go at once.
        QTRY_COMPARE_WITH_TIMEOUT(projectFolders(m_out), QStringList(), 10000);
        QVERIFY(!QFileInfo::exists(movie));
        // A short wait shows that the job does not end while the sheet is up.
        QTest::qWait(100);
        QVERIFY(!record->ended() && !record->orderedOut);

        // Dismissing the sheet ends the job at once, with no further run of the event loop.
        record->pendingDismissal();
        QVERIFY(record->ended());
        QCOMPARE(record->outcome, JobOutcome::LowSpace);
        QVERIFY(record->orderedOut);
    }

    void failureSheetLeftUp() {
        QTemporaryDir tools;
        // Exits 1 at once, printing nothing, so the informative has no quoted lines.
        QVERIFY(writeScript(tools.filePath("ffmpeg"), "exit 1\n"));
        const auto record =
            startJobWithTools(tools.path(), plainJob(m_short, destination("sheet.avi"), "2"), true);
        QTRY_VERIFY_WITH_TIMEOUT(record->failure.has_value(), kJobTimeoutMs);
        QCOMPARE(projectFolders(m_out), QStringList()); // cleaned before the user answers
        QVERIFY(!record->ended());
        QCOMPARE(record->failure->informative,
                 QStringLiteral("Step 1 of 1 (video encoding): ffmpeg stopped with exit status 1."));
        // Only the dismissal ends the job.
        record->pendingDismissal();
        QVERIFY(record->ended());
        QCOMPARE(record->outcome, JobOutcome::Failed);
    }

    void noProjectFolder() {
        // The destination's folder does not exist, so the project folder cannot be made inside it.
        const auto record = startJob(plainJob(m_short, destination("missing-folder/movie.avi"), "2"));
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), 5000);
        QCOMPARE(record->outcome, JobOutcome::Failed);
        QVERIFY(record->shown);
        // The informative names the path of the project folder inside the missing folder.
        QVERIFY2(record->failure->informative.contains(destination("missing-folder/KestrTMP")),
                 qPrintable(record->failure->informative));
    }

    void oddPaths_data() {
        QTest::addColumn<QString>("folderName");
        // Quotes, substitutions and backquotes: if a shell read the path, it would create a file
        // named canary.
        QTest::newRow("quotes, dollar, backquotes") << "it's \"odd\" $HOME `touch canary` $(touch canary)";
        QTest::newRow("separators and percent") << "a & b | c ; d %1 %2 \\ e";
        QTest::newRow("non-ASCII") << "Été à Paris – 東京";
    }

    void oddPaths() {
        QFETCH(QString, folderName);
        const QString folder = QDir(m_out).filePath(folderName);
        QVERIFY(QDir().mkpath(folder));
        const QString source = QDir(folder).filePath(QStringLiteral("$source `x`.mov"));
        QVERIFY(QFile::copy(m_short, source));
        const QString movie = QDir(folder).filePath(QStringLiteral("\"out\" $(touch canary).avi"));
        JobSettings settings = plainJob(source, movie, QStringLiteral("2"));
        settings.insert("nbPass", "2");
        const auto record = startJob(settings);
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QVERIFY2(record->outcome == JobOutcome::Completed, qPrintable(record->message));
        // The two-pass job on these paths made a real mpeg4 movie.
        QCOMPARE(probeMovie(movie).videoCodec(), QStringLiteral("mpeg4"));
        QCOMPARE(projectFolders(folder), QStringList());
        // No canary exists in the working folder or in the movie's folder, so no part of either
        // path was run by a shell.
        QVERIFY(!QFileInfo::exists(QDir::current().filePath("canary")));
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath("canary")));
        // Removed so the next row and cleanup see an output folder without it.
        QDir(folder).removeRecursively();
    }

    void twoJobsInOneSecond() {
        JobSettings first = plainJob(m_short, destination("first.avi"), "2");
        first.insert("nbPass", "2"); // the pass log in the project folder must stay each job's own
        JobSettings second = first;
        second.insert("destination", destination("second.avi"));
        // The second job uses xvid, so each output's tag shows which settings made it.
        second.insert("videoCodec", "xvid");
        const auto one = startJob(first);
        const auto two = startJob(second);
        // Two jobs started back to back each got a project folder of their own.
        QCOMPARE(projectFolders(m_out).size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(one->ended() && two->ended(), kJobTimeoutMs);
        QVERIFY2(one->outcome == JobOutcome::Completed, qPrintable(one->message));
        QVERIFY2(two->outcome == JobOutcome::Completed, qPrintable(two->message));
        // DX50 and XVID show that each job wrote its own movie with its own codec.
        QCOMPARE(probeMovie(destination("first.avi")).videoTag(), QStringLiteral("DX50"));
        QCOMPARE(probeMovie(destination("second.avi")).videoTag(), QStringLiteral("XVID"));
    }
};

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestJobFailures)
#include "tst_jobfailures.moc"
