// The update window with a real HTTP server on 127.0.0.1 and the real /usr/bin/curl: filling, the download
// with its progress, stopping, failing, and the end.
#include "AlertRecorder.h"
#include "FolderOpener.h"
#include "LocalHttpServer.h"
#include "UpdateListSamples.h"
#include "platform/Strings.h"
#include "update/UpdateControl.h"
#include "update/UpdateDownload.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The list path that initTestCase gives the application.
const QString kListPath = QStringLiteral("/updates/kestr2check.xml");
// The download path the list links to. It has no route unless a test adds one, so by default it
// answers 404.
const QString kFilePath = QStringLiteral("/dl/Kestrane-1.3.tar.gz");

// Looks up a child widget of the update window by type and object name; a missing widget stops the
// run.
template <typename T> T* field(const UpdateControl& controller, const char* name) {
    auto* widget = controller.window()->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no field %s in the update window", name);
    return widget;
}

QString text(const UpdateControl& controller, const char* name) {
    return field<QLabel>(controller, name)->text();
}

// Random bytes from a fixed seed, so every run serves the same file and any truncated or altered
// download fails the comparison with contents().
QByteArray payload(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

// Empty when the file cannot be opened, so a missing download never equals a non-empty payload.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A range of 0 to 0 makes a QProgressBar show a busy bar with no percentage.
bool isIndeterminate(const QProgressBar* bar) {
    return bar->minimum() == 0 && bar->maximum() == 0;
}

} // namespace

class TestUpdateControl final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fillShowsTheRelease();
    void fillWithoutAnswer_data();
    void fillWithoutAnswer();
    void downloadToCompletion_data();
    void downloadToCompletion();
    void chunkReadings();
    void stopDownload();
    void failingDownload_data();
    void failingDownload();
    void cancelledSavePanel();
    void listUnreadableWhenDownloadStarts();

private:
    // Starts a download into `destination` from the filled window, as a press and the save panel's OK would.
    void startDownload(UpdateControl& controller, const QString& destination);

    LocalHttpServer* m_server = nullptr;
    std::unique_ptr<AlertRecorder> m_alerts;
    std::unique_ptr<QTemporaryDir> m_folder;
};

// The tests run the real curl at kCurlPath, so they stop at once if it is missing. no_proxy keeps
// loopback requests away from a proxy set in the environment.
void TestUpdateControl::initTestCase() {
    QVERIFY(QFile::exists(QString::fromLatin1(UpdateControl::kCurlPath)));
    QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
    qputenv("no_proxy", "127.0.0.1,localhost");
    m_server = new LocalHttpServer(this);
    qputenv("KESTRANE_UPDATE_URL", m_server->url(kListPath).toEncoded());
}

// Every test starts with a list offering 1.3 that links to kFilePath, plus a fresh alert recorder
// and temporary folder.
void TestUpdateControl::init() {
    m_server->clearRoutes();
    m_server->setRoute(kListPath,
                       LocalHttpServer::Route::page(
                           200, UpdateListSamples::fullList("1.3", m_server->url(kFilePath).toString())));
    m_alerts = std::make_unique<AlertRecorder>();
    // Odd characters in the folder: the path goes to curl as one argument, never through a shell.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("dl 'q' $x `y` \xc3\xa9")));
}

// Drops the recorder and deletes the temporary folder with everything downloaded into it.
void TestUpdateControl::cleanup() {
    m_alerts.reset();
    m_folder.reset();
}

void TestUpdateControl::startDownload(UpdateControl& controller, const QString& destination) {
    // The queued path answers the save panel that the button opens. The first wait sees that
    // answer used, and the second sees curl started.
    FilePanels::queueTestAnswer(destination);
    field<QPushButton>(controller, "comm")->click();
    QTRY_VERIFY(!FilePanels::hasQueuedTestAnswers());
    QTRY_VERIFY(controller.isDownloading());
}

// Filling shows each entry of the list in its label, offers a download on the button with a busy
// bar, and fetches the list exactly once.
void TestUpdateControl::fillShowsTheRelease() {
    UpdateControl controller;
    controller.startUpdate(1);

    QVERIFY(controller.window()->isVisible());
    QVERIFY(m_alerts->shown.isEmpty());
    QCOMPARE(controller.window()->windowTitle(), Strings::text("updateControl13"));
    QCOMPARE(text(controller, "title"), Strings::text("updateControl12"));
    QCOMPARE(text(controller, "version"), QStringLiteral("1.3"));
    QCOMPARE(text(controller, "datesortie"), QStringLiteral("2024-05-14"));
    QCOMPARE(text(controller, "sysmini"), QStringLiteral("Debian 12"));
    QCOMPARE(text(controller, "taille"), QStringLiteral("12.0"));
    // The status line is built from the size entry of the list, 12.0 here.
    QCOMPARE(text(controller, "status"), sizeStatus(12.0));
    QCOMPARE(field<QPushButton>(controller, "comm")->text(), Strings::text("updateControl1"));
    QVERIFY(isIndeterminate(field<QProgressBar>(controller, "progressUpdate")));

    // The English list of changes, one entry a line; the French one is for French desktops.
    const auto* changes = field<QPlainTextEdit>(controller, "changesView");
    QCOMPARE(changes->toPlainText(), QStringLiteral("Faster H.264\nFixed & tested\n"));
    QVERIFY(changes->isReadOnly());
    QCOMPARE(changes->textInteractionFlags(), Qt::NoTextInteraction);
    QCOMPARE(m_server->hits(kListPath), 1);
}

// Every row must give the same "list unreadable" alert and leave the window hidden with its
// default title.
void TestUpdateControl::fillWithoutAnswer_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("error page") << 404 << QByteArray("<html>Not found</html>");
    QTest::newRow("not a property list") << 200 << QByteArray("lastVersion = 1.3");
    QTest::newRow("array root") << 200 << QByteArray("<plist><array><string>1.3</string></array></plist>");
    QTest::newRow("link that is no web link")
        << 200 << UpdateListSamples::fullList("1.3", QStringLiteral("file:///etc/passwd"));
}

void TestUpdateControl::fillWithoutAnswer() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    m_server->setRoute(kListPath, LocalHttpServer::Route::page(status, body));

    UpdateControl controller;
    controller.startUpdate(1);
    QCOMPARE(m_alerts->shown.size(), 1);
    QCOMPARE(m_alerts->shown.first().message, Strings::text("updateControl3"));
    QCOMPARE(m_alerts->shown.first().informative, Strings::text("updateControl4"));
    QVERIFY(m_alerts->shown.first().alternateButton.isEmpty());
    QVERIFY(!controller.window()->isVisible());
    QCOMPARE(text(controller, "title"), Strings::text("updateControl12"));
}

void TestUpdateControl::downloadToCompletion_data() {
    QTest::addColumn<bool>("redirected");
    QTest::newRow("direct link") << false;
    QTest::newRow("link that redirects") << true;
}

// 400 KiB sent in 8 slices 150 ms apart: 7 gaps make about 1.05 s, long enough for curl to print
// percentages between 0 and 100.
void TestUpdateControl::downloadToCompletion() {
    QFETCH(bool, redirected);
    const QByteArray file = payload(400 * 1024);
    const QString served = redirected ? QStringLiteral("/mirror/Kestrane-1.3.tar.gz") : kFilePath;
    m_server->setRoute(served, LocalHttpServer::Route::sliced(file, 8, 150));
    // The file's own path answers 302 toward the mirror path, so curl has to follow the redirect
    // to get the bytes.
    if (redirected)
        m_server->setRoute(kFilePath, LocalHttpServer::Route::redirect(m_server->url(served)));

    UpdateControl controller;
    controller.startUpdate(1);
    FolderOpener opener;
    auto* progress = field<QProgressBar>(controller, "progressUpdate");
    QList<int> values;
    // Records every value the bar takes, to check the progress afterwards.
    connect(progress, &QProgressBar::valueChanged, this, [&values](int value) { values.append(value); });

    const QString folder = m_folder->path() + QStringLiteral("/dl 'q' $x `y` \xc3\xa9");
    // Quotes in the file name and odd characters in the folder test that the path reaches curl
    // unaltered.
    const QString destination = folder + QStringLiteral("/Kestrane \"1.3\".tar.gz");
    startDownload(controller, destination);

    // Exactly one save panel was shown, with the file name taken from the link.
    const QList<FilePanels::PanelSpec> panels = FilePanels::takeShownPanels();
    QCOMPARE(panels.size(), 1);
    QCOMPARE(panels.first().prompt, Strings::text("updateControl2"));
    QCOMPARE(panels.first().proposedFileName, QStringLiteral("Kestrane-1.3.tar.gz"));
    QCOMPARE(field<QPushButton>(controller, "comm")->text(), Strings::text("updateControl6"));
    // While downloading, the bar has a percentage range instead of the busy state.
    QCOMPARE(progress->maximum(), 100);

    // The end: the sheet, then the window goes and the folder opens.
    QTRY_VERIFY_WITH_TIMEOUT(!controller.window()->isVisible(), 15000);
    QCOMPARE(m_alerts->shown.size(), 1);
    QCOMPARE(m_alerts->shown.first().message, Strings::text("updateControl8"));
    QCOMPARE(m_alerts->shown.first().informative, Strings::text("updateControl9"));
    // The folder that holds the download is opened, not the file itself.
    QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    QCOMPARE(contents(destination), file);
    QCOMPARE(progress->value(), 100);
    QCOMPARE(text(controller, "status"), endedStatus(12.0));
    QVERIFY(!controller.isDownloading());

    // curl's percentages were shown on the way, below 100 until the end.
    const bool sawProgress =
        std::any_of(values.cbegin(), values.cend(), [](int v) { return v >= 1 && v < 100; });
    QVERIFY2(sawProgress, qPrintable(QStringLiteral("progress values: %1").arg(values.size())));
    // The last recorded value is the final 100 checked above. Every value before it must stay
    // below 100.
    values.removeLast();
    QVERIFY(std::all_of(values.cbegin(), values.cend(), [](int v) { return v < 100; }));
}

// With a silent server curl prints no percentage, so the test feeds getData chunks shaped like
// curl's bar: a carriage return, '#' marks, spaces and a number.
void TestUpdateControl::chunkReadings() {
    // A server that never answers: curl waits and prints no percentage of its own.
    m_server->setRoute(kFilePath, LocalHttpServer::Route::silent());
    UpdateControl controller;
    controller.startUpdate(1);
    startDownload(controller, m_folder->path() + QStringLiteral("/k.tar.gz"));
    auto* progress = field<QProgressBar>(controller, "progressUpdate");

    const QByteArray bar = "\r" + QByteArray(30, '#') + QByteArray(40, ' ');
    controller.getData(bar + "45.3%");
    QCOMPARE(text(controller, "status"), progressStatus(45.3, 12.0));
    QCOMPARE(progress->value(), 45);

    // None of these may change the reading: a lower value, a 100% before the end, a chunk with no
    // leading carriage return, and a bar with no number.
    for (const QByteArray& ignored : {bar + " 0.4%", bar + "100.0%", QByteArray("5.2%"), bar}) {
        controller.getData(ignored);
        QCOMPARE(text(controller, "status"), progressStatus(45.3, 12.0));
        QCOMPARE(progress->value(), 45);
    }
    controller.getData(bar + "50.0%");
    QCOMPARE(progress->value(), 50);
    // The button now stops the download, which must end at once.
    field<QPushButton>(controller, "comm")->click();
    QVERIFY(!controller.isDownloading());
}

void TestUpdateControl::stopDownload() {
    // Half the file at once, the rest much later: the download is stopped in between.
    const QByteArray file = payload(300 * 1024);
    // Two slices 60 s apart: the first half arrives at once, and the second never arrives within
    // the test.
    m_server->setRoute(kFilePath, LocalHttpServer::Route::sliced(file, 2, 60000));
    UpdateControl controller;
    controller.startUpdate(1);
    auto* progress = field<QProgressBar>(controller, "progressUpdate");
    auto* comm = field<QPushButton>(controller, "comm");
    const QString destination = m_folder->path() + QStringLiteral("/Kestrane-1.3.tar.gz");
    startDownload(controller, destination);
    // At least one percent shown means that curl has written part of the file.
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 1, 10000);
    // An optional picture of the window mid-download, saved only when the environment names a
    // folder for it.
    if (const QByteArray shots = qgetenv("KESTRANE_SCREENSHOT_DIR"); !shots.isEmpty())
        controller.window()->grab().save(QString::fromLocal8Bit(shots) +
                                         QStringLiteral("/update-window.png"));

    // While curl runs the window refuses to close, with a beep.
    const int beeps = Alerts::beepCount();
    // close() returns false and the window stays, with exactly one beep.
    QVERIFY(!controller.window()->close());
    QVERIFY(controller.window()->isVisible());
    QCOMPARE(Alerts::beepCount(), beeps + 1);

    const int closedBefore = m_server->closedConnections();
    comm->click();
    QVERIFY(!controller.isDownloading());
    QCOMPARE(comm->text(), Strings::text("updateControl1"));
    QVERIFY(isIndeterminate(progress));
    QCOMPARE(text(controller, "status"), endedStatus(12.0));
    // curl has really gone: it hung up on the server. What it wrote stays.
    QTRY_VERIFY_WITH_TIMEOUT(m_server->closedConnections() > closedBefore, 5000);
    const qint64 written = QFileInfo(destination).size();
    QVERIFY(written > 0 && written < file.size());
    QVERIFY(m_alerts->shown.isEmpty());

    // Once stopped, the window closes without another beep.
    QVERIFY(controller.window()->close());
    QCOMPARE(Alerts::beepCount(), beeps + 1);

    // The button starts a new download, through a new save panel.
    m_server->setRoute(kFilePath, LocalHttpServer::Route::page(200, file));
    FolderOpener opener;
    startDownload(controller, destination);
    QTRY_VERIFY_WITH_TIMEOUT(opener.opened.size() == 1, 10000);
    QCOMPARE(contents(destination), file);
}

// A 404 leaves an earlier file at the destination untouched. A cut connection leaves no file
// there, whether or not one existed before.
void TestUpdateControl::failingDownload_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("fileWasThere");
    QTest::addColumn<bool>("fileKept"); // the user's earlier file, untouched by curl

    QTest::newRow("error page") << "404" << false << false;
    QTest::newRow("error page, earlier file") << "404" << true << true;
    QTest::newRow("cut connection") << "cut" << false << false;
    QTest::newRow("cut connection, earlier file") << "cut" << true << false;
    QTest::newRow("no server") << "unreachable" << false << false;
}

void TestUpdateControl::failingDownload() {
    QFETCH(QString, failure);
    QFETCH(bool, fileWasThere);
    QFETCH(bool, fileKept);

    const QByteArray file = payload(200 * 1024);
    QByteArray list;
    // The body is cut after a third: 204800 / 3 gives 68266 bytes, then the connection closes.
    if (failure == u"cut") {
        m_server->setRoute(kFilePath, LocalHttpServer::Route::cut(file, file.size() / 3));
    } else if (failure == u"unreachable") {
        const QString nowhere =
            QStringLiteral("http://127.0.0.1:%1/k.tar.gz").arg(LocalHttpServer::unusedPort());
        m_server->setRoute(kListPath,
                           LocalHttpServer::Route::page(200, UpdateListSamples::fullList("1.3", nowhere)));
    } // "404": nothing is served at the file's path
    const QString destination = m_folder->path() + QStringLiteral("/Kestrane-1.3.tar.gz");
    if (fileWasThere) {
        QFile earlier(destination);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("the user's own file");
    }

    UpdateControl controller;
    controller.startUpdate(1);
    FolderOpener opener;
    startDownload(controller, destination);
    // Waits up to 10 s for curl to end on its own, then for the failure alert.
    QTRY_VERIFY_WITH_TIMEOUT(!controller.isDownloading(), 10000);
    QTRY_COMPARE(m_alerts->shown.size(), 1);

    const AlertSpec alert = m_alerts->shown.first();
    QCOMPARE(alert.message, Strings::text("updateControl14"));
    // The detail text carries curl's own error message, recognised by its "curl: (" prefix.
    QVERIFY2(alert.informative.contains(QStringLiteral("curl: (")), qPrintable(alert.informative));
    QCOMPARE(text(controller, "status"), failedStatus());
    QCOMPARE(field<QPushButton>(controller, "comm")->text(), Strings::text("updateControl1"));
    QVERIFY(isIndeterminate(field<QProgressBar>(controller, "progressUpdate")));
    QVERIFY(controller.window()->isVisible());
    QVERIFY(opener.opened.isEmpty());
    QCOMPARE(QFile::exists(destination), fileKept);
    if (fileKept)
        QCOMPARE(contents(destination), QByteArray("the user's own file"));
}

// An empty queued answer acts as a cancelled save panel: no download starts, the file is never
// requested, and the window may close.
void TestUpdateControl::cancelledSavePanel() {
    UpdateControl controller;
    controller.startUpdate(1);
    FilePanels::queueTestAnswer(QString());
    field<QPushButton>(controller, "comm")->click();
    QTRY_VERIFY(!FilePanels::hasQueuedTestAnswers());
    // A short wait gives a download that was started by mistake time to show up before the checks.
    QTest::qWait(50);
    QVERIFY(!controller.isDownloading());
    QCOMPARE(field<QPushButton>(controller, "comm")->text(), Strings::text("updateControl1"));
    QVERIFY(controller.windowShouldClose());
    QCOMPARE(m_server->hits(kFilePath), 0);
}

// The list is fetched again when the button is pressed. A 500 then gives the "list unreadable"
// alert before any save panel opens, and the window keeps the version shown when it was filled.
void TestUpdateControl::listUnreadableWhenDownloadStarts() {
    UpdateControl controller;
    controller.startUpdate(1);
    m_server->setRoute(kListPath, LocalHttpServer::Route::page(500, "<html>Down</html>"));
    field<QPushButton>(controller, "comm")->click();
    QCOMPARE(m_alerts->shown.size(), 1);
    QCOMPARE(m_alerts->shown.first().message, Strings::text("updateControl3"));
    QVERIFY(FilePanels::takeShownPanels().isEmpty());
    QVERIFY(!controller.isDownloading());
    QCOMPARE(text(controller, "version"), QStringLiteral("1.3"));
}

QTEST_MAIN(TestUpdateControl)
#include "tst_updatecontrol.moc"
