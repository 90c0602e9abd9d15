// The update check of the main window against a real HTTP server on 127.0.0.1: its three alerts, and the
// hand-over to the update window.
#include "AlertRecorder.h"
#include "LocalHttpServer.h"
#include "TestSettings.h"
#include "UpdateListSamples.h"
#include "app/KestraneCTRL.h"
#include "platform/Strings.h"
#include "prefs/PrefsControl.h"
#include "update/UpdateControl.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QtTest>

namespace {

// Path of the update list on the test server; init() points the application at it before each
// test.
const QString kListPath = QStringLiteral("/updates/kestr2check.xml");

// Finds a main-window action by object name and stops the run if it is missing, rather than
// failing later on a null pointer.
QAction* action(KestraneCTRL& controller, const char* name) {
    auto* found = controller.mainWindow()->findChild<QAction*>(QLatin1String(name));
    if (!found)
        qFatal("no action %s in the main window", name);
    return found;
}

} // namespace

class TestUpdateCheck final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void noUsableAnswer_data();
    void noUsableAnswer();
    void upToDate();
    void offerDeclined();
    void offerAcceptedTwice();
    void menuCommands();

private:
    // Serves a complete list offering `version`, with its download link on the same server.
    void serveList(const QString& version) {
        m_server->setRoute(
            kListPath, LocalHttpServer::Route::page(
                           200, UpdateListSamples::fullList(version, m_server->url("/k.tar.gz").toString())));
    }

    LocalHttpServer* m_server = nullptr;
};

// Isolates the settings and loads the English strings so that alerts can be compared with
// Strings::text. no_proxy keeps loopback requests away from a proxy set in the environment. The
// server lives for the whole run.
void TestUpdateCheck::initTestCase() {
    TestSettings::isolate();
    QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
    qputenv("no_proxy", "127.0.0.1,localhost");
    m_server = new LocalHttpServer(this);
}

// Each test starts with no routes and zero hits. The update URL is set again because the no-server
// row replaces it.
void TestUpdateCheck::init() {
    m_server->clearRoutes();
    qputenv("KESTRANE_UPDATE_URL", m_server->url(kListPath).toEncoded());
}

// Every row must end in the same "no usable answer" alert: no listener, an error status, a body
// that is not a property list, a root that is not a dictionary, a dictionary without lastVersion,
// and a link that is not a web link.
void TestUpdateCheck::noUsableAnswer_data() {
    QTest::addColumn<int>("status"); // -1: no server at all
    QTest::addColumn<QByteArray>("body");

    const QByteArray link = "<key>link</key><string>https://kestrane.org/k.tar.gz</string>";
    QTest::newRow("no server") << -1 << QByteArray();
    QTest::newRow("error page") << 404 << QByteArray("<html>Not found</html>");
    QTest::newRow("not a property list") << 200 << QByteArray("Kestrane 9.9 is out!");
    QTest::newRow("array root") << 200 << QByteArray("<plist><array><string>9.9</string></array></plist>");
    QTest::newRow("no lastVersion") << 200 << UpdateListSamples::plist(link);
    QTest::newRow("link to a local file")
        << 200 << UpdateListSamples::fullList("9.9", QStringLiteral("file:///home/user/.bashrc"));
}

void TestUpdateCheck::noUsableAnswer() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    // Points the check at a port where nothing listens; init() restores the URL for the next row.
    if (status < 0)
        qputenv("KESTRANE_UPDATE_URL", QStringLiteral("http://127.0.0.1:%1%2")
                                           .arg(LocalHttpServer::unusedPort())
                                           .arg(kListPath)
                                           .toUtf8());
    else
        m_server->setRoute(kListPath, LocalHttpServer::Route::page(status, body));

    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.checkForUpdate();
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL41"));
    QCOMPARE(alerts.shown.first().informative, Strings::text("KestraneCTRL42"));
    QCOMPARE(alerts.shown.first().defaultButton, QStringLiteral("OK"));
    QVERIFY(alerts.shown.first().alternateButton.isEmpty());
    // No update window was made for a failed check.
    QVERIFY(!controller.updateController());
}

void TestUpdateCheck::upToDate() {
    // Offering the running version gives the "up to date" alert, which names that version and has
    // a single button.
    serveList(QStringLiteral(KESTRANE_VERSION));
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.checkForUpdate();
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL37"));
    QCOMPARE(alerts.shown.first().informative, Strings::text("KestraneCTRL38").arg(KESTRANE_VERSION));
    QVERIFY(alerts.shown.first().alternateButton.isEmpty());
    QVERIFY(!controller.updateController());
}

void TestUpdateCheck::offerDeclined() {
    serveList(QStringLiteral(KESTRANE_VERSION ".0")); // spelled differently is still an offer
    AlertRecorder alerts;
    // The recorded answer 0 declines the offer: no update window is made, and the list is fetched
    // only once.
    alerts.answers = {0};
    KestraneCTRL controller;
    controller.checkForUpdate();
    QCOMPARE(alerts.shown.size(), 1);
    const AlertSpec offer = alerts.shown.first();
    QCOMPARE(offer.message, Strings::text("KestraneCTRL39"));
    QCOMPARE(offer.informative, Strings::text("KestraneCTRL40").arg(KESTRANE_VERSION ".0"));
    QCOMPARE(offer.defaultButton, Strings::text("KestraneCTRL18"));
    QCOMPARE(offer.alternateButton, Strings::text("KestraneCTRL19"));
    QVERIFY(!controller.updateController());
    QCOMPARE(m_server->hits(kListPath), 1);
}

// No answer is queued here and the offer is taken: the update window appears and fetches the list
// a second time to fill itself.
void TestUpdateCheck::offerAcceptedTwice() {
    serveList(QStringLiteral("9.9"));
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.checkForUpdate();
    UpdateControl* updates = controller.updateController();
    QVERIFY(updates);
    QVERIFY(updates->window()->isVisible());
    QCOMPARE(updates->window()->findChild<QLabel*>("version")->text(), QStringLiteral("9.9"));
    QCOMPARE(m_server->hits(kListPath), 2); // the check, then the window's filling

    // Accepted again: the same window comes back as it was, without filling it again.
    updates->window()->hide();
    // The server now offers 10.0, yet the window still shows 9.9. The check fetches the list a
    // third time and shows its offer, but the existing window comes back without being filled
    // again.
    serveList(QStringLiteral("10.0"));
    controller.checkForUpdate();
    QCOMPARE(controller.updateController(), updates);
    QVERIFY(updates->window()->isVisible());
    QCOMPARE(updates->window()->findChild<QLabel*>("version")->text(), QStringLiteral("9.9"));
    QCOMPARE(m_server->hits(kListPath), 3);
    QCOMPARE(alerts.shown.size(), 2);
}

// Triggers the actions as the menu would. The check command shows the up-to-date alert, and the
// preferences command makes its window on first use and shows that same window again later.
void TestUpdateCheck::menuCommands() {
    serveList(QStringLiteral(KESTRANE_VERSION));
    AlertRecorder alerts;
    KestraneCTRL controller;
    action(controller, "actionCheckForUpdates")->trigger();
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL37"));

    QVERIFY(!controller.prefsController());
    action(controller, "actionPreferences")->trigger();
    PrefsControl* prefs = controller.prefsController();
    QVERIFY(prefs);
    QVERIFY(prefs->window()->isVisible());
    prefs->window()->hide();
    action(controller, "actionPreferences")->trigger();
    QCOMPARE(controller.prefsController(), prefs);
    QVERIFY(prefs->window()->isVisible());
}

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
