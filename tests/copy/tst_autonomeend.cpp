// How a self-contained copy ends: the notice it posts, whether its file must go, whether it failed.
#include "copy/AutonomeEnd.h"
#include "platform/Strings.h"

#include <QtTest>

// Checks AutonomeEnd::endingOf as a function of five flags and a destination path, with no copy
// running, and checks the wording of failureText.
class TestAutonomeEnd final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void endings_data();
    void endings();
    void failureTexts();
};

void TestAutonomeEnd::initTestCase() {
    // failureText builds its message from the installed strings, so English is loaded first.
    QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
}

// The first five columns are the inputs, in the order the brace list in endings passes them; the
// last four are the expected results.
void TestAutonomeEnd::endings_data() {
    QTest::addColumn<bool>("userEnd");
    QTest::addColumn<bool>("alertSize");
    QTest::addColumn<bool>("toolSucceeded");
    QTest::addColumn<bool>("copyWritten");
    QTest::addColumn<bool>("earlierFileUntouched");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("hasPathAlert");
    QTest::addColumn<bool>("deleteDestination");
    QTest::addColumn<bool>("failed");
    // Only the "finished" row expects the destination in "path"; every other ending expects an
    // empty path.
    const QString copy = QStringLiteral("/home/ann/Movies/clip (copy).mov");
    QTest::newRow("finished") << false << false << true << true << false << copy << false << false << false;
    QTest::newRow("cancelled by the user")
        << true << false << false << true << false << "" << false << true << false;
    QTest::newRow("cancelled after the tool finished")
        << true << false << true << true << false << "" << false << true << false;
    // When the earlier file is untouched, the destination is kept even after a cancel or a
    // failure, because it still holds that file.
    QTest::newRow("cancelled before the tool touched an earlier file")
        << true << false << false << true << true << "" << false << false << false;
    // Only this row expects "pathAlert", and here the destination is deleted although the user
    // flag is set.
    QTest::newRow("stopped for lack of space")
        << true << true << false << true << false << "" << true << true << false;
    QTest::newRow("tool failed") << false << false << false << true << false << "" << false << true << true;
    QTest::newRow("tool failed before writing")
        << false << false << false << false << false << "" << false << true << true;
    QTest::newRow("tool failed, an earlier file untouched")
        << false << false << false << true << true << "" << false << false << true;
    // A success status with nothing written still counts as failed.
    QTest::newRow("tool said done but wrote nothing")
        << false << false << true << false << false << "" << false << true << true;
    QTest::newRow("tool said done but left an earlier file as it was")
        << false << false << true << true << true << "" << false << false << true;
}

void TestAutonomeEnd::endings() {
    QFETCH(bool, userEnd);
    QFETCH(bool, alertSize);
    QFETCH(bool, toolSucceeded);
    QFETCH(bool, copyWritten);
    QFETCH(bool, earlierFileUntouched);
    QFETCH(bool, hasPathAlert);
    const QString destination = QStringLiteral("/home/ann/Movies/clip (copy).mov");
    const AutonomeEnd::Ending ending = AutonomeEnd::endingOf(
        {userEnd, alertSize, toolSucceeded, copyWritten, earlierFileUntouched}, destination);
    // The "absent" default makes a missing "path" key differ from "", so every ending must carry a
    // path.
    QTEST(ending.userInfo.value(QStringLiteral("path"), QStringLiteral("absent")), "path");
    QCOMPARE(ending.userInfo.contains(QStringLiteral("pathAlert")), hasPathAlert);
    if (hasPathAlert)
        QCOMPARE(ending.userInfo.value(QStringLiteral("pathAlert")), destination);
    // Apart from "path" and, when expected, "pathAlert", the user info may hold no other key.
    QCOMPARE(ending.userInfo.size(), hasPathAlert ? 2 : 1);
    QTEST(ending.deleteDestination, "deleteDestination");
    QTEST(ending.failed, "failed");
}

void TestAutonomeEnd::failureTexts() {
    // When output lines are given, they end the text joined by "\n" and the status text is left
    // out; with no lines, the status text ends it instead.
    const QString withLines =
        AutonomeEnd::failureText(QStringLiteral("status 1"), {QStringLiteral("Exportation en cours : 40.0%"),
                                                              QStringLiteral("Reframer: cannot read x.mov")});
    QVERIFY(withLines.endsWith(QStringLiteral("Exportation en cours : 40.0%\nReframer: cannot read x.mov")));
    QVERIFY(!withLines.contains(QStringLiteral("status 1")));
    QVERIFY(AutonomeEnd::failureText(QStringLiteral("Reframer stopped with exit status 1."), {})
                .endsWith(QStringLiteral("Reframer stopped with exit status 1.")));
    // No unfilled "%1" placeholder may remain in the text.
    QVERIFY(!withLines.contains(QStringLiteral("%1")));
}

QTEST_GUILESS_MAIN(TestAutonomeEnd)
#include "tst_autonomeend.moc"
