// A desktop without a session bus (a bare X session, a server, a container): a notice is dropped at once,
// with one line in the log and nothing for the user to answer.
#include "platform/DesktopNotifications.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

class TestNotificationsNoBus final : public QObject {
    Q_OBJECT

private slots:
    void droppedQuietly() {
        QSignalSpy dropped(&DesktopNotifications::shared(), &DesktopNotifications::dropped);
        QSignalSpy shown(&DesktopNotifications::shared(), &DesktopNotifications::shown);
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression(QStringLiteral("desktop notifications are not shown")));
        const DesktopNotice finished{QStringLiteral("Conversion done: a.mp4"),
                                     QStringLiteral("Saved in /tmp"), QStringLiteral("/tmp/a.mp4")};
        DesktopNotifications::shared().notify(finished);
        DesktopNotifications::shared().notify({QStringLiteral("The conversion of a.mov failed"), {}, {}});
        QTRY_COMPARE(dropped.size(), 2); // the second without another log line
        QCOMPARE(dropped.first().first().value<DesktopNotice>(), finished);
        QVERIFY(shown.isEmpty());
    }
};

int main(int argc, char** argv) {
    // No bus address, and no bus where the library would look for one without it.
    QTemporaryDir runtime;
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QCoreApplication application(argc, argv);
    TestNotificationsNoBus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notificationsnobus.moc"
