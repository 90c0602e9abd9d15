// Progress: a progress bar that shows its value like any other and never animates.
#include "prefs/Progress.h"

#include <QApplication>
#include <QStyleFactory>
#include <QtTest>

namespace {

QImage picture(QProgressBar& bar) {
    return bar.grab().toImage();
}

} // namespace

class TestProgressIndicator final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsItsValue_data();
    void showsItsValue();
    void neverAnimates();
};

void TestProgressIndicator::initTestCase() {
    // A style known to animate busy bars, so that the comparison below means something.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestProgressIndicator::showsItsValue_data() {
    QTest::addColumn<int>("value");
    QTest::newRow("empty") << 0;
    QTest::newRow("under half") << 45;
    QTest::newRow("full") << 100;
}

void TestProgressIndicator::showsItsValue() {
    QFETCH(int, value);
    Progress still;
    QProgressBar plain;
    for (QProgressBar* bar : {static_cast<QProgressBar*>(&still), &plain}) {
        bar->resize(240, 24);
        bar->setRange(0, 100);
        bar->setValue(value);
        bar->show();
    }
    QCOMPARE(picture(still), picture(plain));
}

void TestProgressIndicator::neverAnimates() {
    Progress still;
    QProgressBar plain;
    for (QProgressBar* bar : {static_cast<QProgressBar*>(&still), &plain}) {
        bar->resize(240, 24);
        bar->setRange(0, 0);
        bar->show();
    }
    QVERIFY(still.isIndeterminate());

    const QImage plainBefore = picture(plain);
    const QImage stillBefore = picture(still);
    QTest::qWait(400);
    QVERIFY2(picture(plain) != plainBefore, "the plain busy bar should have moved on");
    QCOMPARE(picture(still), stillBefore);

    // Still and empty: what a determinate bar at its start shows.
    QProgressBar empty;
    empty.resize(240, 24);
    empty.setRange(0, 1);
    empty.setValue(0);
    empty.setTextVisible(false);
    empty.show();
    QCOMPARE(stillBefore, picture(empty));
}

QTEST_MAIN(TestProgressIndicator)
#include "tst_progressindicator.moc"
