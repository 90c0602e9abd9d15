// The update list: its reader, the rules for acting on it, and its fetch from a real HTTP server.
#include "LocalHttpServer.h"
#include "UpdateListSamples.h"
#include "update/UpdateList.h"

#include <QtTest>

using UpdateListSamples::fullList;
using UpdateListSamples::plist;

// Both types are used as QTest data columns, which requires them to be registered metatypes.
Q_DECLARE_METATYPE(UpdateList)
Q_DECLARE_METATYPE(UpdateCheckOutcome)

namespace {

// This is the list expected from reading fullList("1.2", link), field for field. The changes map
// holds one string list per language key.
UpdateList completeList() {
    UpdateList list;
    list.lastVersion = QStringLiteral("1.2");
    list.dateSortie = QStringLiteral("2024-05-14");
    list.sysMin = QStringLiteral("Debian 12");
    list.tailleTotale = QStringLiteral("12.0");
    list.link = QStringLiteral("https://kestrane.org/dl/Kestrane-1.2.tar.gz");
    list.changes.insert(QStringLiteral("changes"),
                        {QStringLiteral("Faster H.264"), QStringLiteral("Fixed & tested")});
    list.changes.insert(QStringLiteral("changements"), {QStringLiteral("H.264 plus rapide")});
    return list;
}

// Builds a list where only lastVersion is set. Rows use it to show that every other entry in their
// input was dropped.
UpdateList versionOnly(const QString& version) {
    UpdateList list;
    list.lastVersion = version;
    return list;
}

} // namespace

class TestUpdateList final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void readUpdateList_data();
    void readUpdateList();
    void isAcceptableLink_data();
    void isAcceptableLink();
    void usableAndOutcome_data();
    void usableAndOutcome();
    void totSizeOf_data();
    void totSizeOf();
    void proposedFileName_data();
    void proposedFileName();
    void endpoint();

    void fetch_data();
    void fetch();
    void fetchFollowsRedirect();
    void fetchGivesUpOnSilentServer();
    void fetchWithoutServer();

private:
    // Created with this object as its Qt parent, so it is destroyed along with it. All fetch slots
    // share it and set their own routes before fetching.
    LocalHttpServer* m_server = nullptr;
};

void TestUpdateList::initTestCase() {
    // Keeps requests to the local server away from any proxy named in the environment. It is set
    // before the server exists and before any fetch runs.
    qputenv("no_proxy", "127.0.0.1,localhost");
    m_server = new LocalHttpServer(this);
}

void TestUpdateList::readUpdateList_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<UpdateList>("expected");

    const QByteArray complete = fullList("1.2", "https://kestrane.org/dl/Kestrane-1.2.tar.gz");
    QTest::newRow("complete") << complete << true << completeList();
    // An empty dictionary still reads successfully, but every field stays empty, so the list is
    // readable yet unusable.
    QTest::newRow("empty dictionary") << plist("") << true << UpdateList{};
    QTest::newRow("without lastVersion")
        << plist("<key>sysMin</key><string>Debian 12</string>") << true << [] {
               UpdateList list;
               list.sysMin = QStringLiteral("Debian 12");
               return list;
           }();
    // A value of the wrong type drops only that entry: the read still succeeds with readable true.
    QTest::newRow("version as a number is ignored")
        << plist("<key>lastVersion</key><integer>2</integer>") << true << UpdateList{};
    QTest::newRow("size as a real is ignored")
        << plist("<key>tailleTotale</key><real>12.5</real><key>lastVersion</key><string>1.3</string>") << true
        << versionOnly(QStringLiteral("1.3"));
    QTest::newRow("booleans and dates are ignored")
        << plist("<key>link</key><true/><key>dateSortie</key><date>2024-05-14T00:00:00Z</date>"
                 "<key>lastVersion</key><string>1.3</string>")
        << true << versionOnly(QStringLiteral("1.3"));
    QTest::newRow("unknown keys are ignored")
        << plist("<key>news</key><string>x</string><key>lastVersion</key><string>1.3</string>") << true
        << versionOnly(QStringLiteral("1.3"));
    // Only top-level keys count. The nested 9.9 is ignored and the outer 1.3 is kept.
    QTest::newRow("nested dictionary keeps its keys")
        << plist("<key>inner</key><dict><key>lastVersion</key><string>9.9</string></dict>"
                 "<key>lastVersion</key><string>1.3</string>")
        << true << versionOnly(QStringLiteral("1.3"));
    QTest::newRow("only a nested version")
        << plist("<key>inner</key><dict><key>lastVersion</key><string>9.9</string>"
                 "</dict>")
        << true << UpdateList{};
    // Only direct string children are kept, in order: the integer, the dictionary and the inner
    // array are skipped, leaving "a" and "b".
    QTest::newRow("array keeps its strings only")
        << plist("<key>changes</key><array><string>a</string><integer>3</integer>"
                 "<dict><key>x</key><string>y</string></dict><array><string>z</string></array><string>b</"
                 "string>"
                 "</array>")
        << true << [] {
               UpdateList list;
               list.changes.insert(QStringLiteral("changes"), {QStringLiteral("a"), QStringLiteral("b")});
               return list;
           }();
    // Entities are decoded, and the UTF-8 bytes written as escapes must come out as é.
    QTest::newRow("entities and non-ASCII")
        << plist("<key>lastVersion</key><string>1.3 &lt;b&gt; &amp; \xc3\xa9t\xc3\xa9</string>") << true
        << versionOnly(QStringLiteral("1.3 <b> & été"));
    // White space after the closing tag is accepted, while any other text fails the read, as the
    // "text after the end" row shows.
    QTest::newRow("white space after the end") << complete + "\n  \n" << true << completeList();
    // A repeated key does not fail the read; its later value replaces the earlier one.
    QTest::newRow("later key wins")
        << plist("<key>lastVersion</key><string>1.0</string><key>lastVersion</key><string>1.1</string>")
        << true << versionOnly(QStringLiteral("1.1"));

    // From here on, every row is unreadable, so the expected list is never compared.
    QTest::newRow("empty") << QByteArray() << false << UpdateList{};
    QTest::newRow("garbage") << QByteArray("\x01\x02 not xml at all \xff") << false << UpdateList{};
    QTest::newRow("error page") << QByteArray("<html><body><h1>404 Not Found</h1></body></html>") << false
                                << UpdateList{};
    QTest::newRow("array root") << QByteArray(
                                       "<plist version=\"1.0\"><array><string>1.2</string></array></plist>")
                                << false << UpdateList{};
    QTest::newRow("string root") << QByteArray("<plist version=\"1.0\"><string>1.2</string></plist>") << false
                                 << UpdateList{};
    QTest::newRow("dictionary without plist")
        << QByteArray("<dict><key>lastVersion</key><string>1.2</string></dict>") << false << UpdateList{};
    // Half of the complete sample leaves unclosed elements.
    QTest::newRow("cut short") << complete.left(complete.size() / 2) << false << UpdateList{};
    QTest::newRow("text after the end") << complete + "trailing" << false << UpdateList{};
    // The root element must hold exactly one value, and that value must be a dictionary.
    QTest::newRow("two values") << QByteArray("<plist><dict/><dict/></plist>") << false << UpdateList{};
    QTest::newRow("value without key") << plist("<string>1.2</string>") << false << UpdateList{};
    // Markup inside a string fails the whole read, not just that one entry.
    QTest::newRow("markup inside a string")
        << plist("<key>lastVersion</key><string>1<b/>2</string>") << false << UpdateList{};
}

void TestUpdateList::readUpdateList() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QFETCH(UpdateList, expected);

    const std::optional<UpdateList> list = ::readUpdateList(bytes);
    QCOMPARE(list.has_value(), readable);
    // Each field is compared separately so that a failure names the field that differs.
    if (readable) {
        QCOMPARE(list->lastVersion, expected.lastVersion);
        QCOMPARE(list->dateSortie, expected.dateSortie);
        QCOMPARE(list->sysMin, expected.sysMin);
        QCOMPARE(list->tailleTotale, expected.tailleTotale);
        QCOMPARE(list->link, expected.link);
        QCOMPARE(list->changes, expected.changes);
    }
}

void TestUpdateList::isAcceptableLink_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("acceptable");

    // Only http and https links that have a host are accepted, and the scheme is matched
    // regardless of case.
    QTest::newRow("https") << "https://kestrane.org/dl/Kestrane-1.2.tar.gz" << true;
    QTest::newRow("http with port and query") << "http://127.0.0.1:8080/get?file=k.tar.gz" << true;
    QTest::newRow("scheme in capitals") << "HTTPS://kestrane.org/k.tar.gz" << true;
    QTest::newRow("ftp") << "ftp://kestrane.org/k.tar.gz" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("relative path") << "/dl/k.tar.gz" << false;
    QTest::newRow("no host") << "https://" << false;
    // A link beginning with '-' is refused. So is one containing a space or a line break, both of
    // which could split it into separate arguments.
    QTest::newRow("curl option") << "-o/tmp/x" << false;
    QTest::newRow("space inside") << "https://kestrane.org/my file.tar.gz" << false;
    QTest::newRow("leading space") << " https://kestrane.org/k.tar.gz" << false;
    QTest::newRow("line break") << "https://kestrane.org/k.tar.gz\n-o /tmp/x" << false;
}

void TestUpdateList::isAcceptableLink() {
    QFETCH(QString, link);
    QFETCH(bool, acceptable);
    QCOMPARE(::isAcceptableLink(link), acceptable);
}

void TestUpdateList::usableAndOutcome_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("running");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<UpdateCheckOutcome>("outcome");

    const QString link = QStringLiteral("https://kestrane.org/dl/k.tar.gz");
    // Versions are compared only for equality, never ordered.
    QTest::newRow("same version") << fullList("1.2", link) << "1.2" << true << UpdateCheckOutcome::UpToDate;
    QTest::newRow("newer version") << fullList("1.3", link) << "1.2" << true
                                   << UpdateCheckOutcome::NewVersion;
    // The older 1.1 still counts as NewVersion, because it differs from the running 1.2.
    QTest::newRow("older version") << fullList("1.1", link) << "1.2" << true
                                   << UpdateCheckOutcome::NewVersion;
    // "1.2.0" and "1.2" are different strings, so the result is NewVersion.
    QTest::newRow("spelled differently")
        << fullList("1.2.0", link) << "1.2" << true << UpdateCheckOutcome::NewVersion;
    // An unusable list gives NoAnswer, whatever version it names.
    QTest::newRow("no version") << plist("<key>link</key><string>https://kestrane.org/k</string>") << "1.2"
                                << false << UpdateCheckOutcome::NoAnswer;
    // An empty version is unusable even when the running version is empty too, so two empty
    // strings never count as UpToDate.
    QTest::newRow("empty version") << fullList("", link) << "" << false << UpdateCheckOutcome::NoAnswer;
    QTest::newRow("no link") << plist("<key>lastVersion</key><string>1.3</string>") << "1.2" << false
                             << UpdateCheckOutcome::NoAnswer;
    QTest::newRow("link to a local file")
        << fullList("1.3", "file:///etc/passwd") << "1.2" << false << UpdateCheckOutcome::NoAnswer;
    // updateCheckOutcome takes the optional itself, so an unreadable body also maps to NoAnswer.
    QTest::newRow("unreadable") << QByteArray("nothing") << "1.2" << false << UpdateCheckOutcome::NoAnswer;
}

void TestUpdateList::usableAndOutcome() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, running);
    QFETCH(bool, usable);
    QFETCH(UpdateCheckOutcome, outcome);

    const std::optional<UpdateList> list = ::readUpdateList(bytes);
    // isUsable is only called on a list that was actually read.
    QCOMPARE(list.has_value() && isUsable(*list), usable);
    QCOMPARE(updateCheckOutcome(list, running), outcome);
}

void TestUpdateList::totSizeOf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size");

    // The number is read from the start of the text: leading spaces are skipped and reading stops
    // at the first character that cannot continue it.
    QTest::newRow("decimal") << "12.0" << 12.0;
    QTest::newRow("leading spaces") << "   7" << 7.0;
    QTest::newRow("with a unit") << "3.5 MB" << 3.5;
    // "12,5" stops at the comma and gives 12. "3.5 MB" gives 3.5 and "1e2" gives 100.
    QTest::newRow("decimal comma stops the number") << "12,5" << 12.0;
    QTest::newRow("exponent") << "1e2" << 100.0;
    // Text with no leading number, or empty text, gives 0.
    QTest::newRow("no number") << "about twelve" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TestUpdateList::totSizeOf() {
    QFETCH(QString, text);
    QFETCH(double, size);
    QCOMPARE(::totSizeOf(text), size);
}

void TestUpdateList::proposedFileName_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("name");

    // The name is the last path component, percent-decoded. A link ending in '/' gives an empty
    // name.
    QTest::newRow("last component") << "https://kestrane.org/dl/1.2/Kestrane-1.2.tar.gz"
                                    << "Kestrane-1.2.tar.gz";
    QTest::newRow("escaped space") << "https://kestrane.org/dl/Kestrane%201.2.zip"
                                   << "Kestrane 1.2.zip";
    QTest::newRow("folder link") << "https://kestrane.org/dl/"
                                 << "";
}

void TestUpdateList::proposedFileName() {
    QFETCH(QString, link);
    QFETCH(QString, name);
    QCOMPARE(::proposedFileName(link), name);
}

void TestUpdateList::endpoint() {
    // With the variable unset, the default endpoint must use https with this path. Its host is
    // checked only for being non-empty.
    qunsetenv("KESTRANE_UPDATE_URL");
    const QUrl ours = updateEndpoint();
    QCOMPARE(ours.scheme(), QStringLiteral("https"));
    QCOMPARE(ours.path(), QStringLiteral("/updates/kestr2check.xml"));
    QVERIFY(!ours.host().isEmpty());

    // The variable replaces the whole URL. It is unset afterwards so the setting does not carry
    // over into later slots.
    qputenv("KESTRANE_UPDATE_URL", "http://127.0.0.1:1/updates/kestr2check.xml");
    QCOMPARE(updateEndpoint(), QUrl(QStringLiteral("http://127.0.0.1:1/updates/kestr2check.xml")));
    qunsetenv("KESTRANE_UPDATE_URL");
}

void TestUpdateList::fetch_data() {
    QTest::addColumn<LocalHttpServer::Route>("route");
    QTest::addColumn<bool>("answered");

    const QByteArray list = fullList("1.3", "https://kestrane.org/dl/k.tar.gz");
    using Route = LocalHttpServer::Route;
    QTest::newRow("list") << Route::page(200, list) << true;
    QTest::newRow("list in slices") << Route::sliced(list, 4, 30) << true;
    QTest::newRow("not found") << Route::page(404, "<html>Not found</html>") << false;
    // A 500 status fails the fetch even though its body is a valid list, so the status is checked
    // and not just the body.
    QTest::newRow("server error with a list") << Route::page(500, list) << false;
    // Each of these bodies arrives with status 200 yet yields nothing, so a fetch both reads the
    // list and requires it to be usable.
    QTest::newRow("not a property list") << Route::page(200, "lastVersion=1.3") << false;
    QTest::newRow("array root") << Route::page(200, "<plist><array><string>1.3</string></array></plist>")
                                << false;
    QTest::newRow("no version") << Route::page(200, plist("<key>link</key><string>https://k.org/k</string>"))
                                << false;
    QTest::newRow("ftp link") << Route::page(200, fullList("1.3", "ftp://kestrane.org/k.tar.gz")) << false;
    // Both bodies would read as a list (white space may follow it): only the transfer can fail them.
    const QByteArray padded = list + QByteArray(4000, ' ');
    // The connection closes 100 bytes into the 4000 spaces of padding. The part received would
    // read fine on its own, so the failure must come from the broken transfer.
    QTest::newRow("cut connection") << Route::cut(padded, list.size() + 100) << false;
    // 3 << 20 adds 3,145,728 bytes of spaces. The fetch must refuse the body even though its
    // content would read as a list.
    QTest::newRow("far too large") << Route::page(200, list + QByteArray(3 << 20, ' ')) << false;
}

void TestUpdateList::fetch() {
    QFETCH(LocalHttpServer::Route, route);
    QFETCH(bool, answered);

    // Every row uses the same path, and setRoute replaces the route left there by the previous
    // row.
    m_server->setRoute(QStringLiteral("/updates/kestr2check.xml"), route);
    const std::optional<UpdateList> list =
        fetchUpdateList(m_server->url(QStringLiteral("/updates/kestr2check.xml")));
    QCOMPARE(list.has_value(), answered);
    if (answered)
        QCOMPARE(list->lastVersion, QStringLiteral("1.3"));
}

void TestUpdateList::fetchFollowsRedirect() {
    m_server->setRoute(
        QStringLiteral("/moved.xml"),
        LocalHttpServer::Route::page(200, fullList("1.4", "https://kestrane.org/dl/k.tar.gz")));
    // The checked path only redirects. The result can be 1.4 only if fetchUpdateList follows the
    // redirect to /moved.xml.
    m_server->setRoute(QStringLiteral("/updates/kestr2check.xml"),
                       LocalHttpServer::Route::redirect(m_server->url(QStringLiteral("/moved.xml"))));
    const std::optional<UpdateList> list =
        fetchUpdateList(m_server->url(QStringLiteral("/updates/kestr2check.xml")));
    QVERIFY(list);
    QCOMPARE(list->lastVersion, QStringLiteral("1.4"));
}

void TestUpdateList::fetchGivesUpOnSilentServer() {
    m_server->setRoute(QStringLiteral("/silent.xml"), LocalHttpServer::Route::silent());
    QElapsedTimer clock;
    clock.start();
    // The second argument is a time-out that must end the wait well before the 5-second bound
    // checked next.
    QVERIFY(!fetchUpdateList(m_server->url(QStringLiteral("/silent.xml")), 300));
    QVERIFY2(clock.elapsed() < 5000, "the time-out was not applied");
}

void TestUpdateList::fetchWithoutServer() {
    // unusedPort gives a port with nothing listening, so the connection fails and nothing is
    // returned.
    const QUrl nowhere(
        QStringLiteral("http://127.0.0.1:%1/updates/kestr2check.xml").arg(LocalHttpServer::unusedPort()));
    QVERIFY(!fetchUpdateList(nowhere));
}

QTEST_GUILESS_MAIN(TestUpdateList)
#include "tst_updatelist.moc"
