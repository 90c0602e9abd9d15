// Quitting while conversions run, and closing the main window under them: the question, every job stopped
// through its own clean-up, the main window that hides and comes back through the Window menu, and the end
// of the program once nothing is left. The program's own event loop runs here, so that its end is seen.
#include "AlertRecorder.h"
#include "FakeTools.h"
#include "MovieFixtures.h"
#include "TestSettings.h"
#include "app/KestraneCTRL.h"
#include "pipeline/EncodeWin.h"
#include "pipeline/EncodingProcess.h"
#include "pipeline/RunningJobs.h"
#include "platform/Defaults.h"
#include "platform/InstanceChannel.h"
#include "platform/Strings.h"
#include "ui_EncodeWin.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

constexpr int kJobTimeoutMs = 60000;
// What the program's loop returns when it is still running once the test has seen what it waited for, or
// when it never ends by itself.
constexpr int kStillRunning = 77;

QList<EncodeWin*> shownJobWindows() {
    QList<EncodeWin*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<EncodeWin*>(widget); window && window->isVisible())
            windows << window;
    }
    return windows;
}

// Runs the program's event loop as main() does, `whileRunning` first, until the program ends; a program that
// never ends is stopped after a generous while with kStillRunning.
int runProgram(const std::function<void()>& whileRunning) {
    QTimer::singleShot(0, whileRunning);
    QTimer neverEnded;
    neverEnded.setSingleShot(true);
    QObject::connect(&neverEnded, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    neverEnded.start(kJobTimeoutMs);
    return QApplication::exec();
}

} // namespace

class TestQuit final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_source;
    QString m_slowTools;
    QString m_shortTools;

    QString output(const QString& name) const { return m_folder.filePath(QStringLiteral("out/") + name); }
    QStringList projectFolders() const {
        return QDir(m_folder.filePath(QStringLiteral("out")))
            .entryList({QStringLiteral("KestrTMP*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Loads the source and converts it, with the ffmpeg of `tools`, into `destination`, as a user would from
    // the form; returns the job's window.
    EncodeWin* startJob(KestraneCTRL& controller, const QString& tools, const QString& destination) {
        controller.fileAnalysis(m_source);
        Defaults::shared().setBool(QStringLiteral("withAudio"), false);
        const int before = shownJobWindows().size();
        const FakeTools::ResourcesOverride fake(tools);
        FilePanels::queueTestAnswer(destination);
        controller.mainWindow()->findChild<QPushButton*>(QStringLiteral("launchButton"))->click();
        if (!QTest::qWaitFor([before] { return shownJobWindows().size() > before; }, kJobTimeoutMs))
            return nullptr;
        return shownJobWindows().last();
    }

    static bool isWorking(EncodeWin* window) {
        const int progress = window->form().progressBar->value();
        return QTest::qWaitFor([window, progress] { return window->form().progressBar->value() > progress; },
                               kJobTimeoutMs);
    }

    static void activate(QWidget* window) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

private slots:
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        EncodingProcess::setTiming({200, 100, 3000});
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("out")));
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("Holiday.mov");
        request.audioRate = 0;
        m_source = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_source.isEmpty());
        m_slowTools = FakeTools::resourcesWithFfmpeg(m_folder.filePath(QStringLiteral("slow")),
                                                     FakeTools::kSlowSteadyFfmpeg);
        // Two seconds of work, then the whole movie.
        m_shortTools = FakeTools::resourcesWithFfmpeg(m_folder.filePath(QStringLiteral("short")),
                                                      "for last; do :; done\n"
                                                      "printf partial > \"$last\"\n"
                                                      "i=0\n"
                                                      "while [ $i -lt 40 ]; do\n"
                                                      "  printf 'frame=%d time=00:00:00.%02d\\r' $i $i\n"
                                                      "  i=$((i + 1)); sleep 0.05\n"
                                                      "done\n"
                                                      "printf whole > \"$last\"\n");
        QVERIFY(!m_slowTools.isEmpty() && !m_shortTools.isEmpty());
    }

    void init() { TestSettings::clearDefaults(); }

    void cleanup() {
        // Whatever a test left running is stopped as a user would, and leaves nothing behind.
        AlertRecorder alerts;
        for (EncodeWin* window : shownJobWindows()) {
            if (window->form().closeBTN->isVisible())
                window->close(); // a finished job's window
            else
                window->form().stopBTN->click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(RunningJobs::shared().jobs().isEmpty(), kJobTimeoutMs);
        QTRY_COMPARE(projectFolders(), QStringList());
    }

    void quitsAtOnceWithoutJobs() {
        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();
        activate(controller.mainWindow());
        const int ended = runProgram(
            [&controller] { QTest::keyClick(controller.mainWindow(), Qt::Key_Q, Qt::ControlModifier); });
        QCOMPARE(ended, 0);
        QVERIFY(alerts.shown.isEmpty());
    }

    // Quit while jobs convert asks first, from the main window or from a job window. "Cancel" changes
    // nothing; "Quit" stops every job as its stop button does (its partly written movie and its temporary
    // files deleted), tells nothing more, and ends the program.
    void quitWhileJobsConvert_data() {
        QTest::addColumn<int>("jobs");
        QTest::addColumn<bool>("fromJobWindow");
        QTest::addColumn<int>("answer"); // 1: Quit, 0: Cancel
        QTest::newRow("one job, from the main window: cancel") << 1 << false << 0;
        QTest::newRow("one job, from the main window: quit") << 1 << false << 1;
        QTest::newRow("one job, from its window: quit") << 1 << true << 1;
        QTest::newRow("two jobs, from the main window: quit") << 2 << false << 1;
    }

    void quitWhileJobsConvert() {
        QFETCH(int, jobs);
        QFETCH(bool, fromJobWindow);
        QFETCH(int, answer);
        AlertRecorder alerts;
        alerts.answers = {answer};
        KestraneCTRL controller;
        controller.awakeFromNib();
        const QString socket = m_folder.filePath(QStringLiteral("kestrane.socket"));
        QVERIFY(controller.listenForOtherStarts(socket));
        QStringList movies;
        QList<QPointer<EncodeWin>> windows;
        for (int i = 0; i < jobs; ++i) {
            movies << output(QStringLiteral("quit-%1.avi").arg(i));
            windows << startJob(controller, m_slowTools, movies.last());
            QVERIFY(windows.last());
        }
        for (EncodeWin* window : windows)
            QVERIFY(isWorking(window));
        QWidget* keyWindow = fromJobWindow ? static_cast<QWidget*>(windows.last()) : controller.mainWindow();
        activate(keyWindow);
        const auto pressQuit = [keyWindow] { QTest::keyClick(keyWindow, Qt::Key_Q, Qt::ControlModifier); };

        if (answer == 0) {
            pressQuit();
            QCOMPARE(alerts.shown.size(), 1);
            QVERIFY(!controller.isQuitting());
            QVERIFY(controller.mainWindow()->isVisible());
            QVERIFY(windows.last()->isVisible());
            QVERIFY(isWorking(windows.last()));
            QCOMPARE(projectFolders().size(), jobs); // each job keeps its folder and what it has written
        } else {
            QCOMPARE(runProgram(pressQuit), 0);
            QCOMPARE(alerts.shown.size(), 1); // the question; no notice once the user has chosen to quit
            for (const QString& movie : movies)
                QVERIFY2(!QFileInfo::exists(movie), qPrintable(movie));
            QCOMPARE(projectFolders(), QStringList());
            QVERIFY(shownJobWindows().isEmpty());
        }
        // A movie opened once the user has chosen to quit goes to the next Kestrane, not to this one.
        QCOMPARE(InstanceChannel::handOver(socket, {}), answer == 0);
        const AlertSpec& question = alerts.shown.first();
        QCOMPARE(question.message,
                 jobs == 1 ? QStringLiteral("Quit Kestrane and stop the conversion of Holiday.mov?")
                           : QStringLiteral("Quit Kestrane and stop 2 conversions?"));
        QCOMPARE(question.informative, Strings::text("QuitQuestion3"));
        QCOMPARE(question.defaultButton, QStringLiteral("Quit"));
        QCOMPARE(question.alternateButton, QStringLiteral("Cancel"));
    }

    // The main window closed under a running job only hides: the job runs to its end and its window says it
    // is done; the program ends once the user has closed that window too.
    void closingTheMainWindowKeepsTheJob() {
        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();
        const QString movie = output(QStringLiteral("kept.avi"));
        QPointer<EncodeWin> window = startJob(controller, m_shortTools, movie);
        QVERIFY(window);
        bool jobShownAfterClose = false;
        bool doneShown = false;
        QTimer doneWatch;
        doneWatch.setInterval(50);
        connect(&doneWatch, &QTimer::timeout, this, [&] {
            if (!window || !window->form().closeBTN->isVisible())
                return;
            doneWatch.stop();
            doneShown = window->isVisible() && !controller.mainWindow()->isVisible();
            window->form().closeBTN->click();
        });
        const int ended = runProgram([&] {
            controller.mainWindow()->close();
            jobShownAfterClose = !controller.mainWindow()->isVisible() && window && window->isVisible();
            doneWatch.start();
        });
        QVERIFY(jobShownAfterClose);
        QVERIFY(doneShown);
        QCOMPARE(ended, 0);
        QVERIFY(alerts.shown.isEmpty());
        QFile result(movie);
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(result.readAll(), QByteArray("whole"));
    }

    // Windows of finished jobs neither hold the program up nor ask anything when the user quits.
    void quitsPastFinishedJobWindows() {
        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();
        const QString movie = output(QStringLiteral("finished.avi"));
        QPointer<EncodeWin> window = startJob(controller, m_shortTools, movie);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window && window->form().closeBTN->isVisible(), kJobTimeoutMs);
        QVERIFY(RunningJobs::shared().working().isEmpty());
        activate(controller.mainWindow());
        QCOMPARE(runProgram([&controller] {
                     QTest::keyClick(controller.mainWindow(), Qt::Key_Q, Qt::ControlModifier);
                 }),
                 0);
        QVERIFY(alerts.shown.isEmpty());
        QVERIFY(QFileInfo::exists(movie));
        if (window)
            window->close();
    }

    // The Window menu lists the job windows and brings the main window back; a job window brings it back with
    // the same shortcut, and quits with Ctrl+Q.
    void windowMenu() {
        AlertRecorder alerts;
        alerts.answers = {0}; // Cancel the quit
        KestraneCTRL controller;
        controller.awakeFromNib();
        QPointer<EncodeWin> window = startJob(controller, m_slowTools, output(QStringLiteral("menu.avi")));
        QVERIFY(window);
        QMainWindow* main = controller.mainWindow();
        main->close();
        QVERIFY(!main->isVisible() && window->isVisible());

        activate(window);
        QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier);
        QTRY_VERIFY(main->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), main);
        activate(window);
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(alerts.shown.size(), 1);
        QVERIFY(window->isVisible());

        auto* menu = main->findChild<QMenu*>(QStringLiteral("menuWindow"));
        QVERIFY(menu);
        QVERIFY(main->menuBar()->actions().contains(menu->menuAction()));
        QCOMPARE(menu->title(), QStringLiteral("&Window"));
        activate(main);
        for (int opened = 0; opened < 2; ++opened) {
            menu->popup(main->mapToGlobal(QPoint(10, 10)));
            QTRY_VERIFY(menu->isVisible());
            QStringList entries;
            for (const QAction* entry : menu->actions())
                entries << entry->text();
            QCOMPARE(entries, (QStringList{"&Main Window", "&Queue", QString(), "Holiday.mov"}));
            QCOMPARE(menu->actions().first()->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
            menu->hide();
        }
        menu->actions().last()->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), window.data());
    }
};

QTEST_MAIN(TestQuit)
#include "tst_quit.moc"
