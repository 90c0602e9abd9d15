// The gliding credits of the about box, driven by a clock of the test's own, and the donation links.
#include "ui/CreditsScroller.h"
#include "ui/DonationLinks.h"

#include <QUrl>
#include <QtTest>

namespace {

using Move = CreditsScroller::Move;
constexpr double frame = CreditsScroller::frameIntervalMs / 1000.0;

// Fires once per frame from `now` until the scroller asks for something other than a glide; returns the
// last position glided to (-1 for none) and leaves `now` at the firing that stopped it, `last` its move.
float glideUntilTurn(CreditsScroller& scroller, double& now, Move& last) {
    float lastGlide = -1.0f;
    for (;;) {
        last = scroller.fire(now);
        if (last.kind != Move::ToPosition)
            return lastGlide;
        lastGlide = last.position;
        now += frame;
    }
}

} // namespace

class TestCreditsScroller final : public QObject {
    Q_OBJECT

private slots:
    void firstPause();
    void glidesTwentyPointsPerSecond();
    void turnsBackAtTheCharacterCount_data();
    void turnsBackAtTheCharacterCount();
    void restsThenJumpsToTheTop();
    void reopeningStartsAgain();
    void donationLinks_data();
    void donationLinks();
    void currenciesDifferOnlyInTheirCode();
};

void TestCreditsScroller::firstPause() {
    // Opened at 100 s, the credits stand still for eight seconds, then glide from the top, a step a frame.
    CreditsScroller scroller;
    scroller.open(2000, 100.0);
    for (const double now : {100.0, 104.0, 107.999})
        QCOMPARE(scroller.fire(now).kind, Move::Stay);
    const Move first = scroller.fire(108.0);
    QCOMPARE(first.kind, Move::ToPosition);
    QCOMPARE(first.position, 0.0f);
    const Move second = scroller.fire(108.0 + frame);
    QCOMPARE(second.kind, Move::ToPosition);
    QVERIFY(second.position > 0.0f && second.position < 1.0f);
}

void TestCreditsScroller::glidesTwentyPointsPerSecond() {
    // Ten seconds of firings: the view is sent down evenly, by about 200 points in all.
    CreditsScroller scroller;
    scroller.open(100000, 0.0);
    QList<float> positions;
    for (double now = CreditsScroller::firstPause; now < CreditsScroller::firstPause + 10.0; now += frame) {
        const Move move = scroller.fire(now);
        QCOMPARE(move.kind, Move::ToPosition);
        positions << move.position;
    }
    QVERIFY2(qAbs(positions.last() - 200.0f) < 1.0f, qPrintable(QString::number(positions.last())));
    const float step = positions.at(1) - positions.at(0);
    for (qsizetype i = 1; i < positions.size(); ++i)
        QVERIFY(qAbs(positions.at(i) - positions.at(i - 1) - step) < 0.01f);
}

void TestCreditsScroller::turnsBackAtTheCharacterCount_data() {
    QTest::addColumn<int>("characters");
    QTest::newRow("2000 characters") << 2000;
    QTest::newRow("one character") << 1;
    QTest::newRow("no credits") << 0;
}

void TestCreditsScroller::turnsBackAtTheCharacterCount() {
    QFETCH(int, characters);
    CreditsScroller scroller;
    scroller.open(characters, 0.0);
    double now = CreditsScroller::firstPause;
    Move last;
    const float lastGlide = glideUntilTurn(scroller, now, last);
    // Every glide shows a position below the count; the first firing at or past it turns back.
    if (characters == 0) {
        QCOMPARE(lastGlide, -1.0f);
    } else {
        QVERIFY(lastGlide < float(characters));
        QVERIFY(lastGlide + CreditsScroller::glideStep >= float(characters));
    }
    QCOMPARE(last.kind, Move::Stay);
    QVERIFY(scroller.restartAtTop);
    QCOMPARE(scroller.currentPosition, 0.0f);
    QCOMPARE(scroller.startTime, now + CreditsScroller::endPause);
}

void TestCreditsScroller::restsThenJumpsToTheTop() {
    CreditsScroller scroller;
    scroller.open(50, 0.0);
    double now = CreditsScroller::firstPause;
    Move last;
    glideUntilTurn(scroller, now, last);
    const double turned = now;

    // Resting at the end: nothing moves for three seconds.
    QCOMPARE(scroller.fire(turned + 1.0).kind, Move::Stay);
    QCOMPARE(scroller.fire(turned + 2.999).kind, Move::Stay);
    // Then the jump to the top, and three more seconds there.
    const Move jump = scroller.fire(turned + 3.0);
    QCOMPARE(jump.kind, Move::ToTop);
    QVERIFY(!scroller.restartAtTop);
    QCOMPARE(scroller.fire(turned + 5.9).kind, Move::Stay);
    // And the glide again, from the top.
    const Move again = scroller.fire(turned + 6.0);
    QCOMPARE(again.kind, Move::ToPosition);
    QCOMPARE(again.position, 0.0f);
}

void TestCreditsScroller::reopeningStartsAgain() {
    CreditsScroller scroller;
    scroller.open(10, 0.0);
    double now = CreditsScroller::firstPause;
    Move last;
    glideUntilTurn(scroller, now, last);
    QVERIFY(scroller.restartAtTop);

    scroller.open(300, 50.0);
    QVERIFY(!scroller.restartAtTop);
    QCOMPARE(scroller.maxScrollHeight, 300);
    QCOMPARE(scroller.currentPosition, 0.0f);
    QCOMPARE(scroller.fire(57.9).kind, Move::Stay);
    QCOMPARE(scroller.fire(58.0).kind, Move::ToPosition);
}

void TestCreditsScroller::donationLinks_data() {
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("link");
    QTest::newRow("euros") << "EUR"
                           << "https://www.paypal.com/xclick/business=donations%40kestrane.org"
                              "&item_name=Kestrane&no_note=1&tax=0&currency_code=EUR";
    QTest::newRow("dollars") << "USD"
                             << "https://www.paypal.com/xclick/business=donations%40kestrane.org"
                                "&item_name=Kestrane&no_note=1&tax=0&currency_code=USD";
}

void TestCreditsScroller::donationLinks() {
    QFETCH(QString, currency);
    QFETCH(QString, link);
    QCOMPARE(donationLinkText(currency), link);
    // The URL handed to the browser is the very same text.
    const QUrl url(donationLinkText(currency), QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(QString::fromLatin1(url.toEncoded()), link);
}

void TestCreditsScroller::currenciesDifferOnlyInTheirCode() {
    QString euro = donationLinkText(QStringLiteral("EUR"));
    QString dollar = donationLinkText(QStringLiteral("USD"));
    QVERIFY(euro.endsWith(QLatin1String("currency_code=EUR")));
    QVERIFY(!euro.contains(QLatin1Char('?')));
    euro.chop(3);
    dollar.chop(3);
    QCOMPARE(euro, dollar);
}

QTEST_MAIN(TestCreditsScroller)
#include "tst_creditsscroller.moc"
