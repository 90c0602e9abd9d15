// Queued jobs at work, driven through the queue window: one and then two at a time, pause and resume that
// really stop the encoder, stop, retry of a failed job, a job interrupted by the end of the program that
// starts again at the next start, and quitting while the queue works.
#include "AlertRecorder.h"
#include "DesktopApplications.h"
#include "QueueDriving.h"
#include "TestSettings.h"
#include "pipeline/JobRegistry.h"
#include "pipeline/RunningJobs.h"
#include "platform/DesktopNotifications.h"
#include "platform/Strings.h"
#include "prefs/QueuePrefs.h"
#include "rules/Compatibility.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>

using namespace QueueDriving;

namespace {

void choose(KestraneCTRL& controller, const char* popUpName, int index) {
    auto* popUp = controller.mainWindow()->findChild<QComboBox*>(QLatin1String(popUpName));
    QVERIFY(popUp);
    popUp->setCurrentIndex(index);
    emit popUp->activated(index);
}

// Loads the movie and adds it to the queue with the main window's button; returns the new job's id.
QString addToQueue(KestraneCTRL& controller, const QString& source) {
    controller.fileNotification({{QStringLiteral("path"), source}});
    if (controller.loadedSourcePath() != source)
        qFatal("%s was not loaded", qPrintable(source));
    QTest::mouseClick(controller.mainWindow()->findChild<QPushButton*>(QStringLiteral("addToQueueButton")),
                      Qt::LeftButton);
    return controller.queueRunner()->jobs().constLast().id;
}

// A job slow enough to be caught at work: H.265 in MP4, one pass.
void chooseSlowOutput(KestraneCTRL& controller) {
    choose(controller, "typeFile", ContainerItem::Mp4);
    choose(controller, "codecVideo", VideoCodecItem::H265);
}

// The processes whose command line mentions a text, killed at once, as a crash of the machine leaves them.
void killProcessesMentioning(const QString& text) {
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || pid == QCoreApplication::applicationPid())
            continue;
        QFile cmdline(proc.filePath(entry + QStringLiteral("/cmdline")));
        if (cmdline.open(QIODevice::ReadOnly) &&
            QString::fromUtf8(cmdline.readAll()).replace(QChar(0), QChar(' ')).contains(text))
            ::kill(pid_t(pid), SIGKILL);
    }
}

// Takes the files the desktop is asked to open, in place of the desktop.
class OpenedFiles final : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

class TestQueueJobs final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_short; // 160x120, 1 s
    QString m_long;  // 640x480, 25 s: still at work when the buttons are pressed

private slots:
    void initTestCase();
    void init();

    void jobsAtOnce_data();
    void jobsAtOnce();
    void pauseAndResumeStopTheEncoder();
    void stop_data();
    void stop();
    void failedJobRetried();
    void interruptedJobStartsAgain();
    void quitKeepsRunningJobsForTheNextStart();
    void screenshot();
};

void TestQueueJobs::initTestCase() {
    TestSettings::isolate();
    Strings::install(*QCoreApplication::instance(), QStringLiteral("en"));
    QVERIFY(m_folder.isValid());
    // The kinds of file are known before a test points the desktop's data folders elsewhere.
    QVERIFY(
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x.avi")).name().startsWith(QLatin1String("video/")));
    m_short = movie(m_folder.path(), QStringLiteral("short été.mov"));
    m_long = movie(m_folder.path(), QStringLiteral("long $take `x`.mov"), 640, 480, 25);
}

void TestQueueJobs::init() {
    TestSettings::clearDefaults();
    freshStart();
}

void TestQueueJobs::jobsAtOnce_data() {
    QTest::addColumn<int>("atOnce");
    QTest::newRow("one at a time") << 1;
    QTest::newRow("two at a time") << 2;
}

void TestQueueJobs::jobsAtOnce() {
    QFETCH(int, atOnce);
    QTemporaryDir output;
    QueuePrefs::setOutputFolder(output.path());
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    QueueRunner& runner = *controller.queueRunner();
    for (int count = 0; count < 3; ++count)
        addToQueue(controller, m_short);
    QueuePrefs::setJobsAtOnce(atOnce);
    QCOMPARE(runner.maxRunning(), atOnce);

    // Every change of a job is seen, and how many were at work then.
    int mostAtOnce = 0;
    connect(&runner, &QueueRunner::jobChanged, this, [&runner, &mostAtOnce] {
        int active = 0;
        for (const QueueJob& job : runner.jobs())
            active += QueueStates::isActive(job.state);
        mostAtOnce = std::max(mostAtOnce, active);
    });
    QSignalSpy finished(&runner, &QueueRunner::queueFinished);
    // The desktop is told once, when the queue has run out of work (no bus here: the notice is dropped).
    QStringList notices;
    QObject listening; // the listener goes with this case
    connect(&DesktopNotifications::shared(), &DesktopNotifications::dropped, &listening,
            [&notices](const DesktopNotice& notice) { notices << notice.summary; });
    QueueWindow* window = controller.queueWindow();
    QTest::mouseClick(button(window, "startButton"), Qt::LeftButton);
    QVERIFY(!button(window, "startButton")->isEnabled());
    QVERIFY(finished.wait(kJobTimeoutMs));
    QCOMPARE(mostAtOnce, atOnce);
    QCOMPARE(notices, QStringList{Strings::text("QueueEnd1").arg(3).arg(3)});
    for (const QueueJob& job : runner.jobs()) {
        QVERIFY2(job.state == QueueState::Done, qPrintable(job.message + QLatin1Char('\n') + job.details));
        QVERIFY(QFileInfo(job.destination()).size() > 0);
        QVERIFY(projectFolders(job.destination()).isEmpty());
    }
    QCOMPARE(window->model()->index(0, QueueTableModel::StateColumn).data().toString(),
             Strings::text("QueueState4"));
    // A done job opens and shows in its folder; nothing is left to start.
    window->selectJob(runner.jobs().first().id);
    QVERIFY(button(window, "openButton")->isEnabled());
    QVERIFY(button(window, "revealButton")->isEnabled());
    QVERIFY(!button(window, "retryButton")->isEnabled());
    QVERIFY(!button(window, "startButton")->isEnabled());
    QVERIFY(alerts.shown.isEmpty());

    // Open hands the movie to the desktop's player; without one, the user is told what to install.
    const QString converted = runner.jobs().first().destination();
    DesktopApplications applications;
    OpenedFiles opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    QVERIFY(applications.install({}));
    QVERIFY(clickFor(window, runner.jobs().first().id, "openButton"));
    QVERIFY(opened.urls.isEmpty());
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("JobEnd4"));
    QVERIFY(alerts.shown.first().informative.contains(QDir::toNativeSeparators(converted)));
    // The kind as the window now sees it: Qt reloads its database when the desktop's folders have changed.
    const QString kind = QMimeDatabase().mimeTypeForFile(converted).name();
    QVERIFY(applications.install({kind}));
    QVERIFY(clickFor(window, runner.jobs().first().id, "openButton"));
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(converted)});
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TestQueueJobs::pauseAndResumeStopTheEncoder() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    QueueRunner& runner = *controller.queueRunner();
    controller.fileNotification({{QStringLiteral("path"), m_long}});
    chooseSlowOutput(controller);
    const QString id = addToQueue(controller, m_long);
    const QString destination = runner.jobs().constLast().destination();
    QueueWindow* window = controller.queueWindow();
    QTest::mouseClick(button(window, "startButton"), Qt::LeftButton);
    QTRY_COMPARE(stateOf(runner, id), QueueState::Running);
    QTRY_VERIFY_WITH_TIMEOUT(partialOutputBytes(destination) > 0, kJobTimeoutMs);
    // At work: it can be paused, not removed; the bar shows.
    window->selectJob(id);
    QVERIFY(!button(window, "removeButton")->isEnabled());
    QVERIFY(!button(window, "resumeButton")->isEnabled());
    QTRY_VERIFY(window->model()
                    ->index(0, QueueTableModel::ProgressColumn)
                    .data(QueueTableModel::PercentRole)
                    .isValid());

    QVERIFY(clickFor(window, id, "pauseButton"));
    QCOMPARE(stateOf(runner, id), QueueState::Paused);
    QCOMPARE(window->model()->index(0, QueueTableModel::StateColumn).data().toString(),
             Strings::text("QueueState3"));
    // A paused job tells no time left.
    QVERIFY(window->model()
                ->index(0, QueueTableModel::ProgressColumn)
                .data(QueueTableModel::TimeLeftRole)
                .toString()
                .isEmpty());
    // Whatever the encoder had in hand is written; then nothing more while it is paused.
    QTest::qWait(500);
    const qint64 paused = partialOutputBytes(destination);
    QTest::qWait(2000);
    QCOMPARE(partialOutputBytes(destination), paused);
    QCOMPARE(stateOf(runner, id), QueueState::Paused);

    QVERIFY(clickFor(window, id, "resumeButton"));
    QCOMPARE(stateOf(runner, id), QueueState::Running);
    QTRY_VERIFY_WITH_TIMEOUT(partialOutputBytes(destination) > paused, kJobTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(runner, id), QueueState::Done, 4 * kJobTimeoutMs);
    QVERIFY(QFileInfo(destination).size() > paused);
    QVERIFY(projectFolders(destination).isEmpty());
    QVERIFY(alerts.shown.isEmpty());
}

void TestQueueJobs::stop_data() {
    QTest::addColumn<bool>("pausedFirst");
    QTest::newRow("running") << false;
    QTest::newRow("paused") << true;
}

void TestQueueJobs::stop() {
    QFETCH(bool, pausedFirst);
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    QueueRunner& runner = *controller.queueRunner();
    controller.fileNotification({{QStringLiteral("path"), m_long}});
    chooseSlowOutput(controller);
    const QString id = addToQueue(controller, m_long);
    const QString next = addToQueue(controller, m_short);
    const QString destination = runner.jobs().first().destination();
    QueueWindow* window = controller.queueWindow();
    QTest::mouseClick(button(window, "startButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(partialOutputBytes(destination) > 0, kJobTimeoutMs);
    if (pausedFirst)
        QVERIFY(clickFor(window, id, "pauseButton"));
    QVERIFY(clickFor(window, id, "stopButton"));
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(runner, id), QueueState::Stopped, kJobTimeoutMs);
    // Its folder goes, no movie is left half made, and the queue goes on with the next.
    QTRY_VERIFY(projectFolders(destination).isEmpty());
    QVERIFY(!QFileInfo::exists(destination));
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(runner, next), QueueState::Done, kJobTimeoutMs);
    window->selectJob(id);
    QVERIFY(button(window, "retryButton")->isEnabled());
    QVERIFY(button(window, "removeButton")->isEnabled());
    QVERIFY(!button(window, "stopButton")->isEnabled());
    QVERIFY(alerts.shown.isEmpty());
}

void TestQueueJobs::failedJobRetried() {
    QTemporaryDir folder;
    const QString source = movie(folder.path(), QStringLiteral("moved away.mov"));
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    QueueRunner& runner = *controller.queueRunner();
    const QString id = addToQueue(controller, source);
    controller.closeMe();
    const QString aside = source + QStringLiteral(".aside");
    QVERIFY(QFile::rename(source, aside));
    QueueWindow* window = controller.queueWindow();
    QTest::mouseClick(button(window, "startButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(runner, id), QueueState::Failed, kJobTimeoutMs);
    // The row says why; its tooltip holds the details.
    const QueueJob& failed = runner.jobs().at(runner.indexOf(id));
    QVERIFY(!failed.message.isEmpty());
    const QModelIndex progress = window->model()->index(runner.indexOf(id), QueueTableModel::ProgressColumn);
    QCOMPARE(progress.data().toString(), failed.message);
    QCOMPARE(progress.data(Qt::ToolTipRole).toString(),
             failed.details.isEmpty() ? failed.message : failed.details);
    QCOMPARE(QueueFile::read(QueueFile::defaultPath()).jobs.first().state, QueueState::Failed);
    // The count below the rows says so too.
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("summaryLabel"))->text(),
             QStringLiteral("0 waiting · 0 running · 0 done · 1 failed"));

    QVERIFY(QFile::rename(aside, source));
    QVERIFY(clickFor(window, id, "retryButton"));
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(runner, id), QueueState::Done, kJobTimeoutMs);
    QVERIFY(runner.jobs().at(runner.indexOf(id)).message.isEmpty());
    QVERIFY(QFileInfo(runner.jobs().at(runner.indexOf(id)).destination()).size() > 0);
}

void TestQueueJobs::interruptedJobStartsAgain() {
    // A queue with one waiting job, made in the window.
    QTemporaryDir folder;
    const QString source = movie(folder.path(), QStringLiteral("interrupted.mov"), 640, 480, 10);
    QString destination;
    {
        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();
        controller.fileNotification({{QStringLiteral("path"), source}});
        chooseSlowOutput(controller);
        addToQueue(controller, source);
        destination = controller.queueRunner()->jobs().first().destination();
    }
    // Another Kestrane runs it (the command line does, with this program's cache), and dies at work.
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                       QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    other.setProcessEnvironment(environment);
    other.start(QStringLiteral(KESTRANE_CLI), {QStringLiteral("queue"), QueueFile::defaultPath()});
    QVERIFY(other.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(partialOutputBytes(destination) > 0, kJobTimeoutMs);
    QCOMPARE(QueueFile::read(QueueFile::defaultPath()).jobs.first().state, QueueState::Running);
    const QStringList stale = projectFolders(destination);
    QCOMPARE(stale.size(), 1);
    const QString staleFolder = QFileInfo(destination).absoluteDir().filePath(stale.first());
    ::kill(pid_t(other.processId()), SIGKILL);
    QVERIFY(other.waitForFinished());
    killProcessesMentioning(staleFolder);
    QVERIFY(QFileInfo::exists(staleFolder));
    QVERIFY(!QFileInfo::exists(destination));

    // The next start: the abandoned folder is removed, the queue starts again with its window shown.
    QVERIFY(JobRegistry::removeAbandoned().contains(staleFolder));
    QVERIFY(!QFileInfo::exists(staleFolder));
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    QueueRunner& runner = *controller.queueRunner();
    QVERIFY(runner.isStarted());
    QVERIFY(controller.queueWindow() && controller.queueWindow()->isVisible());
    QCOMPARE(runner.jobs().size(), 1);
    const QString id = runner.jobs().first().id;
    QVERIFY(QueueStates::isActive(stateOf(runner, id)));
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(runner, id), QueueState::Done, 4 * kJobTimeoutMs);
    QVERIFY(!runner.jobs().first().interrupted);
    QVERIFY(QFileInfo(destination).size() > 0);
    QVERIFY(projectFolders(destination).isEmpty());
    QCOMPARE(QueueFile::read(QueueFile::defaultPath()).jobs.first().state, QueueState::Done);
    QVERIFY(alerts.shown.isEmpty());
}

void TestQueueJobs::quitKeepsRunningJobsForTheNextStart() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    QueueRunner& runner = *controller.queueRunner();
    controller.fileNotification({{QStringLiteral("path"), m_long}});
    chooseSlowOutput(controller);
    const QString id = addToQueue(controller, m_long);
    const QString waiting = addToQueue(controller, m_short);
    const QString destination = runner.jobs().first().destination();
    QTest::mouseClick(button(controller.queueWindow(), "startButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(partialOutputBytes(destination) > 0, kJobTimeoutMs);

    // The question counts the queue's job as a job at work, and names it.
    controller.quitApplication();
    QCOMPARE(alerts.shown.size(), 1);
    QVERIFY2(alerts.shown.first().message.contains(QFileInfo(m_long).fileName()),
             qPrintable(alerts.shown.first().message));
    QTRY_VERIFY_WITH_TIMEOUT(RunningJobs::shared().working().isEmpty(), kJobTimeoutMs);
    QTRY_VERIFY(projectFolders(destination).isEmpty());
    // The file still says it was at work, and the job waiting still waits: both run at the next start.
    QueueFile::Contents stored = QueueFile::read(QueueFile::defaultPath());
    QCOMPARE(stored.jobs.size(), 2);
    QCOMPARE(stored.jobs.at(0).id, id);
    QCOMPARE(stored.jobs.at(0).state, QueueState::Running);
    QCOMPARE(stored.jobs.at(1).id, waiting);
    QCOMPARE(stored.jobs.at(1).state, QueueState::Waiting);
    QCOMPARE(QueueFile::recoverInterrupted(stored.jobs), 1);
    QCOMPARE(stored.jobs.at(0).state, QueueState::Waiting);
    QVERIFY(stored.jobs.at(0).interrupted);
}

// The picture of the manual and the README: jobs done, at work with the time left, waiting and failed.
void TestQueueJobs::screenshot() {
    const QByteArray shots = qgetenv("KESTRANE_SCREENSHOT_DIR");
    if (shots.isEmpty())
        QSKIP("KESTRANE_SCREENSHOT_DIR names no folder for pictures");
    QTemporaryDir folder;
    const QString beach = movie(folder.path(), QStringLiteral("Beach at dawn.mov"), 160, 120, 1);
    const QString gone = movie(folder.path(), QStringLiteral("Old camera tape.mov"), 160, 120, 1);
    const QString city = movie(folder.path(), QStringLiteral("City lights.mov"), 640, 480, 25);
    const QString garden = movie(folder.path(), QStringLiteral("Garden party.mov"), 320, 240, 2);
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    QueueRunner& runner = *controller.queueRunner();
    QueuePrefs::setJobsAtOnce(1);
    const QString done = addToQueue(controller, beach);
    const QString failed = addToQueue(controller, gone);
    chooseSlowOutput(controller);
    const QString running = addToQueue(controller, city);
    addToQueue(controller, garden);
    controller.closeMe();
    QVERIFY(QFile::remove(gone));
    QueueWindow* window = controller.queueWindow();
    window->resize(1240, 290);
    QTest::mouseClick(button(window, "startButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(runner, running), QueueState::Running, kJobTimeoutMs);
    QCOMPARE(stateOf(runner, done), QueueState::Done);
    QCOMPARE(stateOf(runner, failed), QueueState::Failed);
    const QModelIndex progress =
        window->model()->index(runner.indexOf(running), QueueTableModel::ProgressColumn);
    QTRY_VERIFY_WITH_TIMEOUT(!progress.data(QueueTableModel::TimeLeftRole).toString().isEmpty() &&
                                 progress.data(QueueTableModel::PercentRole).toDouble() >= 30,
                             4 * kJobTimeoutMs);
    window->selectJob(running);
    window->raise();
    QTest::qWait(300);
    const QString path = QString::fromLocal8Bit(shots) + QStringLiteral("/queue-window.png");
    QVERIFY(window->grab().save(path));
    runner.stopAll();
    QTRY_VERIFY_WITH_TIMEOUT(RunningJobs::shared().working().isEmpty(), kJobTimeoutMs);
}

QTEST_MAIN(TestQueueJobs)
#include "tst_queuejobs.moc"
