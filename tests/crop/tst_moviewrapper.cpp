// Still frames through MovieWrapper: the time a fraction falls on, the picture it gives, and the
// failures that leave the caller's picture in place.
#include "MovieFixtures.h"
#include "crop/MovieWrapper.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Arguments that make ffmpeg read the filter graph `graph` as its input instead of a file; callers
// append codec options and the output path.
QStringList lavfi(const QString& graph) {
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph};
}

// Frame N is a flat grey of luma 16 + 4N.
int frameNumberOf(const QImage& picture) {
    // Every frame is flat, so the centre pixel stands for it. Green times 219/255 undoes the
    // limited-range expansion and leaves 4N: frame 18 has luma 88, green about 84, and 84 × 219 /
    // 255 ≈ 72, which gives 18 after dividing by 4.
    const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    return qRound((centre.green() * 219.0 / 255.0) / 4.0);
}

// Returns the description of the InternalInconsistencyException that `request` throws, or an empty
// string if it returns normally; other exceptions propagate.
QString failureOf(const std::function<void()>& request) {
    try {
        request();
    } catch (const InternalInconsistencyException& failure) {
        return failure.description();
    }
    return {};
}

} // namespace

class TestMovieWrapper final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    // Set once in initTestCase and read by the later tests.
    QString m_numbered;

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        // 50 frames over 2 seconds, a key frame every 10.
        m_numbered = m_folder.filePath(QStringLiteral("numbered frames.mov"));
        // Quantiser 0 encodes losslessly, so each frame keeps its exact luma; the B-frames make
        // decode order differ from display order.
        QVERIFY(MovieFixtures::runFfmpeg(
            lavfi(QStringLiteral(
                "color=c=black:s=96x72:r=25:d=2,format=yuv420p,geq=lum='16+4*N':cb=128:cr=128")) +
            QStringList{"-c:v", "libx264", "-qp", "0", "-g", "10", "-bf", "2", m_numbered}));
    }

    void timeOfAFraction_data() {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<float>("fraction");
        QTest::addColumn<qint64>("time");
        // 1001 × 0.05 = 50.05 is expected to be truncated to 50, not rounded.
        QTest::newRow("1001 at 5 %, truncated") << qint64(1001) << 0.05f << qint64(50);
        QTest::newRow("start") << qint64(25600) << 0.0f << qint64(0);
        QTest::newRow("end") << qint64(25600) << 1.0f << qint64(25600);
        QTest::newRow("half") << qint64(25600) << 0.5f << qint64(12800);
        // 100000001 has no exact float value and becomes 100000000, so a fraction of 1 is expected
        // to give that.
        QTest::newRow("single precision") << qint64(100000001) << 1.0f << qint64(100000000);
    }

    void timeOfAFraction() {
        QFETCH(qint64, duration);
        QFETCH(float, fraction);
        QFETCH(qint64, time);
        QCOMPARE(stillFrameTime(duration, fraction), time);
    }

    void pictures_data() {
        QTest::addColumn<float>("fraction");
        QTest::addColumn<int>("frame");
        QTest::newRow("0") << 0.0f << 0;
        // With 50 frames, 0.05 × 50 = 2.5 lies in frame 2 and 0.37 × 50 = 18.5 in frame 18; a
        // fraction of 1 expects the last frame, 49.
        QTest::newRow("5 %") << 0.05f << 2;
        QTest::newRow("37 %") << 0.37f << 18;
        QTest::newRow("1, the last frame") << 1.0f << 49;
    }

    void pictures() {
        QFETCH(float, fraction);
        QFETCH(int, frame);
        const QImage picture = giveMeImageAt(m_numbered, fraction);
        QCOMPARE(picture.size(), QSize(96, 72));
        QCOMPARE(frameNumberOf(picture), frame);
    }

    void wrapper() {
        const auto wrapper = MovieWrapper::movieWrapperFromPath(m_numbered);
        QVERIFY(wrapper->duration() > 0);
        // Half of the 2-second duration is 1 s, the start of frame 25.
        QCOMPARE(frameNumberOf(wrapper->imageAtTimeValue(wrapper->duration() / 2)), 25);
        // Two requests in a row each open the file again.
        QCOMPARE(giveMeImageAt(m_numbered, 0.5f), wrapper->imageAtTimeValue(wrapper->duration() / 2));
    }

    void failures() {
        // Each failing stage reports its own description: empty path, missing file, a file that is
        // not a movie, and a movie with no pictures.
        QCOMPARE(failureOf([] { giveMeImageAt(QString(), 0.05f); }), QStringLiteral("movieWrapperFromPath:"));
        const QString missing = m_folder.filePath(QStringLiteral("missing.mov"));
        QCOMPARE(failureOf([&] { giveMeImageAt(missing, 0.05f); }), QStringLiteral("OpenMovieFile"));

        QFile text(m_folder.filePath(QStringLiteral("text.mov")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("plain text, not a movie\n");
        text.close();
        QCOMPARE(failureOf([&] { giveMeImageAt(text.fileName(), 0.05f); }),
                 QStringLiteral("NewMovieFromFile"));

        const QString sound = m_folder.filePath(QStringLiteral("sound.mov"));
        // A one-second sine tone with no video track.
        QVERIFY(MovieFixtures::runFfmpeg(lavfi(QStringLiteral("sine=duration=1")) +
                                         QStringList{"-c:a", "pcm_s16le", sound}));
        QCOMPARE(failureOf([&] { giveMeImageAt(sound, 0.05f); }), QStringLiteral("GetMoviePict"));
    }
};

QTEST_GUILESS_MAIN(TestMovieWrapper)
#include "tst_moviewrapper.moc"
