// Where a job added to the queue writes: the queue's folder or the source's own, under a name that neither
// a file nor another job of the queue has taken.
#include "TestSettings.h"
#include "pipeline/LaunchChecks.h"
#include "platform/Strings.h"
#include "queue/QueueDestination.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks the folder and free name that queueDestination picks, and that the pick never equals the
// source.
class TestQueueDestination final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestSettings::isolate();
        Strings::install(*QCoreApplication::instance(), QStringLiteral("en"));
    }

    void nameNotTaken_data();
    void nameNotTaken();
    void realFilesAreNeverOverwritten();
};

// The container is given in display spelling, while the extension written is lower case. An empty
// output folder means the job writes beside the source.
void TestQueueDestination::nameNotTaken_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("outputFolder");
    QTest::addColumn<QStringList>("files");  // on disk
    QTest::addColumn<QStringList>("queued"); // destinations of other jobs
    QTest::addColumn<QString>("expected");

    QTest::newRow("beside the source") << "/films/beach.mov"
                                       << "MP4"
                                       << "" << QStringList() << QStringList() << "/films/beach.mp4";
    QTest::newRow("into the queue's folder") << "/films/beach.mov"
                                             << "MKV"
                                             << "/out" << QStringList() << QStringList() << "/out/beach.mkv";
    QTest::newRow("a file has the name")
        << "/films/beach.mov"
        << "MP4"
        << "" << QStringList{"/films/beach.mp4"} << QStringList() << "/films/beach 2.mp4";
    QTest::newRow("a queued job has the name")
        << "/films/beach.mov"
        << "MP4"
        << "" << QStringList() << QStringList{"/films/beach.mp4"} << "/films/beach 2.mp4";
    // Queued paths are compared after cleaning, so "/films/./x/../beach.mp4" counts as
    // "/films/beach.mp4".
    QTest::newRow("a queued job written another way")
        << "/films/beach.mov"
        << "MP4"
        << "" << QStringList() << QStringList{"/films/./x/../beach.mp4"} << "/films/beach 2.mp4";
    // In /out, "beach.avi" is taken by a file and "beach 2.avi" by a job. "/films/beach 3.avi"
    // lies in another folder, so it does not block "/out/beach 3.avi".
    QTest::newRow("file and jobs") << "/films/beach.mov"
                                   << "AVI"
                                   << "/out" << QStringList{"/out/beach.avi"}
                                   << QStringList{"/out/beach 2.avi", "/films/beach 3.avi"}
                                   << "/out/beach 3.avi";
    QTest::newRow("the source's own name and kind")
        << "/films/clip.mp4"
        << "MP4"
        << "" << QStringList{"/films/clip.mp4"} << QStringList() << "/films/clip 2.mp4";
    QTest::newRow("odd characters") << "/films/Été $HOME `x` 'q'.mov"
                                    << "WebM"
                                    << "" << QStringList() << QStringList()
                                    << "/films/Été $HOME `x` 'q'.webm";
}

void TestQueueDestination::nameNotTaken() {
    QFETCH(QString, source);
    QFETCH(QString, container);
    QFETCH(QString, outputFolder);
    QFETCH(QStringList, files);
    QFETCH(QStringList, queued);
    QFETCH(QString, expected);
    // The lambda answers whether a path exists from the row's files list alone, so no real disk is
    // read.
    const QString destination =
        queueDestination(source, container, outputFolder, queued,
                         [&files](const QString& path) { return files.contains(path); });
    QCOMPARE(destination, expected);
    // destinationIsSource must reject none of the chosen names.
    QVERIFY(!destinationIsSource(source, destination));
}

// Called without a lambda, queueDestination checks the real disk. The empty holiday.avi takes the
// base name, and each result joins queued, so the three calls climb to 2, 3 and 4.
void TestQueueDestination::realFilesAreNeverOverwritten() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString source = folder.filePath(QStringLiteral("holiday.avi"));
    QFile sourceFile(source);
    QVERIFY(sourceFile.open(QIODevice::WriteOnly));
    sourceFile.close();
    // Converting an AVI into an AVI beside it: the source's own name is taken.
    QStringList queued;
    for (int count = 0; count < 3; ++count)
        queued << queueDestination(source, QStringLiteral("AVI"), {}, queued);
    QCOMPARE(queued, (QStringList{folder.filePath("holiday 2.avi"), folder.filePath("holiday 3.avi"),
                                  folder.filePath("holiday 4.avi")}));
}

QTEST_GUILESS_MAIN(TestQueueDestination)
#include "tst_queuedestination.moc"
