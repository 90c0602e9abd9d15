// The job window as a view of a real job: what it shows, its stop button, the low-space sheet and the
// failure alert, and how it says the job ended.
#include "DamagedMovie.h"
#include "FakeTools.h"
#include "MovieFixtures.h"
#include "RecordingView.h"
#include "TestSettings.h"
#include "pipeline/EncodeWin.h"
#include "platform/Alerts.h"
#include "platform/Defaults.h"
#include "platform/Strings.h"
#include "ui_EncodeWin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Upper bound, in milliseconds (one minute), on each wait for a job to reach a state; the QTRY
// macros keep the event loop running while they poll.
constexpr int kJobTimeoutMs = 60000;

// Scans every top-level widget and keeps the last visible EncodeWin it meets in that list. Tests
// call it right after launchEncodingJob to get the window just opened; it returns null when no job
// window is visible.
EncodeWin* newestJobWindow() {
    EncodeWin* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // qobject_cast yields null for any other widget type, and hidden job windows are skipped
        // as well.
        if (auto* window = qobject_cast<EncodeWin*>(widget); window && window->isVisible())
            found = window;
    }
    return found;
}

// Whether the window says how its job ended: its working parts gone, Close there.
bool showsEnd(EncodeWin& window) {
    return window.isVisible() && window.form().closeBTN->isVisible() && !window.form().stopBTN->isVisible();
}

// Writes a shell script: the shebang line is prepended to the body. Returns false if the file
// cannot be opened or its permissions cannot be set, and the result is the outcome of
// setPermissions.
bool writeScript(const QString& path, const QByteArray& body) {
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\n" + body);
    script.close();
    // Only the owner may read, write and run the script; without the execute bit the job could not
    // start it as its tool.
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// Each test launches a real encoding job through launchEncodingJob, finds the window it opened,
// and then watches or drives that window. Jobs run either the real ffmpeg or fake ffmpeg scripts.
class TestEncodeWin final : public QObject {
    Q_OBJECT

private:
    // Lives for the whole test case and holds the two source movies plus the shared "out" folder
    // that each job writes into.
    QTemporaryDir m_folder;
    // Path of the three-second source movie made in initTestCase, whose name the window titles and
    // alerts repeat.
    QString m_short;
    // Path of the twenty-second 640x480 source movie, used where a longer job is needed.
    QString m_long;

    // Every job writes into out/, the folder that cleanup checks for leftover project folders.
    QString destination(const QString& name) const {
        return m_folder.filePath(QStringLiteral("out/") + name);
    }
    // cleanup expects this list to be empty after each test, whether that test's job succeeded,
    // stopped or failed.
    QStringList leftovers() const { return projectFolders(m_folder.filePath(QStringLiteral("out"))); }

    // Starts a 30-second job on the short movie with the tools of `tools` (fake ones), writing `movie`, and
    // returns its window.
    QPointer<EncodeWin> startWithTools(const QString& tools, const QString& movie) const {
        // The tool folder is overridden only around the launch. The job starts with the fake
        // tools, and the variable gets its earlier value back for later launches.
        const QByteArray previous = qgetenv("KESTRANE_RESOURCES_DIR");
        qputenv("KESTRANE_RESOURCES_DIR", tools.toUtf8());
        launchEncodingJob(plainJob(m_short, movie, QStringLiteral("30")));
        qputenv("KESTRANE_RESOURCES_DIR", previous);
        // Looked up immediately, while the new job's window is the newest visible one.
        return newestJobWindow();
    }

private slots:
    // Settings are isolated and English strings are installed before any job runs, so the literal
    // English texts compared below match what is shown.
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        EncodingProcess::setTiming({200, 100, 3000});
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("out")));
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("Holiday-in-the-mountains.mov");
        request.audioRate = 0;
        request.seconds = 3.0;
        m_short = MovieFixtures::make(m_folder.path(), request);
        // The same request is reused for long.mov, so fields not set again, such as audioRate 0,
        // carry over from the short movie.
        request.fileName = QStringLiteral("long.mov");
        request.width = 640;
        request.height = 480;
        request.seconds = 20.0;
        m_long = MovieFixtures::make(m_folder.path(), request);
        // make returns an empty path on failure, so this check stops the whole case before any
        // test uses a missing source.
        QVERIFY(!m_short.isEmpty() && !m_long.isEmpty());
    }

    // Clears the two preferences some tests store. It also drops any alert responder a previous
    // test installed, because those lambdas capture that test's local lists by reference.
    void init() {
        Defaults::shared().remove(QStringLiteral("SizeMax"));
        Defaults::shared().remove(QStringLiteral("animated"));
        Alerts::setTestResponder({});
    }

    // Every job, whatever its end, must remove the project folder it made beside its destination.
    void cleanup() { QCOMPARE(leftovers(), QStringList()); }

    void followsTheJob_data() {
        QTest::addColumn<bool>("still"); // the "animated" preference: the bar that never animates
        QTest::newRow("animated bar") << false;
        QTest::newRow("still bar") << true;
    }

    // Follows a short real job from its first view to its end, checking the text, the progress bar
    // and the button states.
    void followsTheJob() {
        QFETCH(bool, still);
        // Per the column's comment, storing "animated" as true is what selects the still bar.
        if (still)
            Defaults::shared().setBool(QStringLiteral("animated"), true);
        launchEncodingJob(plainJob(m_short, destination(QStringLiteral("shown.avi")), QStringLiteral("3")));
        QPointer<EncodeWin> window = newestJobWindow();
        QVERIFY(window);
        Ui::EncodeWin& form = window->form();
        QCOMPARE(window->windowTitle(), QStringLiteral("Holiday-in-the-mountains.mov"));
        // Expects the long name cut in the middle: its first seven characters, three dots, then
        // its last seven ("ins.mov").
        QCOMPARE(form.titleEncoding->text(), QStringLiteral("Converting Holiday...ins.mov"));
        QCOMPARE(form.etapeField->text(), QStringLiteral("Step 1 of 1"));
        QCOMPARE(form.statusField->text(), Strings::text("EncodingProcess4"));
        QCOMPARE(form.stopBTN->text(), Strings::text("EncodingProcess20"));
        QProgressBar* active = still ? form.progressBarStat : form.progressBar;
        QProgressBar* other = still ? form.progressBar : form.progressBarStat;
        QVERIFY(active->isVisible() && !other->isVisible());

        // The bar is hidden once the job ends, so its largest value is recorded on each poll. The
        // comma expression updates highest and then yields showsEnd as the condition.
        int highest = 0;
        QTRY_VERIFY_WITH_TIMEOUT((highest = qMax(highest, active->value()), showsEnd(*window)),
                                 kJobTimeoutMs);
        // The bar must have come near its end; with a maximum of 100, for instance, 100 * 2 / 3
        // truncates to 66.
        QVERIFY(highest >= active->maximum() * 2 / 3);
        QVERIFY(QFileInfo::exists(destination(QStringLiteral("shown.avi"))));
        // Done: the window stays, past the release of its job, until its user closes it.
        QCOMPARE(form.titleEncoding->text(), QStringLiteral("Done: shown.avi"));
        QVERIFY(form.openBTN->isVisible() && form.revealBTN->isVisible());
        QVERIFY(!active->isVisible() && !other->isVisible());
        // Once the attribute is set, close() deletes the window, which the QPointer then reports
        // as null.
        QTRY_VERIFY_WITH_TIMEOUT(window->testAttribute(Qt::WA_DeleteOnClose), 2000); // its job has let it go
        QVERIFY(window->isVisible());
        window->close();
        QTRY_VERIFY(window.isNull());
        // The finished movie outlives the window that showed its job.
        QVERIFY(QFileInfo::exists(destination(QStringLiteral("shown.avi"))));
    }

    // A real encode of an eight-second movie, read by ffmpeg at the movie's own pace so that it lasts long
    // enough on any machine: the window tells the speed against real time and in frames a second, the time
    // worked and, past the first seconds, the time left.
    void realEncodeTellsTheTime() {
        // A folder of its own for this source, deleted when the test returns. The output still
        // goes to out/, where cleanup looks.
        QTemporaryDir folder;
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("eight seconds.mov");
        request.seconds = 8.0;
        request.audioRate = 0;
        const QString source = MovieFixtures::make(folder.path(), request);
        QVERIFY(!source.isEmpty());
        // The fake ffmpeg passes every argument on to the system ffmpeg with -re, which reads
        // input at its native frame rate, so the eight-second movie takes about eight seconds to
        // encode.
        const QString paced = FakeTools::resourcesWithFfmpeg(folder.filePath(QStringLiteral("paced")),
                                                             "exec /usr/bin/ffmpeg -re \"$@\"\n");
        QVERIFY(!paced.isEmpty());
        const QString movie = destination(QStringLiteral("timed.avi"));
        QPointer<EncodeWin> window;
        {
            // The override is scoped by these braces to the launch alone.
            FakeTools::ResourcesOverride pace(paced);
            launchEncodingJob(plainJob(source, movie, QStringLiteral("8")));
            window = newestJobWindow();
        }
        QVERIFY(window);
        // Yields an empty text once the window is deleted, so later polls never dereference a null
        // pointer.
        const auto timing = [&window] { return window ? window->form().timingField->text() : QString(); };
        QTRY_VERIFY_WITH_TIMEOUT(timing().contains(QStringLiteral(" left")), kJobTimeoutMs);
        const QString shown = timing();
        // Every part is checked against the same snapshot, so all of them were shown at once.
        for (const char* part : {"% of the job", "\u00D7 real time", "frames a second", "worked"})
            QVERIFY2(shown.contains(QString::fromUtf8(part)), qPrintable(shown));
        QTRY_VERIFY_WITH_TIMEOUT(showsEnd(*window), kJobTimeoutMs);
        // A non-empty file at the destination shows that the paced encode really wrote the movie.
        QVERIFY(QFileInfo(movie).size() > 0);
        window->close();
        QTRY_VERIFY(window.isNull());
    }

    // The stop button: a job of seconds stops at once; past the threshold (set to nothing here) it asks, and
    // "Continue" lets it run on. Either way the window then says that nothing was kept, and closes once that
    // has been read.
    void stopButton_data() {
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QList<int>>("answers"); // 1: Stop, 0: Continue, then the notice's OK
        QTest::newRow("a short job stops at once") << false << QList<int>{1};
        QTest::newRow("a long job asks: stop") << true << QList<int>{1, 1};
        QTest::newRow("a long job asks: continue, then stop") << true << QList<int>{0, 1, 1};
    }
    // Drives the stop button through the scripted answers of its row and checks the question, the
    // closing notice and that nothing is left.
    void stopButton() {
        QFETCH(bool, asks);
        QFETCH(QList<int>, answers);
        // True only for the row that answers Continue to the first question.
        const bool continuesFirst = asks && answers.first() == 0;
        // A threshold of zero makes every stop ask first; the other rows keep the normal
        // threshold.
        EncodingProcess::setAskBeforeStopAfterMs(asks ? 0 : StopQuestion::kAskAfterMs);
        // The guard restores the threshold even when a failed check returns early, so later tests
        // are not left asking.
        auto restore =
            qScopeGuard([] { EncodingProcess::setAskBeforeStopAfterMs(StopQuestion::kAskAfterMs); });
        QList<AlertSpec> shown;
        // Records each alert and answers from the row's list. Once the list is empty it answers 1,
        // so an extra alert does not block the test.
        Alerts::setTestResponder([&shown, &answers](const AlertSpec& request) {
            shown << request;
            return answers.isEmpty() ? 1 : answers.takeFirst();
        });

        // A tool that works slowly and steadily until it is stopped.
        QTemporaryDir tools;
        QVERIFY(writeScript(tools.filePath("ffmpeg"), FakeTools::kSlowSteadyFfmpeg));
        const QString movie = destination(QStringLiteral("stopped.avi"));
        QPointer<EncodeWin> window = startWithTools(tools.path(), movie);
        QVERIFY(window);
        // Closing the window does not hide a running job.
        window->close();
        QVERIFY(window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(window->form().progressBar->value() > 0, kJobTimeoutMs);
        // The window names where the movie goes and tells the whole job's progress and pace.
        QCOMPARE(window->form().destinationField->text(), QStringLiteral("Into ") + movie);
        QTRY_VERIFY_WITH_TIMEOUT(window->form().timingField->text().contains(QStringLiteral("real time")),
                                 kJobTimeoutMs);
        QVERIFY2(window->form().timingField->text().contains(QStringLiteral("% of the job")),
                 qPrintable(window->form().timingField->text()));
        // Waits until the job has written part of its result, so that the stop below has real
        // partial work to delete.
        QTRY_VERIFY_WITH_TIMEOUT(writtenResultSize(m_folder.filePath(QStringLiteral("out"))) > 0,
                                 kJobTimeoutMs);
        QVERIFY(!QFileInfo::exists(movie)); // named so only once the job has succeeded
        QTest::mouseClick(window->form().stopBTN, Qt::LeftButton);
        // The question is already recorded right after the click, so it is asked while the click
        // is handled.
        if (asks) {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().message,
                     QStringLiteral("Stop the conversion of Holiday-in-the-mountains.mov?"));
            QCOMPARE(shown.first().defaultButton, QStringLiteral("Stop"));
            QCOMPARE(shown.first().alternateButton, QStringLiteral("Continue"));
        }
        if (continuesFirst) {
            // Continued: the job runs on and its bar still grows.
            const int value = window->form().progressBar->value();
            QTRY_VERIFY_WITH_TIMEOUT(window->form().progressBar->value() > value, kJobTimeoutMs);
            QVERIFY(window->isVisible());
            QTest::mouseClick(window->form().stopBTN, Qt::LeftButton);
        }
        // The QPointer may already be null here if the window was deleted rather than hidden.
        QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), 10000);
        // Every scripted answer was taken, so exactly as many alerts were shown as the row
        // expected.
        QVERIFY(answers.isEmpty());
        // The last alert recorded is the notice shown after the stop.
        const AlertSpec& notice = shown.last();
        QCOMPARE(notice.message,
                 QStringLiteral("The conversion of Holiday-in-the-mountains.mov was stopped"));
        QCOMPARE(notice.informative,
                 QStringLiteral("Nothing was kept: the partly written stopped.avi and the "
                                "temporary files were deleted."));
        QVERIFY(!notice.critical);
        QVERIFY(!QFileInfo::exists(movie));
    }

    // The real sheets: the question and the notice are window-modal message boxes of the job window.
    void stopSheets() {
        // With no test responder since init, both the question and the notice appear as real
        // message boxes.
        EncodingProcess::setAskBeforeStopAfterMs(0);
        auto restore =
            qScopeGuard([] { EncodingProcess::setAskBeforeStopAfterMs(StopQuestion::kAskAfterMs); });
        QTemporaryDir tools;
        QVERIFY(writeScript(tools.filePath("ffmpeg"), FakeTools::kSlowSteadyFfmpeg));
        const QString movie = destination(QStringLiteral("sheets.avi"));
        QPointer<EncodeWin> window = startWithTools(tools.path(), movie);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->form().progressBar->value() > 0, kJobTimeoutMs);

        // Returns the last QMessageBox child of the window if it is visible, and null otherwise.
        // The same lambda finds the question first and the notice later.
        const auto sheet = [&window]() -> QMessageBox* {
            const auto boxes = window->findChildren<QMessageBox*>();
            return boxes.isEmpty() || !boxes.last()->isVisible() ? nullptr : boxes.last();
        };
        QTest::mouseClick(window->form().stopBTN, Qt::LeftButton);
        QTRY_VERIFY(sheet());
        QCOMPARE(sheet()->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet()->text(), QStringLiteral("Stop the conversion of Holiday-in-the-mountains.mov?"));
        QAbstractButton* stop = sheet()->defaultButton();
        QVERIFY(stop);
        QCOMPARE(stop->text(), QStringLiteral("Stop"));
        stop->click();
        // The same lookup now finds the notice that replaced the question.
        QTRY_VERIFY_WITH_TIMEOUT(sheet() && sheet()->text().contains(QStringLiteral("was stopped")), 10000);
        QVERIFY(window->isVisible()); // until the notice has been read
        QVERIFY(!QFileInfo::exists(movie));
        // Reading the notice is what lets the window go.
        sheet()->defaultButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), 10000);
    }

    // A job that ends on its own while the question is up keeps its result, and the question goes.
    void endsWhileAsking() {
        EncodingProcess::setAskBeforeStopAfterMs(0);
        auto restore =
            qScopeGuard([] { EncodingProcess::setAskBeforeStopAfterMs(StopQuestion::kAskAfterMs); });
        QTemporaryDir tools;
        // The script leaves its last argument, the output path, in $last. It then prints 40
        // progress lines, 0.05 s apart (about 2 s), whose time rises one second every four frames:
        // at i = 39 it reads 00:00:09.00. Finally it writes "whole" to that path.
        QVERIFY(writeScript(tools.filePath("ffmpeg"),
                            "for last; do :; done\n"
                            "i=0\n"
                            "while [ $i -lt 40 ]; do\n"
                            "  printf 'frame=%d time=00:00:%02d.00\\r' $i $((i / 4))\n"
                            "  i=$((i + 1)); sleep 0.05\n"
                            "done\n"
                            "printf whole > \"$last\"\n"));
        const QString movie = destination(QStringLiteral("finished.avi"));
        QPointer<EncodeWin> window = startWithTools(tools.path(), movie);
        QVERIFY(window);
        // The window may vanish if the job ends early; the next line then fails plainly instead of
        // dereferencing null.
        QTRY_VERIFY_WITH_TIMEOUT(!window || window->form().progressBar->value() > 0, kJobTimeoutMs);
        QVERIFY(window);
        QTest::mouseClick(window->form().stopBTN, Qt::LeftButton);
        // The question is found right after the click, so it is open while the job is still
        // running.
        QPointer<QMessageBox> question = window->findChild<QMessageBox*>();
        QVERIFY(question && question->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(showsEnd(*window), kJobTimeoutMs);
        // The open question is hidden or deleted once the job ends.
        QVERIFY(!question || !question->isVisible());
        QCOMPARE(window->form().titleEncoding->text(), QStringLiteral("Done: finished.avi"));
        QTest::mouseClick(window->form().closeBTN, Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
        QFile result(movie);
        QVERIFY(result.open(QIODevice::ReadOnly));
        // The destination holds exactly what the tool wrote, so the result was kept rather than
        // deleted as after a stop.
        QCOMPARE(result.readAll(), QByteArray("whole"));
        // Removed by hand, since out/ is shared by all tests.
        result.remove();
    }

    void lowSpaceSheet() {
        // A stored floor this large is far above the free space of any ordinary volume, so the
        // space check trips during the job.
        Defaults::shared().setValue(QStringLiteral("SizeMax"), 2000000000);
        const QString movie = destination(QStringLiteral("nospace.avi"));
        JobSettings settings = plainJob(m_long, movie, QStringLiteral("20"));
        settings.insert("dimensions", "640x480");
        launchEncodingJob(settings);
        QPointer<EncodeWin> window = newestJobWindow();
        QVERIFY(window);
        // lowSpaceSheet() returns null while no sheet is up.
        QTRY_VERIFY_WITH_TIMEOUT(window->lowSpaceSheet() && window->lowSpaceSheet()->isVisible(), 10000);
        QDialog* sheet = window->lowSpaceSheet();
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->parentWidget(), window);
        Ui::EncodeWin& form = window->form();
        QCOMPARE(form.alertMessage->text(), Strings::text("EncodingProcess17"));
        // The size may be printed with or without group separators, depending on the locale.
        QVERIFY(form.alertInformative->text().contains(QStringLiteral("2,000,000,000")) ||
                form.alertInformative->text().contains(QStringLiteral("2000000000")));
        QVERIFY(!form.imgVolume2->pixmap().isNull());
        QVERIFY(form.alertSpace->isVisibleTo(sheet));
        // The job's temporary files are removed while the sheet is still waiting to be read.
        QTRY_COMPARE_WITH_TIMEOUT(leftovers(), QStringList(), 10000);
        QVERIFY(window->isVisible()); // until the user has read the sheet

        QTest::mouseClick(form.alertOK, Qt::LeftButton);
        // Read, the sheet goes; the window still says why the job ended, until its user closes it.
        QTRY_VERIFY_WITH_TIMEOUT(!window->lowSpaceSheet(), 2000);
        QVERIFY(showsEnd(*window));
        QCOMPARE(form.titleEncoding->text(), QStringLiteral("The conversion of long.mov failed"));
        // The end detail repeats the sheet's message, followed by a newline and more text.
        QVERIFY(form.endDetail->text().startsWith(Strings::text("EncodingProcess17") + QLatin1Char('\n')));
        QVERIFY(!form.openBTN->isVisible() && !form.revealBTN->isVisible());
        QTest::mouseClick(form.closeBTN, Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
        QVERIFY(!QFileInfo::exists(movie));
    }

    // Checks the alert and beep a person gets when the tool fails, using a fake ffmpeg that exits
    // with an error.
    void failureAlert() {
        QTemporaryDir tools;
        // The fake tool prints one error line and exits with status 1.
        QVERIFY(writeScript(tools.filePath("ffmpeg"), "echo 'Unknown encoder'\nexit 1\n"));
        QList<AlertSpec> shown;
        Alerts::setTestResponder([&shown](const AlertSpec& request) {
            shown << request;
            return 1;
        });
        // The count is taken before the launch, so exactly one beep can be attributed to this job.
        const int beeps = Alerts::beepCount();
        const QByteArray previous = qgetenv("KESTRANE_RESOURCES_DIR");
        qputenv("KESTRANE_RESOURCES_DIR", tools.path().toUtf8());
        launchEncodingJob(plainJob(m_short, destination(QStringLiteral("failed.avi")), QStringLiteral("3")));
        qputenv("KESTRANE_RESOURCES_DIR", previous);
        QPointer<EncodeWin> window = newestJobWindow();
        QVERIFY(window);
        // Waits for both the single alert and the job letting go of its window.
        QTRY_VERIFY_WITH_TIMEOUT(shown.size() == 1 && window->testAttribute(Qt::WA_DeleteOnClose),
                                 kJobTimeoutMs);
        // Once the alert is read, the window still says it.
        QVERIFY(showsEnd(*window));
        // The window keeps showing the alert's own texts after the alert is answered.
        QCOMPARE(window->form().titleEncoding->text(), shown.first().message);
        QCOMPARE(window->form().endDetail->text(), shown.first().informative);
        window->close();
        QTRY_VERIFY(window.isNull());
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().critical);
        QCOMPARE(shown.first().message,
                 QStringLiteral("The conversion of Holiday-in-the-mountains.mov failed"));
        // The informative text names the failing step and quotes the tool's output.
        QVERIFY(shown.first().informative.contains(QStringLiteral("video encoding")));
        QVERIFY(shown.first().informative.contains(QStringLiteral("Unknown encoder")));
        QCOMPARE(Alerts::beepCount(), beeps + 1);
    }

    // Checks the failure alert and end view produced by a real ffmpeg run on a damaged source.
    void realFailureAlert() {
        // A real ffmpeg gives up on a movie whose media is zeroed; the alert a person reads names it.
        const QString zeroed = m_folder.filePath(QStringLiteral("zeroed.mov"));
        // Copies the short movie with its media zeroed, which the real ffmpeg cannot decode.
        QVERIFY(DamagedMovie::withMediaZeroed(m_short, zeroed));
        launchEncodingJob(plainJob(zeroed, destination(QStringLiteral("zeroed.avi")), QStringLiteral("3")));
        QPointer<EncodeWin> window = newestJobWindow();
        QVERIFY(window);
        QPointer<QMessageBox> alert;
        // The assignment runs on each poll, so alert holds the box that made the condition true.
        QTRY_VERIFY_WITH_TIMEOUT((alert = window->findChild<QMessageBox*>()) && alert->isVisible(),
                                 kJobTimeoutMs);
        QCOMPARE(alert->windowModality(), Qt::WindowModal);
        QCOMPARE(alert->icon(), QMessageBox::Critical);
        QCOMPARE(alert->text(), QStringLiteral("The conversion of zeroed.mov failed"));
        const QString details = alert->informativeText();
        QVERIFY2(details.startsWith(
                     QStringLiteral("Step 1 of 1 (video encoding): ffmpeg stopped with exit status ")),
                 qPrintable(details));
        QVERIFY2(details.contains(QStringLiteral("The last lines it printed:\n")), qPrintable(details));
        QVERIFY2(details.contains(QStringLiteral("Conversion failed!")), qPrintable(details));
        // Screenshots are saved only when KESTRANE_SCREENSHOT_DIR is set and non-empty.
        if (const QByteArray shots = qgetenv("KESTRANE_SCREENSHOT_DIR"); !shots.isEmpty())
            alert->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/job-failure-alert.png"));
        QVERIFY(window->isVisible()); // until the user has read it
        // Temporary files are removed while the alert is still up.
        QTRY_COMPARE_WITH_TIMEOUT(leftovers(), QStringList(), 10000);

        alert->defaultButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!alert->isVisible(), 2000);
        QVERIFY(showsEnd(*window));
        QCOMPARE(window->form().titleEncoding->text(), QStringLiteral("The conversion of zeroed.mov failed"));
        // The window's detail is the full informative text the alert showed.
        QCOMPARE(window->form().endDetail->text(), details);
        if (const QByteArray shots = qgetenv("KESTRANE_SCREENSHOT_DIR"); !shots.isEmpty())
            window->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/job-failed-window.png"));
        QTest::mouseClick(window->form().closeBTN, Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
        QVERIFY(!QFileInfo::exists(destination(QStringLiteral("zeroed.avi"))));
    }
};

QTEST_MAIN(TestEncodeWin)
#include "tst_encodewin.moc"
