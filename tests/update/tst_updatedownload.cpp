// What the downloader's output says, and the status texts made of it.
#include "platform/Strings.h"
#include "update/UpdateDownload.h"

#include <QtTest>

// QtTest runs each slot below once per row added by its _data partner. Only statusTexts relies on
// initTestCase, because both sides of its comparisons come from the same installed text table.
class TestUpdateDownload final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void downloadPercentOfChunk_data();
    void downloadPercentOfChunk();
    void statusTexts_data();
    void statusTexts();
    void curlErrorLine_data();
    void curlErrorLine();
};

void TestUpdateDownload::initTestCase() {
    // If the English texts cannot be installed, the whole test case stops here instead of failing
    // row by row later.
    QVERIFY(Strings::install(*QCoreApplication::instance(), "en"));
}

void TestUpdateDownload::downloadPercentOfChunk_data() {
    QTest::addColumn<QString>("chunk");
    QTest::addColumn<double>("percent"); // -1: the chunk shows nothing

    // The bar imitates a curl progress redraw: a carriage return, 30 hashes and 40 spaces. Each
    // row then appends its own percent field.
    const QString bar = QStringLiteral("\r") + QString(30, u'#') + QString(40, u' ');
    QTest::newRow("bar, spaces and 45.3") << bar + "45.3%" << 45.3;
    QTest::newRow("one digit with its space") << bar + " 5.2%" << 5.2;
    // The chunk holds two readings, 45.3 and 50.0, and the expected value is the first one.
    QTest::newRow("first reading of a chunk counts") << bar + "45.3%" + bar + "50.0%" << 45.3;
    QTest::newRow("one percent") << bar + " 1.0%" << 1.0;
    QTest::newRow("almost done") << bar + "99.9%" << 99.9;
    // Readings under 1, like 0.4, and the finished 100.0 both yield nothing.
    QTest::newRow("below one") << bar + " 0.4%" << -1.0;
    QTest::newRow("complete") << bar + "100.0%" << -1.0;
    QTest::newRow("fewer than four characters") << QStringLiteral("5.2%") << -1.0;
    // The first '%' here sits at index 1, too early to follow a number, so the valid 45.3 later in
    // the chunk is never reached.
    QTest::newRow("first sign too early") << QStringLiteral("5%  45.3%") << -1.0;
    QTest::newRow("no sign") << bar << -1.0;
    QTest::newRow("curl's opening bar") << QStringLiteral("\r#=#=#   ##O#-#") << -1.0;
    QTest::newRow("no number before the sign") << QStringLiteral("#####%") << -1.0;
    QTest::newRow("empty") << QString() << -1.0;
}

void TestUpdateDownload::downloadPercentOfChunk() {
    QFETCH(QString, chunk);
    QFETCH(double, percent);
    const std::optional<double> reading = ::downloadPercentOfChunk(chunk);
    if (percent < 0) {
        // On failure, the message prints the reading that should not exist; value_or(0) only makes
        // it printable.
        QVERIFY2(!reading, qPrintable(QString::number(reading.value_or(0))));
    } else {
        QVERIFY(reading);
        QCOMPARE(*reading, percent);
    }
}

void TestUpdateDownload::statusTexts_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << "en_GB";
    QTest::newRow("French desktop") << "fr_FR";
}

void TestUpdateDownload::statusTexts() {
    QFETCH(QString, locale);
    // The default locale is captured here so that it can be restored once the French row has set
    // its own.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    // 45.3 % of 12 MB is 5.436 MB; whatever the language, the decimal separator stays a point.
    QCOMPARE(progressStatus(45.3, 12.0), Strings::text("updateControl10").arg("5.44", "12.00"));
    // Amounts are formatted with two decimals: 12.0 becomes "12.00" and 0.5 becomes "0.50".
    QCOMPARE(sizeStatus(12.0), Strings::text("updateControl5").arg("12.00"));
    QCOMPARE(endedStatus(0.5), Strings::text("updateControl7").arg("0.50"));
    QLocale::setDefault(before);
}

void TestUpdateDownload::curlErrorLine_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("line");

    // Progress comes first, then the error. The expected result is the curl line alone, without
    // the carriage return before it or the newline after it.
    QTest::newRow("HTTP error after progress")
        << "\r####   12.0%\r\ncurl: (22) The requested URL returned error: 404\n"
        << "curl: (22) The requested URL returned error: 404";
    // When curl reports twice, only the last "curl:" line is kept.
    QTest::newRow("the last of two") << "curl: (6) first\ncurl: (7) Failed to connect\n"
                                     << "curl: (7) Failed to connect";
    // Output with no "curl:" line gives an empty string rather than a progress fragment.
    QTest::newRow("only progress") << "\r#####   45.3%\r#########   90.0%"
                                   << "";
    QTest::newRow("nothing") << ""
                             << "";
}

void TestUpdateDownload::curlErrorLine() {
    QFETCH(QString, output);
    QFETCH(QString, line);
    QCOMPARE(::curlErrorLine(output), line);
}

QTEST_GUILESS_MAIN(TestUpdateDownload)
#include "tst_updatedownload.moc"
