// The notice shown after a copy stopped for lack of space.
#include "copy/DiskSpaceNotice.h"
#include "platform/Strings.h"

#include <QLabel>
#include <QScreen>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestDiskSpaceNotice final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTheVolumeOfThePath_data();
    void showsTheVolumeOfThePath();
};

void TestDiskSpaceNotice::initTestCase() {
    // Installs the English strings before any notice is built, so the message checked later is the
    // filled-in English text; the test case stops if installing fails.
    QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
}

void TestDiskSpaceNotice::showsTheVolumeOfThePath_data() {
    QTest::addColumn<QString>("relative");
    // The copy's file is gone by the time the notice shows: its folder tells the volume.
    QTest::newRow("deleted copy") << "Films/gone copy.mov";
    // None of these folders exists, yet the expected volume is still the one holding the temporary
    // folder.
    QTest::newRow("missing folders") << "not/made/yet/x.mov";
}

void TestDiskSpaceNotice::showsTheVolumeOfThePath() {
    QFETCH(QString, relative);
    QTemporaryDir folder;
    // Only Films is made, so the first row's folder exists and the second row's does not.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Films")));
    DiskSpaceNotice notice;
    notice.showForPath(folder.filePath(relative));
    // The expected volume is read from the temporary folder itself, which exists in both rows.
    const QString volume = QStorageInfo(folder.path()).rootPath();
    QCOMPARE(notice.volumePath(), volume);
    QCOMPARE(notice.objectName(), QStringLiteral("alertSizeWin"));
    QVERIFY(notice.isVisible());
    QCOMPARE(notice.imgVolume()->objectName(), QStringLiteral("imgVolume"));
    QCOMPARE(notice.imgVolume()->pixmap().size(), QSize(128, 128));
    QVERIFY(!notice.imgVolume2()->pixmap().isNull());
    QVERIFY(notice.messageLabel()->text().contains(volume));
    // No placeholder may be left unfilled in the message.
    QVERIFY(!notice.messageLabel()->text().contains(QStringLiteral("%1")));
    const QRect screen = notice.screen()->availableGeometry();
    // The notice is centred horizontally on the available screen area, to within two points.
    QVERIFY(qAbs(notice.frameGeometry().center().x() - screen.center().x()) <= 2);
}

QTEST_MAIN(TestDiskSpaceNotice)
#include "tst_diskspacenotice.moc"
