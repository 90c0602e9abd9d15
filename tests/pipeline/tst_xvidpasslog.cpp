// The first-pass log of a two-pass XviD job, rewritten for its second pass. Whole jobs are in
// tst_conversions (xvidTwoPassOnNoise).
#include "pipeline/XvidPassLog.h"

#include <QtTest>

namespace {

constexpr int kPictures = 100;
constexpr double kFramesPerSecond = 25.0;

// A log as ffmpeg's libxvid writes it: a key picture, then predicted ones, all at quantiser 2.
QByteArray firstPassLog(int pictureSize) {
    QByteArray log =
        "# ffmpeg 2-pass log file, using xvid codec\n# Do not modify. libxvidcore version: 1.3.7\n\n";
    for (int i = 0; i < kPictures; ++i)
        log += (i == 0 ? "i 2 1200 0 0 " : "p 2 4 1196 0 ") + QByteArray::number(pictureSize) + " 3000\n";
    return log;
}

QList<QList<QByteArray>> pictureLines(const QByteArray& log) {
    QList<QList<QByteArray>> pictures;
    for (const QByteArray& line : log.split('\n')) {
        if (!line.isEmpty() && line.at(0) != '#')
            pictures << line.split(' ');
    }
    return pictures;
}

} // namespace

class TestXvidPassLog final : public QObject {
    Q_OBJECT

private slots:
    void rewritten_data() {
        QTest::addColumn<int>("pictureSize");
        QTest::addColumn<double>("bitsPerSecond");
        QTest::addColumn<int>("quantiser"); // 0: the log is left as it is
        // 100 pictures at 25 a second and 1000 kbit/s: 500 000 bytes are wanted.
        QTest::newRow("eight times above the target") << 40000 << 1e6 << 10;
        QTest::newRow("far above: quantisers stop at 31") << 5000000 << 1e6 << 31;
        QTest::newRow("near the target") << 5300 << 1e6 << 0;
        QTest::newRow("below the target") << 2000 << 1e6 << 0;
        QTest::newRow("no bitrate") << 40000 << 0.0 << 0;
    }

    void rewritten() {
        QFETCH(int, pictureSize);
        QFETCH(double, bitsPerSecond);
        QFETCH(int, quantiser);
        const QByteArray log = firstPassLog(pictureSize);
        const QByteArray second = xvidLogForTarget(log, bitsPerSecond, kFramesPerSecond);
        if (quantiser == 0) {
            QCOMPARE(second, log);
            return;
        }
        // xvid reads the same pictures, types and blocks; the header stays where it was.
        QVERIFY(second.startsWith("# ffmpeg 2-pass log file, using xvid codec\n# Do not modify."));
        const auto before = pictureLines(log);
        const auto after = pictureLines(second);
        QCOMPARE(after.size(), before.size());
        double total = 0;
        for (qsizetype i = 0; i < after.size(); ++i) {
            QCOMPARE(after[i].size(), before[i].size());
            QCOMPARE(after[i].mid(2, 3), before[i].mid(2, 3)); // block counts
            QCOMPARE(after[i].at(0), before[i].at(0));         // picture type
            QCOMPARE(after[i].at(1).toInt(), quantiser);
            total += after[i].at(5).toDouble();
            // The header keeps its share of the picture.
            QVERIFY(qAbs(after[i].at(6).toDouble() / after[i].at(5).toDouble() - 3000.0 / pictureSize) <
                    0.01);
        }
        // Just above the target, where xvid's overflow control acts at its full strength.
        const double target = bitsPerSecond / 8 * kPictures / kFramesPerSecond;
        QVERIFY2(qAbs(total - target / 0.95) <= kPictures, qPrintable(QString::number(total)));
    }

    void otherLinesKept() {
        const QByteArray log = "# a comment\n\np 2 4 1196 0 90000 3000\nnot a picture\n";
        const QByteArray second = xvidLogForTarget(log, 1e6, kFramesPerSecond);
        QVERIFY(second.startsWith("# a comment\n\n#"));
        QVERIFY(second.endsWith("\nnot a picture\n"));
        QCOMPARE(pictureLines(second).size(), 2); // the picture and the line xvid skips as well
    }
};

QTEST_GUILESS_MAIN(TestXvidPassLog)
#include "tst_xvidpasslog.moc"
