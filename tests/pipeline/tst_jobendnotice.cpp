// The end of a job launched from its window: a real conversion by the real ffmpeg tells the desktop (a
// notification service of the test's own on a private session bus) and leaves its window saying "Done", with
// "Open" and "Show in Folder" working from both; a failure says so, with the tool's last words and no
// actions; a job the user stopped, and a job of the command line, tell nothing; without a notification
// service the window still says how the job ended.
#include "DamagedMovie.h"
#include "FakeTools.h"
#include "MovieFixtures.h"
#include "RecordingView.h"
#include "SessionBusFakes.h"
#include "TestSettings.h"
#include "pipeline/ConsoleView.h"
#include "pipeline/EncodeWin.h"
#include "platform/Alerts.h"
#include "platform/DesktopNotifications.h"
#include "platform/FileManagerReveal.h"
#include "platform/Strings.h"
#include "ui_EncodeWin.h"

#include <QApplication>
#include <QLabel>
#include <QMimeDatabase>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kJobTimeoutMs = 60000;

PrivateSessionBus* bus = nullptr;

EncodeWin* newestJobWindow() {
    EncodeWin* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<EncodeWin*>(widget); window && window->isVisible())
            found = window;
    }
    return found;
}

// Whether the window shows the job's end: its working parts gone, its end's words and buttons there.
bool showsEnd(EncodeWin& window, bool offersMovie) {
    Ui::EncodeWin& form = window.form();
    return window.isVisible() && !form.stopBTN->isVisible() && !form.progressBar->isVisible() &&
           !form.progressBarStat->isVisible() && !form.etapeField->isVisible() &&
           form.endDetail->isVisible() && form.closeBTN->isVisible() &&
           form.openBTN->isVisible() == offersMovie && form.revealBTN->isVisible() == offersMovie;
}

} // namespace

class TestJobEndNotice final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_out;
    QString m_source;

    // Sends a notice of our own and waits for the service to take it: whatever was sent before it has
    // arrived.
    static bool lastNoticeArrived() {
        QSignalSpy shown(&DesktopNotifications::shared(), &DesktopNotifications::shown);
        DesktopNotifications::shared().notify({QStringLiteral("marker"), QString(), QString()});
        return shown.wait(5000);
    }

private slots:
    void initTestCase() {
        if (!bus->isRunning())
            QSKIP("dbus-daemon is not available");
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        EncodingProcess::setTiming({200, 100, 3000});
        QVERIFY(m_folder.isValid());
        m_out = m_folder.filePath(QStringLiteral("films d'été \"$HOME\" `x`"));
        QVERIFY(QDir().mkpath(m_out));
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("Holiday.mov");
        request.audioRate = 0;
        request.seconds = 2.0;
        m_source = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_source.isEmpty());
    }

    void init() { Alerts::setTestResponder({}); }
    void cleanup() { QCOMPARE(projectFolders(m_out), QStringList()); }

    void finishedJob() {
        if (!onDisplay())
            QSKIP("the desktop's opener is reached through a display");
        FakeNotificationService service(bus->address());
        FakeFileManager fileManager(bus->address());
        const QString movie = m_out + QStringLiteral("/Holiday's \"best\" $x.avi");
        FakeDesktopOpener opener(
            {QMimeDatabase().mimeTypeForFile(movie, QMimeDatabase::MatchExtension).name()});
        QVERIFY(service.isRegistered() && fileManager.isRegistered() && opener.isReady());

        launchEncodingJob(plainJob(m_source, movie, QStringLiteral("2")));
        QPointer<EncodeWin> window = newestJobWindow();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window && showsEnd(*window, true), kJobTimeoutMs);
        QVERIFY(QFileInfo(movie).size() > 0);

        // The window: done, naming the movie and its folder.
        Ui::EncodeWin& form = window->form();
        QCOMPARE(form.titleEncoding->text(), QStringLiteral("Done: Holiday's \"best\" $x.avi"));
        QCOMPARE(form.endDetail->text(), QStringLiteral("Saved in ") + m_out);
        QCOMPARE(form.openBTN->text(), QStringLiteral("Open"));
        QCOMPARE(form.revealBTN->text(), QStringLiteral("Show in Folder"));
        QCOMPARE(form.closeBTN->text(), QStringLiteral("Close"));

        // The desktop: told once, with both actions.
        QTRY_COMPARE_WITH_TIMEOUT(service.notices.size(), 1, 10000);
        const FakeNotificationService::Notice notice = service.notices.first();
        QCOMPARE(notice.summary, QStringLiteral("Conversion done: Holiday's \"best\" $x.avi"));
        QCOMPARE(notice.body, (QStringLiteral("Saved in ") + m_out).toHtmlEscaped());
        QCOMPARE(notice.actions, QStringList({"open", "Open", "show", "Show in Folder"}));

        // The job lets its window go on its own, which stays for the user to read and act on.
        QTRY_VERIFY_WITH_TIMEOUT(window->testAttribute(Qt::WA_DeleteOnClose), 10000);
        QVERIFY(window->isVisible());

        // "Open" from the notification and from the window hand the movie to the desktop's player.
        service.invokeAction(notice.id, QStringLiteral("open"));
        QTRY_COMPARE_WITH_TIMEOUT(opener.openedFiles(), QStringList{movie}, 10000);
        QTest::mouseClick(form.openBTN, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(opener.openedFiles(), QStringList({movie, movie}), 10000);

        // "Show in Folder" from both asks the file manager to show the movie.
        service.invokeAction(notice.id, QStringLiteral("show"));
        QTRY_COMPARE_WITH_TIMEOUT(fileManager.shown.size(), 1, 10000);
        QSignalSpy revealed(window->fileManager(), &FileManagerReveal::done);
        QTest::mouseClick(form.revealBTN, Qt::LeftButton);
        QVERIFY(revealed.wait(5000));
        QCOMPARE(revealed.first().at(1).value<FileManagerReveal::Route>(),
                 FileManagerReveal::Route::FileManager);
        QCOMPARE(fileManager.shown.size(), 2);
        for (const QStringList& uris : fileManager.shown)
            QCOMPARE(uris, QStringList{QUrl::fromLocalFile(movie).toString(QUrl::FullyEncoded)});

        // Closed by its user, the window goes for good; the movie stays.
        QTest::mouseClick(form.closeBTN, Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
        QVERIFY(QFileInfo::exists(movie));
        QCOMPARE(service.notices.size(), 1);
    }

    // A movie moved or deleted since the job ended: the buttons say so, and hand nothing to the desktop.
    void movieGoneMeanwhile() {
        FakeFileManager fileManager(bus->address());
        QVERIFY(fileManager.isRegistered());
        QList<AlertSpec> alerts;
        Alerts::setTestResponder([&alerts](const AlertSpec& request) {
            alerts << request;
            return 1;
        });
        const QString movie = m_out + QStringLiteral("/moved away.avi");
        launchEncodingJob(plainJob(m_source, movie, QStringLiteral("2")));
        QPointer<EncodeWin> window = newestJobWindow();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window && showsEnd(*window, true), kJobTimeoutMs);
        QVERIFY(QFile::remove(movie));
        QTest::mouseClick(window->form().openBTN, Qt::LeftButton);
        QTest::mouseClick(window->form().revealBTN, Qt::LeftButton);
        QCOMPARE(alerts.size(), 2);
        QCOMPARE(alerts[0].message, QStringLiteral("The movie cannot be opened"));
        QCOMPARE(alerts[1].message, QStringLiteral("The movie cannot be shown in its folder"));
        for (const AlertSpec& alert : alerts)
            QCOMPARE(
                alert.informative,
                QStringLiteral("The movie is no longer at %1: it was moved, renamed or deleted.").arg(movie));
        QVERIFY(fileManager.shown.isEmpty());
        window->close();
        QTRY_VERIFY(window.isNull());
    }

    void failedJob() {
        FakeNotificationService service(bus->address());
        QVERIFY(service.isRegistered());
        QList<AlertSpec> alerts;
        Alerts::setTestResponder([&alerts](const AlertSpec& request) {
            alerts << request;
            return 1;
        });
        // A real ffmpeg gives up on a movie whose media is zeroed.
        const QString zeroed = m_folder.filePath(QStringLiteral("zeroed.mov"));
        QVERIFY(DamagedMovie::withMediaZeroed(m_source, zeroed));
        const QString movie = m_out + QStringLiteral("/zeroed.avi");
        launchEncodingJob(plainJob(zeroed, movie, QStringLiteral("2")));
        QPointer<EncodeWin> window = newestJobWindow();
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(alerts.size(), 1, kJobTimeoutMs);

        // The alert was read; the window still says what failed, with the tool's last lines.
        QTRY_VERIFY_WITH_TIMEOUT(window && window->testAttribute(Qt::WA_DeleteOnClose), 10000);
        QVERIFY(showsEnd(*window, false));
        Ui::EncodeWin& form = window->form();
        QCOMPARE(form.titleEncoding->text(), QStringLiteral("The conversion of zeroed.mov failed"));
        QCOMPARE(form.endDetail->text(), alerts.first().informative);
        QVERIFY2(form.endDetail->text().contains(QStringLiteral("Conversion failed!")),
                 qPrintable(form.endDetail->text()));

        // The desktop was told as the job failed: the tool's last line, and nothing to open.
        QTRY_COMPARE_WITH_TIMEOUT(service.notices.size(), 1, 10000);
        const FakeNotificationService::Notice& notice = service.notices.first();
        QCOMPARE(notice.summary, QStringLiteral("The conversion of zeroed.mov failed"));
        QVERIFY2(notice.body.endsWith(QStringLiteral("Conversion failed!")), qPrintable(notice.body));
        QVERIFY(notice.body.count(QLatin1Char('\n')) < 2);
        QVERIFY(notice.actions.isEmpty());

        QTest::mouseClick(form.closeBTN, Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
        QVERIFY(!QFileInfo::exists(movie));
    }

    // A job the user stopped goes with its window, and the command line's jobs end on the terminal: neither
    // tells the desktop.
    void endsWithoutNotice_data() {
        QTest::addColumn<bool>("fromCommandLine");
        QTest::newRow("stopped by the user") << false;
        QTest::newRow("the command line") << true;
    }
    void endsWithoutNotice() {
        QFETCH(bool, fromCommandLine);
        FakeNotificationService service(bus->address());
        QVERIFY(service.isRegistered());
        const QString movie = m_out + QStringLiteral("/quiet.avi");
        if (fromCommandLine) {
            bool ended = false;
            std::FILE* terminal =
                std::tmpfile(); // closed with the test program: the view may outlive this test
            auto* job = new EncodingProcess(std::make_unique<ConsoleView>(
                [&ended](JobOutcome outcome, const QString&) { ended = outcome == JobOutcome::Completed; },
                terminal));
            job->startEncoding(plainJob(m_source, movie, QStringLiteral("2")));
            QTRY_VERIFY_WITH_TIMEOUT(ended, kJobTimeoutMs);
            QVERIFY(QFile::remove(movie));
        } else {
            Alerts::setTestResponder([](const AlertSpec&) { return 1; });
            QTemporaryDir tools;
            const QString slow = FakeTools::resourcesWithFfmpeg(tools.filePath(QStringLiteral("slow")),
                                                                FakeTools::kSlowSteadyFfmpeg);
            QVERIFY(!slow.isEmpty());
            QPointer<EncodeWin> window;
            {
                const FakeTools::ResourcesOverride fake(slow);
                launchEncodingJob(plainJob(m_source, movie, QStringLiteral("30")));
                window = newestJobWindow();
            }
            QVERIFY(window);
            QTRY_VERIFY_WITH_TIMEOUT(window->form().progressBar->value() > 0, kJobTimeoutMs);
            QTest::mouseClick(window->form().stopBTN, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 10000); // hidden, then released with its job
            QVERIFY(!QFileInfo::exists(movie));
        }
        QVERIFY(lastNoticeArrived());
        QCOMPARE(service.notices.size(), 1);
        QCOMPARE(service.notices.first().summary, QStringLiteral("marker"));
    }

    // No notification service: the notice is dropped without a word to the user, and the window says "Done".
    void noNotificationService() {
        QList<AlertSpec> alerts;
        Alerts::setTestResponder([&alerts](const AlertSpec& request) {
            alerts << request;
            return 1;
        });
        QSignalSpy dropped(&DesktopNotifications::shared(), &DesktopNotifications::dropped);
        const QString movie = m_out + QStringLiteral("/unheard.avi");
        launchEncodingJob(plainJob(m_source, movie, QStringLiteral("2")));
        QPointer<EncodeWin> window = newestJobWindow();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window && showsEnd(*window, true), kJobTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(dropped.size(), 1, 15000);
        QCOMPARE(dropped.first().first().value<DesktopNotice>().filePath, movie);
        QVERIFY(alerts.isEmpty());
        window->close();
        QTRY_VERIFY(window.isNull());
    }
};

int main(int argc, char** argv) {
    PrivateSessionBus privateBus;
    bus = &privateBus;
    useDisplayForDesktopServices();
    QApplication application(argc, argv);
    TestJobEndNotice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_jobendnotice.moc"
