// The about box opened from the main window's menu: credits with live links, the gliding scroller under a
// clock of the test's own, the manual and the donation pages (handed to a handler of the test's own, so
// nothing outside opens).
#include "AlertRecorder.h"
#include "DesktopApplications.h"
#include "TestSettings.h"
#include "app/KestraneCTRL.h"
#include "platform/Alerts.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"
#include "ui/CreditsScroller.h"
#include "ui/LinkRuns.h"
#include "ui/URLTextView.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

namespace {

// Stands in for the desktop as the handler of every scheme in schemes. QDesktopServices::openUrl
// on such a URL ends in openUrl below, so a test can compare what would have been opened.
class UrlRecorder final : public QObject {
    Q_OBJECT

public:
    // URLs in the order they were handed over; init clears it before each test.
    QList<QUrl> opened;

public slots:
    // Called by name: the string "openUrl" given to setUrlHandler must match this slot's name.
    void openUrl(const QUrl& url) { opened.append(url); }
};

// Warnings that name the credits, counted while a test runs.
QStringList creditWarnings;
// Filled by qInstallMessageHandler in initTestCase. countCreditWarnings forwards every message to
// it, so messages still reach whatever handled them before.
QtMessageHandler previousHandler = nullptr;

// Only warnings count, and only when their text contains "credits" in lower case; for example, a
// warning naming a path ending in credits.html counts. Every message, counted or not, is then
// passed on.
void countCreditWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("credits")))
        creditWarnings.append(message);
    previousHandler(type, context, message);
}

// The credit links use http, https, ftp and mailto. The manual is opened as a file URL, so every
// address the about box and the Help menu can open is caught.
const QStringList schemes{"http", "https", "ftp", "mailto", "file"};
// The applications installed unless a test says otherwise: a PDF viewer and a web browser.
const QStringList kViewerAndBrowser{"application/pdf", "x-scheme-handler/http", "x-scheme-handler/https"};

} // namespace

// Each test gets a fresh controller from init, and its about box reads the time from m_now. fire
// advances that time and runs one scroller step, so the glide is checked firing by firing instead
// of by waiting on the real timer.
class TestAboutBox final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void opensFromTheMenuWithTheCredits();
    void creditLinksAreLive();
    void scrollerFollowsTheClock();
    void scrollerStopsWhenTheBoxIsNotKey();
    void reopeningStartsAgain();
    void unusableCreditsLeaveTheViewEmpty_data();
    void unusableCreditsLeaveTheViewEmpty();
    void helpOpensTheManual();
    void missingManualIsHeard();
    void donations_data();
    void donations();
    void missingApplicationIsNamed_data();
    void missingApplicationIsNamed();

private:
    // Looks the action up by object name in the main window. A missing name stops the whole run
    // with qFatal, not just the current test.
    QAction* action(const char* name) const;
    URLTextView* aboutView() const {
        return m_controller->aboutWindow()->findChild<URLTextView*>("aboutView");
    }
    // The scroller's timer is found among the controller's children by its object name.
    QTimer* scrollTimer() const { return m_controller->findChild<QTimer*>(QStringLiteral("scrollTimer")); }
    void openTheBox();
    // Sets the clock first, then runs one scroller step by hand; the real timer's firings use the
    // same clock.
    void fire(double at);

    UrlRecorder m_recorder;
    DesktopApplications m_applications;
    AlertRecorder* m_alerts = nullptr;
    KestraneCTRL* m_controller = nullptr;
    // Seconds returned by the about clock; each test sets the start it needs.
    double m_now = 1000.0;
};

// Runs once for the whole case. Settings are isolated and English strings are installed before any
// controller exists. Every scheme in schemes is routed to m_recorder, so nothing leaves the test.
// The credit-warning handler stays installed until cleanupTestCase.
void TestAboutBox::initTestCase() {
    TestSettings::isolate();
    Strings::install(*QCoreApplication::instance(), QStringLiteral("en"));
    for (const QString& scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &m_recorder, "openUrl");
    previousHandler = qInstallMessageHandler(countCreditWarnings);
}

void TestAboutBox::cleanupTestCase() {
    qInstallMessageHandler(previousHandler);
    for (const QString& scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

// setAboutClock must come before awakeFromNib. The lambda reads m_now on every call, so later
// changes to m_now are seen.
void TestAboutBox::init() {
    TestSettings::clearDefaults();
    creditWarnings.clear();
    m_recorder.opened.clear();
    // Each test starts with a PDF viewer and a web browser; missingApplicationIsNamed then
    // installs its own list.
    QVERIFY(m_applications.install(kViewerAndBrowser));
    m_alerts = new AlertRecorder;
    m_controller = new KestraneCTRL;
    m_controller->setAboutClock([this] { return m_now; });
    m_controller->awakeFromNib();
}

// The controller is deleted before the alert recorder it may have reported to.
void TestAboutBox::cleanup() {
    delete m_controller;
    m_controller = nullptr;
    delete m_alerts;
    m_alerts = nullptr;
}

QAction* TestAboutBox::action(const char* name) const {
    auto* found = m_controller->mainWindow()->findChild<QAction*>(QLatin1String(name));
    if (!found)
        qFatal("no action %s in the main window", name);
    return found;
}

// A failed wait here returns from this helper only; the calling test carries on.
void TestAboutBox::openTheBox() {
    action("actionAbout")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(m_controller->aboutWindow()));
}

void TestAboutBox::fire(double at) {
    m_now = at;
    m_controller->scrollCredits();
}

void TestAboutBox::opensFromTheMenuWithTheCredits() {
    // Credits were loaded during awakeFromNib in init; none of the warnings they could raise may
    // have appeared.
    QVERIFY(creditWarnings.isEmpty());
    openTheBox();
    QWidget* box = m_controller->aboutWindow();
    QVERIFY(box->isVisible());
    // KESTRANE_VERSION is a string literal, joined to "Version " at compile time.
    QCOMPARE(box->findChild<QLabel*>("aboutVersion")->text(), QStringLiteral("Version " KESTRANE_VERSION));
    const QString credits = aboutView()->toPlainText();
    QVERIFY(credits.contains(QLatin1String("FFmpeg")));
    // Opening the box makes it key, which starts the scroller at about 60 frames a second: smooth, and never
    // as fast as the event loop allows, which would keep a core busy while the box is open.
    QVERIFY(scrollTimer()->isActive());
    // About 60 frames a second means 1000 / 60 ≈ 16.7 ms, hence the range of 15 to 20 ms.
    QVERIFY2(scrollTimer()->interval() >= 15 && scrollTimer()->interval() <= 20,
             qPrintable(QString::number(scrollTimer()->interval())));
    // Centred on the screen, give or take the frame the window system adds once it is shown.
    const QPoint centre = box->screen()->availableGeometry().center();
    // The frame centre may be up to 8 pixels off in x and y combined.
    QVERIFY((box->frameGeometry().center() - centre).manhattanLength() <= 8);
}

void TestAboutBox::creditLinksAreLive() {
    openTheBox();
    URLTextView* view = aboutView();
    // The URL list is built in the same order as runs, so an index into urls is also an index into
    // runs.
    const QList<LinkRun> runs = linkRuns(*view->document());
    QStringList urls;
    for (const LinkRun& run : runs)
        urls << run.url;
    for (const char* expected : {"http://www.kestrane.org", "mailto:kestrane@kestrane.org",
                                 "ftp://ftp.gnu.org/gnu", "https://ffmpeg.org"})
        QVERIFY2(urls.contains(QLatin1String(expected)), expected);

    // Detected in pure blue, and a click opens the address.
    const LinkRun site = runs.at(urls.indexOf(QStringLiteral("http://www.kestrane.org")));
    QTextCursor cursor(view->document());
    // QTextCursor::charFormat returns the format of the character before the position, so start +
    // 1 reads the run's first character.
    cursor.setPosition(site.start + 1);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(0, 0, 255));
    const QRectF rect = linkRunRects(*view->document(), site).value(0);
    // The click only lands on the link if the link's first rectangle lies inside the viewport.
    QVERIFY(view->viewport()->rect().contains(rect.center().toPoint()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center().toPoint());
    // Exactly one URL was opened, and it is the site's.
    QCOMPARE(m_recorder.opened, QList<QUrl>{QUrl(QStringLiteral("http://www.kestrane.org"))});
}

// The box opens at 1000 s. The first step stays at the top for eight seconds, so 1007.9 is still
// at 0.
void TestAboutBox::scrollerFollowsTheClock() {
    m_now = 1000.0;
    openTheBox();
    QScrollBar* bar = aboutView()->verticalScrollBar();
    QVERIFY2(bar->maximum() > 50, "the credits are taller than the box");

    // The first pause: eight seconds at the top.
    fire(1007.9);
    QCOMPARE(bar->value(), 0);
    // The glide: one frame's step per firing.
    double now = 1008.0;
    // 100 firings 16 ms apart, starting at 1008.0. The first leaves the pause without moving, so
    // the bar ends at 99 glide steps.
    for (int i = 0; i < 100; ++i, now += 0.016)
        fire(now);
    QCOMPARE(bar->value(), qRound(99 * CreditsScroller::glideStep));

    // Counting goes on past the end of the laid-out text, the view resting at its bottom, until the
    // character count; then three seconds' rest, the jump, three seconds at the top, and the glide again.
    const int characters = aboutView()->document()->characterCount() - 1;
    QVERIFY(characters > bar->maximum());
    const CreditsScroller& scroller = m_controller->creditsScroller();
    // The glide's limit is counted in characters, which are more than the scroll bar's maximum in
    // pixels.
    QCOMPARE(scroller.maxScrollHeight, characters);
    int firings = 0;
    // Fires until the scroller turns to the top. The cap of 100000 firings keeps a scroller that
    // never turns from hanging the test.
    for (; !scroller.restartAtTop && firings < 100000; ++firings, now += 0.016)
        fire(now);
    // All firings since the glide began, 100 + firings, each moved glideStep, so together they
    // should cover the character count give or take 3 firings.
    QVERIFY(qAbs(firings + 100 - characters / CreditsScroller::glideStep) < 3);
    // The time of the last firing, the one that set restartAtTop.
    const double turned = now - 0.016;
    QCOMPARE(bar->value(), bar->maximum());
    // At turned + 2.9 the three-second rest at the bottom is not over; at turned + 3.0 the view
    // jumps to 0.
    fire(turned + 2.9);
    QCOMPARE(bar->value(), bar->maximum());
    fire(turned + 3.0);
    QCOMPARE(bar->value(), 0);
    // The three seconds at the top end at turned + 6.0, when the glide starts again.
    fire(turned + 5.9);
    QCOMPARE(bar->value(), 0);
    for (int i = 0; i < 30; ++i)
        fire(turned + 6.0 + i * 0.016);
    QVERIFY(bar->value() > 0);
}

void TestAboutBox::scrollerStopsWhenTheBoxIsNotKey() {
    m_now = 0.0;
    openTheBox();
    QScrollBar* bar = aboutView()->verticalScrollBar();
    // The box opened at 0, so firings from 8.0 on are past the first pause; 200 of them glide well
    // below the top.
    for (int i = 0; i < 200; ++i)
        fire(8.0 + i * 0.016);
    const int glidedTo = bar->value();
    QVERIFY(glidedTo > 0);

    // Another window made key: the timer stops, the credits stay where they are.
    QWidget other;
    // A second top-level window takes the activation away from the about box.
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!scrollTimer()->isActive());
    QCOMPARE(bar->value(), glidedTo);

    // Key again: they go on from there.
    m_controller->aboutWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_controller->aboutWindow()));
    QVERIFY(scrollTimer()->isActive());
    // The clock has jumped ahead by several seconds, yet ten firings move the view by at most 4.
    // The time spent not key is not made up in one leap.
    for (int i = 0; i < 10; ++i)
        fire(20.0 + i * 0.016);
    QVERIFY(bar->value() >= glidedTo);
    QVERIFY(bar->value() <= glidedTo + 4);

    // Closed: stopped.
    m_controller->aboutWindow()->close();
    QVERIFY(!scrollTimer()->isActive());
}

// Closing and reopening resets the scroll position and restarts the eight-second pause from the
// reopening time, so 107.9 after opening at 100 is still at the top.
void TestAboutBox::reopeningStartsAgain() {
    m_now = 0.0;
    openTheBox();
    QScrollBar* bar = aboutView()->verticalScrollBar();
    for (int i = 0; i < 200; ++i)
        fire(8.0 + i * 0.016);
    QVERIFY(bar->value() > 0);
    m_controller->aboutWindow()->close();

    m_now = 100.0;
    openTheBox();
    QCOMPARE(bar->value(), 0);
    fire(107.9);
    QCOMPARE(bar->value(), 0);
    for (int i = 0; i < 10; ++i)
        fire(108.0 + i * 0.016);
    QVERIFY(bar->value() > 0);
}

// Three credits files that cannot be used: none at all, a folder in its place, and bytes that are
// not valid UTF-8.
void TestAboutBox::unusableCreditsLeaveTheViewEmpty_data() {
    QTest::addColumn<QString>("problem");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("not UTF-8 text") << "binary";
}

void TestAboutBox::unusableCreditsLeaveTheViewEmpty() {
    QFETCH(QString, problem);
    QTemporaryDir resources;
    QVERIFY(resources.isValid());
    const QString credits = resources.filePath(QStringLiteral("credits.html"));
    if (problem == QLatin1String("folder")) {
        // A directory named credits.html takes the file's place.
        QVERIFY(QDir().mkdir(credits));
    } else if (problem == QLatin1String("binary")) {
        QFile file(credits);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The size is given so that the whole literal is written, stray bytes included.
        file.write(QByteArray("<p>\xff\xfe\xc3 www.kestrane.org</p>", 28));
    }
    // The built resources folder is kept here and put back after the controller below is gone.
    const QByteArray builtResources = qgetenv("KESTRANE_RESOURCES_DIR");
    qputenv("KESTRANE_RESOURCES_DIR", resources.path().toLocal8Bit());
    // Only warnings raised by the controller below are counted.
    creditWarnings.clear();
    {
        // Scoped, so the controller is destroyed while the temporary resources folder is still in
        // place.
        KestraneCTRL controller;
        controller.awakeFromNib();
        URLTextView* view = controller.aboutWindow()->findChild<URLTextView*>("aboutView");
        QVERIFY(view->document()->isEmpty());
        // The box still opens, with nothing to glide.
        controller.affAboutBox();
        QVERIFY(controller.aboutWindow()->isVisible());
    }
    qputenv("KESTRANE_RESOURCES_DIR", builtResources);
    // Exactly one warning, and it names the full path of the file that could not be used.
    QCOMPARE(creditWarnings.size(), 1);
    QVERIFY2(creditWarnings[0].contains(credits), qPrintable(creditWarnings[0]));
}

void TestAboutBox::helpOpensTheManual() {
    action("actionHelp")->trigger();
    const QString manual = ResourcesDir::path(QStringLiteral("manuel.pdf"));
    // The manual path comes from the built Resources folder, so the build must have copied it
    // there.
    QVERIFY2(QFileInfo(manual).isFile(), "the build puts the manual in the Resources folder");
    QCOMPARE(m_recorder.opened, QList<QUrl>{QUrl::fromLocalFile(manual)});
}

// With an empty resources folder the manual is missing. Help must beep once and open nothing.
// ignoreMessage both hides the expected warning and fails the test if it never comes.
void TestAboutBox::missingManualIsHeard() {
    QTemporaryDir resources;
    const QByteArray builtResources = qgetenv("KESTRANE_RESOURCES_DIR");
    qputenv("KESTRANE_RESOURCES_DIR", resources.path().toLocal8Bit());
    const int beeps = Alerts::beepCount();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("manuel\\.pdf is missing")));
    action("actionHelp")->trigger();
    qputenv("KESTRANE_RESOURCES_DIR", builtResources);
    QVERIFY(m_recorder.opened.isEmpty());
    QCOMPARE(Alerts::beepCount(), beeps + 1);
}

// The full link each donation command must open, one row per currency.
void TestAboutBox::donations_data() {
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("link");
    QTest::newRow("euros") << "actionDonateEuro"
                           << "https://www.paypal.com/xclick/business=donations%40kestrane.org"
                              "&item_name=Kestrane&no_note=1&tax=0&currency_code=EUR";
    QTest::newRow("dollars") << "actionDonateDollar"
                             << "https://www.paypal.com/xclick/business=donations%40kestrane.org"
                                "&item_name=Kestrane&no_note=1&tax=0&currency_code=USD";
}

void TestAboutBox::donations() {
    QFETCH(QString, actionName);
    QFETCH(QString, link);
    action(qPrintable(actionName))->trigger();
    QCOMPARE(m_recorder.opened.size(), 1);
    // toEncoded keeps percent escapes such as %40, so the link is compared exactly as it would be
    // sent.
    QCOMPARE(QString::fromLatin1(m_recorder.opened[0].toEncoded()), link);
}

// Each row lists what is installed and the words the alert's informative text must hold. A missing
// PDF viewer and a missing browser are each named, whatever else is present.
void TestAboutBox::missingApplicationIsNamed_data() {
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("advice");
    QTest::newRow("manual, nothing installed")
        << "actionHelp" << QStringList{} << "PDF viewer such as Evince or Okular";
    QTest::newRow("manual, only a browser")
        << "actionHelp" << QStringList{"x-scheme-handler/https"} << "PDF viewer such as Evince or Okular";
    QTest::newRow("euros, nothing installed")
        << "actionDonateEuro" << QStringList{} << "web browser such as Firefox";
    QTest::newRow("dollars, only a PDF viewer")
        << "actionDonateDollar" << QStringList{"application/pdf"} << "web browser such as Firefox";
}

void TestAboutBox::missingApplicationIsNamed() {
    QFETCH(QString, actionName);
    QFETCH(QStringList, installed);
    QFETCH(QString, advice);
    // The row's list replaces the viewer and browser installed by init; "nothing installed" rows
    // rely on that.
    QVERIFY(m_applications.install(installed));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("no application for .* is installed")));
    action(qPrintable(actionName))->trigger();
    // QTRY: the alert may be shown only once the event loop runs.
    QTRY_COMPARE(m_alerts->shown.size(), 1);
    QVERIFY(m_recorder.opened.isEmpty());
    QVERIFY2(m_alerts->shown[0].informative.contains(advice), qPrintable(m_alerts->shown[0].informative));
    QVERIFY(!m_alerts->shown[0].message.isEmpty());
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
