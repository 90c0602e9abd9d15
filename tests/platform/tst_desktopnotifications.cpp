// Notices in the desktop's notification area over a real session bus of the test's own, with small
// notification and file-manager services on it: what is sent, the two actions and what they do, and what
// happens when no service answers.
#include "SessionBusFakes.h"
#include "TestSettings.h"
#include "platform/DesktopNotifications.h"
#include "platform/FileManagerReveal.h"
#include "platform/Strings.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

PrivateSessionBus* bus = nullptr;

} // namespace

class TestDesktopNotifications final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_movie;
    std::unique_ptr<FakeDesktopOpener> m_opener; // one for the program: the toolkit keeps the opener it finds

    // Sends `notice` and waits for the service to take it; its id, or 0.
    static uint send(const DesktopNotice& notice) {
        QSignalSpy shown(&DesktopNotifications::shared(), &DesktopNotifications::shown);
        DesktopNotifications::shared().notify(notice);
        if (!shown.wait(5000))
            return 0;
        return shown.first().at(0).toUInt();
    }

private slots:
    void initTestCase() {
        if (!bus->isRunning())
            QSKIP("dbus-daemon is not available");
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        m_movie = m_folder.filePath(QStringLiteral("l'été \"cut\" $HOME `x` & <b>.mp4"));
        QFile movie(m_movie);
        QVERIFY(movie.open(QIODevice::WriteOnly) && movie.write("not really a movie") > 0);
        m_opener = std::make_unique<FakeDesktopOpener>(QStringList{QStringLiteral("video/mp4")});
        QVERIFY(m_opener->isReady());
    }

    // A notice with a file offers both actions; one without offers none. The body is plain text, escaped for
    // the services that read it as markup.
    void whatIsSent_data() {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("a finished movie") << true;
        QTest::newRow("a failure") << false;
    }
    void whatIsSent() {
        QFETCH(bool, withFile);
        FakeNotificationService service(bus->address());
        QVERIFY(service.isRegistered());
        const DesktopNotice notice{QStringLiteral("Conversion done: a & b.mp4"),
                                   QStringLiteral("Saved in /home/<ann>"), withFile ? m_movie : QString()};
        const uint id = send(notice);
        QVERIFY(id != 0);
        QCOMPARE(service.notices.size(), 1);
        const FakeNotificationService::Notice& received = service.notices.first();
        QCOMPARE(received.id, id);
        QCOMPARE(received.appName, QStringLiteral("Kestrane"));
        QCOMPARE(received.appIcon, QStringLiteral("kestrane"));
        QCOMPARE(received.summary, notice.summary);
        QCOMPARE(received.body, QStringLiteral("Saved in /home/&lt;ann&gt;"));
        QCOMPARE(received.hints.value(QStringLiteral("desktop-entry")).toString(),
                 QStringLiteral("kestrane"));
        QCOMPARE(received.actions,
                 withFile ? QStringList({"open", "Open", "show", "Show in Folder"}) : QStringList());
    }

    // "Open" hands the movie to the desktop's application for it; "Show in Folder" asks the file manager.
    void actionsOfTheUser() {
        if (!onDisplay())
            QSKIP("the desktop's opener is reached through a display");
        FakeNotificationService service(bus->address());
        FakeFileManager fileManager(bus->address());
        QVERIFY(service.isRegistered() && fileManager.isRegistered());
        const qsizetype opened = m_opener->openedFiles().size();
        const uint id = send({QStringLiteral("Conversion done"), QStringLiteral("Saved"), m_movie});
        QVERIFY(id != 0);

        QSignalSpy taken(&DesktopNotifications::shared(), &DesktopNotifications::actionTaken);
        service.invokeAction(id, QStringLiteral("open"));
        QVERIFY(taken.wait(5000));
        QCOMPARE(taken.first(), (QVariantList{QStringLiteral("open"), m_movie, true}));
        QTRY_COMPARE_WITH_TIMEOUT(m_opener->openedFiles().size(), opened + 1, 10000);
        QCOMPARE(m_opener->openedFiles().last(), m_movie);

        QSignalSpy revealed(DesktopNotifications::shared().fileManager(), &FileManagerReveal::done);
        service.invokeAction(id, QStringLiteral("show"));
        QVERIFY(revealed.wait(5000));
        QCOMPARE(revealed.first().at(1).value<FileManagerReveal::Route>(),
                 FileManagerReveal::Route::FileManager);
        QCOMPARE(fileManager.shown.size(), 1);
        QCOMPARE(fileManager.shown.first().size(), 1);
        QCOMPARE(QUrl(fileManager.shown.first().first()).toLocalFile(), m_movie);
        QCOMPARE(m_opener->openedFiles().size(), opened + 1);
    }

    // Another program's notice, and ours once closed, are not acted on; nor is a key we never sent.
    void onlyOurOwnNotices() {
        if (!onDisplay())
            QSKIP("the desktop's opener is reached through a display");
        FakeNotificationService service(bus->address());
        QVERIFY(service.isRegistered());
        const qsizetype opened = m_opener->openedFiles().size();
        const uint ours = send({QStringLiteral("Conversion done"), QString(), m_movie});
        const uint failure = send({QStringLiteral("The conversion failed"), QString(), QString()});
        QVERIFY(ours != 0 && failure != 0);
        QSignalSpy taken(&DesktopNotifications::shared(), &DesktopNotifications::actionTaken);
        service.invokeAction(ours + 100, QStringLiteral("open"));
        service.invokeAction(failure, QStringLiteral("open"));
        service.invokeAction(ours, QStringLiteral("delete"));
        service.closeByUser(ours);
        service.invokeAction(ours, QStringLiteral("open"));
        // A last action of a live notice shows that everything before it has been delivered.
        const uint later = send({QStringLiteral("Conversion done"), QString(), m_movie});
        service.invokeAction(later, QStringLiteral("open"));
        QVERIFY(taken.wait(5000));
        QCOMPARE(taken.size(), 1);
        QCOMPARE(taken.first().at(0).toString(), QStringLiteral("open"));
        QTRY_COMPARE_WITH_TIMEOUT(m_opener->openedFiles().size(), opened + 1, 10000);
        QCOMPARE(m_opener->openedFiles().last(), m_movie);
    }

    // With nobody registered under the notification service's name, the notice is dropped, in one log line.
    void noServiceOnTheBus() {
        QSignalSpy dropped(&DesktopNotifications::shared(), &DesktopNotifications::dropped);
        QSignalSpy shown(&DesktopNotifications::shared(), &DesktopNotifications::shown);
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression(QStringLiteral("desktop notifications are not shown")));
        DesktopNotifications::shared().notify({QStringLiteral("Conversion done"), QString(), m_movie});
        DesktopNotifications::shared().notify({QStringLiteral("Conversion done"), QString(), m_movie});
        QTRY_COMPARE_WITH_TIMEOUT(dropped.size(), 2, 15000);
        QVERIFY(shown.isEmpty());
    }
};

int main(int argc, char** argv) {
    PrivateSessionBus privateBus;
    bus = &privateBus;
    useDisplayForDesktopServices();
    QApplication application(argc, argv);
    TestDesktopNotifications test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopnotifications.moc"
