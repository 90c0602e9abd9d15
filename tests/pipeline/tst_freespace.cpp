// The free-space floor, the volume of a path and the project folder.
#include "TestSettings.h"
#include "pipeline/FreeSpace.h"
#include "pipeline/ProjectFolder.h"
#include "platform/Defaults.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Asks GNU df for the mount point: one header line and one value line. Any other shape yields an
// empty string.
QString mountPointByDf(const QString& path) {
    QProcess df;
    df.start(QStringLiteral("df"), {QStringLiteral("--output=target"), path});
    df.waitForFinished();
    const QList<QByteArray> lines = df.readAllStandardOutput().trimmed().split('\n');
    return lines.size() == 2 ? QString::fromUtf8(lines.at(1).trimmed()) : QString();
}

// df reports the available space in bytes (-B1); dividing by 1048576 gives MiB.
double availableMiBByDf(const QString& path) {
    QProcess df;
    df.start(QStringLiteral("df"), {QStringLiteral("--output=avail"), QStringLiteral("-B1"), path});
    df.waitForFinished();
    return df.readAllStandardOutput().trimmed().split('\n').last().trimmed().toDouble() / 1048576.0;
}

} // namespace

// Tests the free-space floor, the volume behind a path, and the naming, creation and removal of
// project folders.
class TestFreeSpace final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSettings::isolate(); }

    // The rows show the rule: no stored value gives 1000, values below 10 rise to 10, larger ones
    // stay.
    void floor_data() {
        QTest::addColumn<int>("sizeMax"); // -1: not stored
        QTest::addColumn<double>("floor");
        QTest::newRow("not stored") << -1 << 1000.0;
        QTest::newRow("5 is raised to 10") << 5 << 10.0;
        QTest::newRow("0") << 0 << 10.0;
        QTest::newRow("10") << 10 << 10.0;
        QTest::newRow("2000") << 2000 << 2000.0;
    }

    void floor() {
        QFETCH(int, sizeMax);
        QFETCH(double, floor);
        // -1 stands for "not stored" and becomes an empty optional.
        QCOMPARE(FreeSpace::floorMiB(sizeMax < 0 ? std::nullopt : std::optional<int>(sizeMax)), floor);
        if (sizeMax < 0)
            Defaults::shared().remove(QStringLiteral("SizeMax"));
        else
            Defaults::shared().setValue(QStringLiteral("SizeMax"), sizeMax);
        // Stored through Defaults, the same value must give the same floor; it is removed again
        // for the next row.
        QCOMPARE(FreeSpace::storedFloorMiB(), floor);
        Defaults::shared().remove(QStringLiteral("SizeMax"));
    }

    // Short when the second value is equal to or below the first; 1000.1 against 1000 is not
    // short.
    void shortage() {
        QVERIFY(FreeSpace::isShort(1000.0, 999.9));
        QVERIFY(FreeSpace::isShort(1000.0, 1000.0)); // exactly the floor stops the job
        QVERIFY(!FreeSpace::isShort(1000.0, 1000.1));
    }

    void volume() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString expected = mountPointByDf(folder.path());
        QVERIFY(!expected.isEmpty());
        // The expected mount point comes from df for comparison.
        QCOMPARE(FreeSpace::volumeOfPath(folder.path()), expected);
        // A path not created yet is measured on the volume of its nearest folder.
        QCOMPARE(FreeSpace::volumeOfPath(folder.filePath(QStringLiteral("a/b/KestrTMP1.kestrtmp"))),
                 expected);
        QCOMPARE(FreeSpace::volumeOfPath(QStringLiteral("/")), QStringLiteral("/"));
        if (QFileInfo(QStringLiteral("/proc/self")).exists())
            QCOMPARE(FreeSpace::volumeOfPath(QStringLiteral("/proc/self")), QStringLiteral("/proc"));

        const auto freeMiB = FreeSpace::tailleRestanteAtPath(folder.path());
        QVERIFY(freeMiB);
        // Free space can change between the two reads, so a 64 MiB gap is allowed.
        QVERIFY(qAbs(*freeMiB - availableMiBByDf(folder.path())) < 64.0);
    }

    void folderName() {
        const QDateTime start(QDate(2007, 4, 12), QTime(15, 30, 5));
        // The name is KestrTMP, the start time as year, month, day, hour, minute and second, then
        // .kestrtmp, in the destination's folder.
        QCOMPARE(ProjectFolder::pathFor(QStringLiteral("/Movies/out/clip.avi"), start),
                 QStringLiteral("/Movies/out/KestrTMP20070412153005.kestrtmp"));
        // A number given as the third argument is added after a hyphen.
        QCOMPARE(ProjectFolder::pathFor(QStringLiteral("/Movies/out/clip.avi"), start, 3),
                 QStringLiteral("/Movies/out/KestrTMP20070412153005-3.kestrtmp"));
    }

    void folderUniqueInOneSecond() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDateTime start = QDateTime::currentDateTime();
        const QString destination = folder.filePath(QStringLiteral("clip.avi"));
        const QString first = ProjectFolder::create(destination, start);
        // Within one second a second folder receives the suffix -2 instead of clashing with the
        // first.
        const QString second = ProjectFolder::create(destination, start);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QVERIFY(first != second);
        QVERIFY(QFileInfo(first).isDir() && QFileInfo(second).isDir());
        QCOMPARE(second, ProjectFolder::pathFor(destination, start, 2));

        QFile inside(first + QStringLiteral("/sample.avi"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.close();
        // A folder is removed together with its contents, and removing it again still returns
        // true.
        QVERIFY(ProjectFolder::remove(first));
        QVERIFY(!QFileInfo::exists(first));
        QVERIFY(ProjectFolder::remove(first)); // already gone

        // No folder can be made beside a destination whose folder does not exist.
        QVERIFY(ProjectFolder::create(folder.filePath(QStringLiteral("missing/clip.avi")), start).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFreeSpace)
#include "tst_freespace.moc"
