// The movie toolbox on real movies made by ffmpeg: facts, frame counts, pictures at a time, reference
// movies and the failures of the still-frame path.
#include "MovieFixtures.h"
#include "ReferenceMovie.h"
#include "platform/MovieToolbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using MovieToolbox::openMovie;

namespace {

// Input arguments that read a libavfilter graph as the source.
QStringList lavfi(const QString& graph) {
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph};
}

// Frame N is a flat grey of luma 16 + 4N, so a picture tells which frame it is.
QString numberedFrames(double seconds, const QString& size) {
    // geq sets the luma of frame N to 16 + 4N with neutral chroma, so frame 49 reaches 212, still
    // below the studio maximum of 235; the final scale sets the size.
    return QStringLiteral(
               "color=c=black:s=64x48:r=25:d=%1,format=yuv420p,geq=lum='16+4*N':cb=128:cr=128,scale=%2")
        .arg(seconds)
        .arg(size);
}

int frameNumberOf(const QImage& picture) {
    const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    // The grey's luma is mapped from studio range to 0..255, so green times 219/255 gives back
    // luma minus 16. Frame 13 has luma 68, green about 60.5, and 60.5 × 219/255 ≈ 52, divided by 4
    // and rounded is 13.
    return qRound((centre.green() * 219.0 / 255.0) / 4.0);
}

} // namespace

class TestMovieToolbox final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // An empty path when ffmpeg fails, which the test then rejects.
    QString make(const QString& fileName, const QStringList& arguments) {
        const QString path = m_folder.filePath(fileName);
        if (!MovieFixtures::runFfmpeg(arguments + QStringList{path}))
            return {};
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void facts_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<double>("seconds");

        // The size and the duration in seconds are filled per row; the rate stays at 25, so frames
        // are seconds × 25.
        const QString source = QStringLiteral("testsrc2=size=%1:rate=25:duration=%2");
        const auto codec = [](const char* name) {
            return QStringList{QStringLiteral("-c:v"), QLatin1String(name)};
        };
        // The name carries quotes, a dollar sign, backquotes and accents, which must reach ffmpeg
        // and the toolbox unchanged.
        QTest::newRow("mpeg4, odd path")
            << QStringLiteral("it's a \"test\" $HOME `id` été.mov")
            << lavfi(source.arg("320x240", "2")) + codec("mpeg4") << QSize(320, 240) << qint64(50) << 2.0;
        // B-frames and audio must change neither the box nor the count: 2 s at 25 fps is 50.
        QTest::newRow("h264 with B-frames and audio")
            << QStringLiteral("h264.mov")
            << lavfi(source.arg("320x240", "2")) +
                   lavfi(QStringLiteral("sine=sample_rate=48000:duration=2")) + codec("libx264") +
                   QStringList{"-bf", "3", "-g", "12", "-c:a", "aac"}
            << QSize(320, 240) << qint64(50) << 2.0;
        // 10.9 s at 25 fps is 272.5 frames; the expected 273 frames and 10.92 s, which is 273/25,
        // show the last frame is kept whole.
        QTest::newRow("10.9 seconds")
            << QStringLiteral("long.mov") << lavfi(source.arg("160x120", "10.9")) + codec("mjpeg")
            << QSize(160, 120) << qint64(273) << 10.92;
        QTest::newRow("svq1") << QStringLiteral("svq1.mov")
                              << lavfi(source.arg("320x240", "1")) + codec("svq1") << QSize(320, 240)
                              << qint64(25) << 1.0;
        QTest::newRow("h263") << QStringLiteral("h263.MOV")
                              << lavfi(source.arg("176x144", "1")) + codec("h263") << QSize(176, 144)
                              << qint64(25) << 1.0;
        // 3 s of PAL DV at 25 fps gives 75 frames.
        QTest::newRow("PAL DV") << QStringLiteral("pal.DV")
                                << lavfi(source.arg("720x576", "3")) + QStringList{"-target", "pal-dv"}
                                << QSize(720, 576) << qint64(75) << 3.0;
        // A pixel aspect of 16/15 on 720 stored columns gives 720 × 16/15 = 768 columns as shown;
        // the height stays 576.
        QTest::newRow("anamorphic") << QStringLiteral("wide.mov")
                                    << lavfi(source.arg("720x576", "1")) + codec("mpeg4") +
                                           QStringList{"-vf", "setsar=16/15"}
                                    << QSize(768, 576) << qint64(25) << 1.0;
        // No index of every frame: counted by reading the packets.
        QTest::newRow("matroska renamed")
            << QStringLiteral("matroska.mov")
            << lavfi(source.arg("160x120", "2")) + codec("mpeg4") + QStringList{"-f", "matroska"}
            << QSize(160, 120) << qint64(50) << 2.0;
    }

    void facts() {
        QFETCH(QString, fileName);
        QFETCH(QStringList, arguments);
        QFETCH(QSize, box);
        QFETCH(qint64, frames);
        QFETCH(double, seconds);
        const QString path = make(fileName, arguments);
        QVERIFY(!path.isEmpty());

        const auto movie = openMovie(path);
        QVERIFY(movie->hasVideo());
        QCOMPARE(movie->box(), box);
        QVERIFY(movie->timeScale() > 0);
        // The duration is in time-scale units, so dividing by the time scale gives seconds, within
        // a millisecond.
        QVERIFY(qAbs(double(movie->duration()) / double(movie->timeScale()) - seconds) < 0.001);
        QVERIFY(qAbs(movie->seconds() - seconds) < 0.001);
        // An exact count, checked before any picture is read.
        QCOMPARE(movie->frameCount(), frames);
        QVERIFY(!movie->isReferenceMovie());

        // The picture at 5 %: the natural size, and not a blank.
        const QImage picture = movie->pictureAt(qint64(movie->duration() * 0.05));
        QCOMPARE(picture.size(), box);
        // testsrc2 is not flat, so two pixels at the quarter points differ unless the picture is
        // blank.
        QVERIFY(picture.pixel(picture.width() / 4, picture.height() / 4) !=
                picture.pixel(3 * picture.width() / 4, 3 * picture.height() / 4));
        // The count leaves the movie readable from anywhere.
        QCOMPARE(movie->frameCount(), frames);
        // The count is taken again and then the first picture read, so counting must not leave the
        // reading position where a later seek fails.
        QCOMPARE(movie->pictureAt(0).size(), box);
    }

    // A phone stores a portrait movie as landscape frames and a display matrix: the box and the pictures
    // are those of the movie as shown.
    void rotation_data() {
        QTest::addColumn<int>("clockwise");
        QTest::addColumn<QSize>("box");
        // x of 1 means the right edge, y of 1 the bottom edge.
        QTest::addColumn<QPoint>("redCorner"); // where the stored top-left corner is shown: 0 or 1 each
        QTest::newRow("none") << 0 << QSize(160, 96) << QPoint(0, 0);
        // A quarter turn clockwise moves the stored top-left to the top-right and swaps 160×96
        // into 96×160.
        QTest::newRow("quarter turn, portrait phone") << 90 << QSize(96, 160) << QPoint(1, 0);
        QTest::newRow("upside down") << 180 << QSize(160, 96) << QPoint(1, 1);
        QTest::newRow("three quarters") << 270 << QSize(96, 160) << QPoint(0, 1);
    }

    void rotation() {
        QFETCH(int, clockwise);
        QFETCH(QSize, box);
        QFETCH(QPoint, redCorner);
        // A blue 160×96 frame with a red 40×24 block at its stored top-left corner.
        const QString path = make(QStringLiteral("turned%1.mov").arg(clockwise),
                                  lavfi(QStringLiteral("color=c=blue:s=160x96:r=25:d=1,"
                                                       "drawbox=x=0:y=0:w=40:h=24:color=red:t=fill")) +
                                      QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p"});
        QVERIFY(!path.isEmpty());
        // The rotation is set after encoding, so the stored frames stay 160×96 and only the
        // display matrix changes.
        QVERIFY(MovieFixtures::setDisplayRotation(path, clockwise));

        const auto movie = openMovie(path);
        QCOMPARE(movie->rotation(), clockwise);
        QCOMPARE(movie->box(), box);
        const QImage picture = movie->pictureAt(0);
        QCOMPARE(picture.size(), box);
        // Loose thresholds that allow for colour shifts from compression and conversion.
        const auto isRed = [&picture](int x, int y) {
            const QColor colour = picture.pixelColor(x, y);
            return colour.red() > 200 && colour.blue() < 60;
        };
        // Sample points four pixels in from each edge, away from any blending at the borders.
        const int left = 4;
        const int right = box.width() - 5;
        const int top = 4;
        const int bottom = box.height() - 5;
        QVERIFY(isRed(redCorner.x() ? right : left, redCorner.y() ? bottom : top));
        // The opposite corner must not be red, so a picture turned the wrong way fails.
        QVERIFY(!isRed(redCorner.x() ? left : right, redCorner.y() ? top : bottom));
    }

    // The rate of the picture track alone, over its own duration, however the other tracks, edits and
    // time scales are laid out.
    void frameRate_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withMetadataTrack");
        QTest::addColumn<QString>("rate");

        const auto picture = [](const char* rate, double seconds) {
            return lavfi(QStringLiteral("testsrc2=size=160x120:rate=%1:duration=%2").arg(rate).arg(seconds));
        };
        const QStringList h264{"-c:v", "libx264", "-g", "30"};
        // With a time scale of 600, each frame at 120 fps lasts 5 units.
        QTest::newRow("120 fps slow motion, time scale 600")
            << "slowmo.mov"
            << picture("120", 1) + lavfi("sine=sample_rate=44100:duration=1") + h264 +
                   QStringList{"-c:a", "aac", "-video_track_timescale", "600"}
            << false << "120.00";
        // The sound runs 3.4 s against 2 s of picture, and extra timecode and metadata tracks are
        // present; the rate still comes from the picture track alone.
        QTest::newRow("29.97 phone clip, longer sound, timecode and metadata tracks")
            << "phone.mov"
            << picture("30000/1001", 2) + lavfi("sine=sample_rate=48000:duration=3.4") +
                   QStringList{"-i", MovieFixtures::subtitleFile(m_folder.path())} +
                   QStringList{"-map", "0", "-map", "1", "-map", "2"} + h264 +
                   QStringList{"-c:a", "aac", "-c:s", "mov_text", "-timecode", "01:00:00;00"}
            << true << "29.97";
        // The picture track is delayed by 0.7 s, so the movie starts before its first frame.
        QTest::newRow("60 fps screen recording starting late")
            << "screen.mov"
            << QStringList{"-itsoffset", "0.7"} + picture("60", 2) +
                   lavfi("sine=sample_rate=48000:duration=3") + h264 + QStringList{"-c:a", "aac"}
            << false << "60.00";
        // 60 frames at 30 fps with a one-second pause after the first 30: 59 intervals over 89/30 s.
        QTest::newRow("variable frame timing")
            << "vfr.mov"
            << picture("30", 2) + h264 +
                   QStringList{"-vf", "setpts='if(gte(N,30),N+30,N)/30/TB'", "-fps_mode", "passthrough"}
            << false << "19.89";
        QTest::newRow("PAL DV") << "rate.dv"
                                << picture("25", 2) + QStringList{"-target", "pal-dv", "-s", "720x576"}
                                << false << "25.00";
        // A program stream stamps the presentation time of some frames only.
        QTest::newRow("MPEG-2 on a DVD")
            << "dvd.VOB" << picture("25", 2) + QStringList{"-c:v", "mpeg2video", "-f", "vob"} << false
            << "25.00";
        // The eleventh frame dropped as a capture drops it: an empty chunk holds its place.
        QTest::newRow("AVI with a dropped frame")
            << "dropped.avi"
            << picture("25", 2) +
                   QStringList{"-c:v", "mpeg4", "-vf", "select='not(eq(n,10))'", "-fps_mode", "passthrough"}
            << false << "25.00";
        // The same 29.97 rate read from a transport stream rather than a QuickTime file.
        QTest::newRow("H.264 in a transport stream")
            << "broadcast.ts" << picture("30000/1001", 2) + h264 + QStringList{"-f", "mpegts"} << false
            << "29.97";
    }

    void frameRate() {
        QFETCH(QString, fileName);
        QFETCH(QStringList, arguments);
        QFETCH(bool, withMetadataTrack);
        QFETCH(QString, rate);
        const QString path = make(fileName, arguments);
        QVERIFY(!path.isEmpty());
        // The relabelling runs only for the row that has a text track to turn into metadata.
        if (withMetadataTrack)
            QVERIFY(MovieFixtures::relabelTextTrackAsMetadata(path));
        const auto movie = openMovie(path);
        // Compared as text with two decimals, so 30000/1001 ≈ 29.97003 prints as "29.97".
        QCOMPARE(QString::number(movie->frameRate(), 'f', 2), rate);
    }

    // Frames an edit leaves out of the movie (a cut at a frame that is not a key frame) do not count.
    void frameRateThroughAnEdit() {
        // 3 s at 25 fps with a key frame every 50, so the key frames fall at 0 s and 2 s.
        const QString whole = make(QStringLiteral("whole.mov"),
                                   lavfi(QStringLiteral("testsrc2=size=160x120:rate=25:duration=3")) +
                                       QStringList{"-c:v", "libx264", "-g", "50"});
        QVERIFY(!whole.isEmpty());
        // Copying from 1.3 s starts between those key frames; the copy keeps the earlier key frame
        // and an edit hides the frames before 1.3 s.
        const QString cut = make(QStringLiteral("cut-in-gop.mov"), {"-ss", "1.3", "-i", whole, "-c", "copy"});
        QVERIFY(!cut.isEmpty());
        const auto movie = openMovie(cut);
        QCOMPARE(QString::number(movie->frameRate(), 'f', 2), QStringLiteral("25.00"));
        // 3 − 1.3 = 1.7 s at 25 fps is 42.5 frames, so the count may be 42, 43 or 44.
        QVERIFY(qAbs(movie->frameCount() - 43) <= 1);
    }

    void pictureAtTime_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("mjpeg, every frame a key frame")
            << QStringList{"-c:v", "mjpeg", "-q:v", "1"} << QStringLiteral("numbered-mjpeg.mov");
        QTest::newRow("h264, B-frames, key frame every 12")
            << QStringList{"-c:v", "libx264", "-bf", "3", "-g", "12", "-qp", "0"}
            << QStringLiteral("numbered-h264.mov");
        QTest::newRow("mpeg4, key frame every 20")
            << QStringList{"-c:v", "mpeg4", "-g", "20", "-q:v", "1"} << QStringLiteral("numbered-mpeg4.mov");
        QTest::newRow("PAL DV") << QStringList{"-target", "pal-dv"} << QStringLiteral("numbered.dv");
        // One key frame at the start: a seek in the stream lands past it.
        QTest::newRow("h264 in a transport stream, one key frame")
            << QStringList{"-c:v", "libx264", "-bf", "3", "-qp", "0", "-f", "mpegts"}
            << QStringLiteral("numbered.m2ts");
    }

    void pictureAtTime() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, fileName);
        // DV fixtures are made at 720×576, the only size the PAL DV target takes.
        const bool dv = fileName.endsWith(QLatin1String(".dv"));
        const QString path = make(fileName, lavfi(numberedFrames(2, dv ? "720x576" : "64x48")) + arguments);
        QVERIFY(!path.isEmpty());
        const auto movie = openMovie(path);
        QCOMPARE(movie->frameCount(), qint64(50));
        // Units per frame at 25 fps: with a time scale of 2500, each frame lasts 100 units.
        const qint64 perFrame = movie->timeScale() / 25;

        // Frames asked for out of order, so every request seeks.
        for (const int frame : {30, 0, 13, 49, 25, 12, 1}) {
            // The time of frame N is N × perFrame; the picture's grey must name frame N.
            QCOMPARE(frameNumberOf(movie->pictureAt(frame * perFrame)), frame);
            // Between two frames the picture is the one that started before.
            QCOMPARE(frameNumberOf(movie->pictureAt(frame * perFrame + perFrame / 2)), frame);
        }
        // The end of the movie, and a time ten times past it, both give the last frame, 49.
        QCOMPARE(frameNumberOf(movie->pictureAt(movie->duration())), 49);
        QCOMPARE(frameNumberOf(movie->pictureAt(movie->duration() * 10)), 49);
    }

    void referenceMovie() {
        const QString target = make(QStringLiteral("target clip été.mov"),
                                    lavfi(QStringLiteral("testsrc2=size=160x120:rate=25:duration=3")) +
                                        QStringList{"-c:v", "mpeg4"});
        QVERIFY(!target.isEmpty());
        const QString reference = m_folder.filePath(QStringLiteral("reference.mov"));
        QVERIFY(ReferenceMovie::make(target, reference));
        // Under 8000 bytes: the reference holds no media of its own, only a pointer to the
        // target's.
        QVERIFY(QFileInfo(reference).size() < 8000);

        QVERIFY(!openMovie(target)->isReferenceMovie());
        const auto movie = openMovie(reference);
        QVERIFY(movie->isReferenceMovie());
        QCOMPARE(movie->box(), QSize(160, 120));
        // 3 s at 25 fps is 75 frames, counted through the reference.
        QCOMPARE(movie->frameCount(), qint64(75));
        // Its pictures come from the target's media.
        const QImage fromReference = movie->pictureAt(movie->duration() / 2);
        const auto original = openMovie(target);
        // Equal pictures at the midpoint show the reference reads the target's frames.
        QCOMPARE(fromReference, original->pictureAt(original->duration() / 2));
    }

    void openingFailures_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("description");
        // A missing file, an empty path and a folder all fail at the first step, opening the file.
        QTest::newRow("missing") << m_folder.filePath(QStringLiteral("nothing here.mov")) << "OpenMovieFile";
        QTest::newRow("empty path") << QString() << "OpenMovieFile";
        QTest::newRow("folder") << m_folder.path() << "OpenMovieFile";

        const QString fifo = m_folder.filePath(QStringLiteral("fifo.mov"));
        // The data function fails unless the pipe was made. Opening a pipe for reading waits for a
        // writer, so this row shows the toolbox fails without blocking.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QTest::newRow("pipe named like a movie (never blocks)") << fifo << "OpenMovieFile";

        QFile random(m_folder.filePath(QStringLiteral("random.mov")));
        QVERIFY(random.open(QIODevice::WriteOnly));
        QByteArray bytes(200000, '\0');
        // The same noise at every run: random bytes now and then probe as some container.
        QRandomGenerator noiseSource(20261212);
        for (auto& byte : bytes)
            byte = char(noiseSource.bounded(256));
        random.write(bytes);
        random.close();
        // Random bytes open as a file but fail when read as a movie, so the failure names the
        // second step.
        QTest::newRow("random bytes") << random.fileName() << "NewMovieFromFile";

        QFile empty(m_folder.filePath(QStringLiteral("empty.dv")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QTest::newRow("empty DV") << empty.fileName() << "NewMovieFromFile";

        QFile text(m_folder.filePath(QStringLiteral("notes.MOV")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("These are not the movies you are looking for.\n");
        text.close();
        QTest::newRow("text file") << text.fileName() << "NewMovieFromFile";
    }

    void openingFailures() {
        QFETCH(QString, path);
        QFETCH(QString, description);
        try {
            // Any return is a failure, so the result is discarded.
            openMovie(path);
            QFAIL("the movie opened");
        } catch (const InternalInconsistencyException& failure) {
            QCOMPARE(failure.description(), description);
            // what() carries the same text as description(), in UTF-8.
            QCOMPARE(QString::fromUtf8(failure.what()), description);
        }
    }

    void pictureFailures_data() {
        QTest::addColumn<QString>("path");
        // Sound only, so the movie opens but has no picture track.
        const QString audioOnly =
            make(QStringLiteral("sound.mov"), lavfi(QStringLiteral("sine=sample_rate=48000:duration=1")) +
                                                  QStringList{"-c:a", "pcm_s16le"});
        QTest::newRow("no picture at all") << audioOnly;

        // A movie whose media data was cut off: the index promises frames the file does not hold.
        const QString cut = MovieFixtures::cutAfterMediaHeader(m_folder.path());
        QVERIFY(!cut.isEmpty());
        QTest::newRow("media data missing") << cut;
    }

    void pictureFailures() {
        QFETCH(QString, path);
        QVERIFY(!path.isEmpty());
        // Both files open; the failure must come from pictureAt and name that step.
        const auto movie = openMovie(path);
        try {
            movie->pictureAt(0);
            QFAIL("a picture came out");
        } catch (const InternalInconsistencyException& failure) {
            QCOMPARE(failure.description(), QStringLiteral("GetMoviePict"));
        }
    }
};

QTEST_GUILESS_MAIN(TestMovieToolbox)
#include "tst_movietoolbox.moc"
