// The services the application stands on: stored defaults, notifications, child tools and the icon badge.
#include "TestSettings.h"
#include "platform/CaptureRun.h"
#include "platform/Defaults.h"
#include "platform/DockIcon.h"
#include "platform/NotificationCenter.h"
#include "platform/ToolProcess.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Exercises the application's shared services one group at a time: stored defaults, named
// notifications to QObject observers, child tools run in the background or to completion, and the
// badged icon image. initTestCase isolates settings once, and init clears stored defaults before
// every test function so no value leaks between them. The notification tests share one
// NotificationCenter, so each test uses its own names and observer objects. Data-driven tests take
// their rows from the matching _data slot, and each row runs as its own case.
class TestPlatformServices final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSettings::isolate(); }
    void init() { TestSettings::clearDefaults(); }

    void defaultsTellAbsentFromStored();
    void defaultsAnnounceChanges();
    void defaultsStayInTheTestArea();

    void notificationsInRegistrationOrder();
    void destroyedObserverIsDropped();
    void observerRemovedDuringDelivery();
    void userInfoReachesObserver();

    void toolChunksThenEnd_data();
    void toolChunksThenEnd();
    void toolThatCannotStart();
    void toolStopped();

    void captureRun_data();
    void captureRun();
    void captureLeavesNoFileBehind();

    void badgeInLowerLeftCorner_data();
    void badgeInLowerLeftCorner();
};

void TestPlatformServices::defaultsTellAbsentFromStored() {
    Defaults& defaults = Defaults::shared();
    QVERIFY(!defaults.has(QStringLiteral("withAudio")));
    QCOMPARE(defaults.boolValue(QStringLiteral("withAudio")), false);
    // Storing false must still count as present: boolValue gives false whether the key is absent
    // or stored false, so only has() tells the two apart.
    defaults.setBool(QStringLiteral("withAudio"), false);
    QVERIFY(defaults.has(QStringLiteral("withAudio")));
    QCOMPARE(defaults.boolValue(QStringLiteral("withAudio")), false);
    defaults.remove(QStringLiteral("withAudio"));
    QVERIFY(!defaults.has(QStringLiteral("withAudio")));
}

void TestPlatformServices::defaultsAnnounceChanges() {
    QSignalSpy changes(&Defaults::shared(), &Defaults::changed);
    // A single setValue gives exactly one changed signal, and its first argument is the key that
    // changed.
    Defaults::shared().setValue(QStringLiteral("SizeMax"), 2000);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().first().toString(), QStringLiteral("SizeMax"));
    // Written at once: another reader of the file sees it without any sync by the writer's owner.
    QSettings reader(Defaults::storagePath(), QSettings::IniFormat);
    QCOMPARE(reader.value(QStringLiteral("SizeMax")).toInt(), 2000);
}

void TestPlatformServices::defaultsStayInTheTestArea() {
    QVERIFY2(Defaults::storagePath().contains(QLatin1String(".qttest")), qPrintable(Defaults::storagePath()));
}

void TestPlatformServices::notificationsInRegistrationOrder() {
    NotificationCenter& center = NotificationCenter::shared();
    QObject first;
    QObject second;
    QObject third;
    QStringList calls;
    // Expected order is second, first, third: delivery follows registration order, not the order
    // the objects were created in.
    center.addObserver(&second, QStringLiteral("order"), [&](const UserInfo&) { calls << "second"; });
    center.addObserver(&first, QStringLiteral("order"), [&](const UserInfo&) { calls << "first"; });
    // This observer listens under another name, so posting "order" must not call it, even though
    // the same object is also registered for "order".
    center.addObserver(&third, QStringLiteral("other"), [&](const UserInfo&) { calls << "third"; });
    center.addObserver(&third, QStringLiteral("order"), [&](const UserInfo&) { calls << "third"; });
    center.post(QStringLiteral("order"));
    QCOMPARE(calls, (QStringList{"second", "first", "third"}));
}

void TestPlatformServices::destroyedObserverIsDropped() {
    NotificationCenter& center = NotificationCenter::shared();
    int calls = 0;
    {
        QObject observer;
        center.addObserver(&observer, QStringLiteral("gone"), [&](const UserInfo&) { ++calls; });
        QCOMPARE(center.observerCount(QStringLiteral("gone")), 1);
    }
    // Leaving the scope destroys the observer, and the count falls to zero without any explicit
    // removal.
    QCOMPARE(center.observerCount(QStringLiteral("gone")), 0);
    center.post(QStringLiteral("gone"));
    QCOMPARE(calls, 0);
}

void TestPlatformServices::observerRemovedDuringDelivery() {
    NotificationCenter& center = NotificationCenter::shared();
    auto* later = new QObject;
    QObject earlier;
    int laterCalls = 0;
    // Registered first, so it runs first and deletes later within the same post; laterCalls
    // staying 0 shows an observer destroyed mid-delivery is skipped.
    center.addObserver(&earlier, QStringLiteral("close"), [&](const UserInfo&) { delete later; });
    center.addObserver(later, QStringLiteral("close"), [&](const UserInfo&) { ++laterCalls; });
    center.post(QStringLiteral("close"));
    QCOMPARE(laterCalls, 0);
}

void TestPlatformServices::userInfoReachesObserver() {
    QObject observer;
    UserInfo received;
    NotificationCenter::shared().addObserver(&observer, QStringLiteral("newFileOpen"),
                                             [&](const UserInfo& info) { received = info; });
    // A path containing a space must reach the observer unchanged through the user info map.
    NotificationCenter::shared().post(QStringLiteral("newFileOpen"), {{"path", "/tmp/a b.mov"}});
    QCOMPARE(received.value(QStringLiteral("path")), QStringLiteral("/tmp/a b.mov"));
}

void TestPlatformServices::toolChunksThenEnd_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    // The sleep keeps stdout's line ahead of stderr's, so the merged chunks arrive in a fixed
    // order, "out\nerr\n".
    QTest::newRow("both channels, in order") << "echo out; sleep 0.1; echo err >&2; exit 0" << QByteArray("out\nerr\n") << 0;
    // No trailing newline and a nonzero exit: the partial output is still delivered, and finished
    // reports 3 with a false success flag.
    QTest::newRow("failure keeps its status") << "printf 'partial'; exit 3" << QByteArray("partial") << 3;
    QTest::newRow("no output at all") << "exit 0" << QByteArray() << 0;
}

void TestPlatformServices::toolChunksThenEnd() {
    QFETCH(QString, script);
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    ToolProcess tool;
    QByteArray received;
    bool endSeen = false;
    bool chunkAfterEnd = false;
    connect(&tool, &ToolProcess::chunk, this, [&](const QByteArray& data) {
        // Latches to true once any chunk arrives after finished has been seen.
        chunkAfterEnd = chunkAfterEnd || endSeen;
        received += data;
    });
    QSignalSpy finished(&tool, &ToolProcess::finished);
    connect(&tool, &ToolProcess::finished, this, [&] { endSeen = true; });
    tool.startShell(script);
    QVERIFY(finished.wait(10000));
    QCOMPARE(received, output);
    QVERIFY(!chunkAfterEnd);
    // finished carries the exit code at index 0 and the success flag at index 1; in these rows
    // success equals exitCode == 0.
    QCOMPARE(finished.first().at(0).toInt(), exitCode);
    QCOMPARE(finished.first().at(1).toBool(), exitCode == 0);
    QCOMPARE(tool.succeeded(), exitCode == 0);
}

void TestPlatformServices::toolThatCannotStart() {
    ToolProcess tool;
    QSignalSpy finished(&tool, &ToolProcess::finished);
    tool.start(QStringLiteral("/nonexistent/tool"), {});
    // finished may already have been emitted inside start; wait only returns on a new emission, so
    // the existing count is checked first.
    QVERIFY(finished.count() == 1 || finished.wait(5000));
    QCOMPARE(finished.first().at(1).toBool(), false);
    QVERIFY(!tool.errorText().isEmpty());
}

void TestPlatformServices::toolStopped() {
    ToolProcess tool;
    QSignalSpy finished(&tool, &ToolProcess::finished);
    // The shell ignores SIGTERM, so finished arriving within the five-second wait shows stop still
    // ends a tool that ignores TERM.
    tool.startShell(QStringLiteral("trap '' TERM; sleep 30"));
    // Waits until the process is actually running so stop is never called before the start
    // completes.
    QTRY_VERIFY(tool.isRunning());
    tool.stop(300);
    QVERIFY(finished.wait(5000));
    QVERIFY(!tool.succeeded());
}

void TestPlatformServices::captureRun_data() {
    QTest::addColumn<int>("channels");
    QTest::addColumn<QByteArray>("output");
    // The channel choice is passed as an int through the data column; with standard output only,
    // the "err" line is left out.
    QTest::newRow("standard output only") << int(CaptureChannels::StandardOutput) << QByteArray("out\n");
    QTest::newRow("both channels") << int(CaptureChannels::StandardOutputAndError) << QByteArray("out\nerr\n");
}

void TestPlatformServices::captureRun() {
    QFETCH(int, channels);
    QFETCH(QByteArray, output);
    const CaptureResult result = runToCompletion(QStringLiteral("/bin/sh"),
                                                 {QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2; exit 4")},
                                                 CaptureChannels(channels));
    QVERIFY(result.started);
    QCOMPARE(result.output, output);
    // Both rows report exit code 4 and a failed result, whichever channels were captured.
    QCOMPARE(result.exitCode, 4);
    QVERIFY(!result.succeeded());
}

void TestPlatformServices::captureLeavesNoFileBehind() {
    QTemporaryDir temp;
    // Pointing TMPDIR at a fresh directory makes any temporary file the capture creates visible to
    // the empty-listing check below.
    qputenv("TMPDIR", temp.path().toUtf8());
    // A large output goes through the file, not a pipe that could fill up.
    const CaptureResult result = runToCompletion(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("head -c 3000000 /dev/zero")},
        CaptureChannels::StandardOutput);
    // Unset at once so later tests do not inherit the temporary directory.
    qunsetenv("TMPDIR");
    QCOMPARE(result.output.size(), 3000000);
    QVERIFY(result.succeeded());
    QCOMPARE(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    // A program that cannot be found yields started false instead of an exception or a hang.
    const CaptureResult missing = runToCompletion(QStringLiteral("/nonexistent/ffmpeg"), {}, CaptureChannels::StandardOutput);
    QVERIFY(!missing.started);
}

void TestPlatformServices::badgeInLowerLeftCorner_data() {
    QTest::addColumn<QSize>("badgeSize");
    QTest::newRow("smaller badge at its own size") << QSize(16, 16);
    // At 96 by 80 the badge is larger than the 64 by 48 base in both directions, so the result
    // must be cut to the base size.
    QTest::newRow("larger badge cut to the base") << QSize(96, 80);
}

void TestPlatformServices::badgeInLowerLeftCorner() {
    QFETCH(QSize, badgeSize);
    QImage base(64, 48, QImage::Format_ARGB32);
    base.fill(Qt::blue);
    QImage badge(badgeSize, QImage::Format_ARGB32);
    badge.fill(Qt::red);
    // Mark the badge's own lower-left pixel so we can see which part of a large badge is kept.
    badge.setPixel(0, badge.height() - 1, qRgb(0, 255, 0));
    const QImage composed = DockIcon::composeBadged(base, badge);
    QCOMPARE(composed.size(), base.size());
    // Columns the badge covers: 16 for the small badge, min(96, 64) = 64 for the large one;
    // likewise the height is 16 or min(80, 48) = 48.
    const int covered = qMin(badgeSize.width(), 64);
    const int coveredHeight = qMin(badgeSize.height(), 48);
    // Green at the base's lower-left pixel shows the badge is anchored by its own lower-left
    // corner, so a large badge loses its right and top parts.
    QCOMPARE(QColor(composed.pixel(0, 47)), QColor(0, 255, 0));
    // Checks the covered area's top-right pixel: (15, 32) for the 16 by 16 badge and (63, 0) for
    // the large one.
    QCOMPARE(QColor(composed.pixel(covered - 1, 48 - coveredHeight)), QColor(Qt::red));
    // Just right of and just above the small badge, the base's blue must still show.
    if (covered < 64)
        QCOMPARE(QColor(composed.pixel(covered, 47)), QColor(Qt::blue));
    if (coveredHeight < 48)
        QCOMPARE(QColor(composed.pixel(0, 47 - coveredHeight)), QColor(Qt::blue));
    // The base's top-right corner is red only when the badge covers the whole base.
    QCOMPARE(QColor(composed.pixel(63, 0)), covered == 64 && coveredHeight == 48 ? QColor(Qt::red) : QColor(Qt::blue));
}

QTEST_GUILESS_MAIN(TestPlatformServices)
#include "tst_platformservices.moc"
