// The translation of the written options for the shipped ffmpeg: the table, and what each translation
// makes ffmpeg write (a real encode per option).
#include "MovieFixtures.h"
#include "Probe.h"
#include "pipeline/FfmpegDialect.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Splits on single spaces and drops empty parts; quotes are not treated specially, so a quoted
// word stays whole, quotes included, only if it holds no space.
QStringList words(const char* text) {
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// Tests the table of written-to-current option translations, the rewriting of whole command lines,
// and real encodes with the translated options.
class TestFfmpegDialect final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    // A one-second 640x480 source, encoded once per row of the encodes test.
    QString m_source;

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        MovieFixtures::MovieSpec request;
        request.width = 640;
        request.height = 480;
        request.seconds = 1.0;
        request.audioRate = 0;
        m_source = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_source.isEmpty());
    }

    // Each row gives written options and the exact expected translation. For example, "-b 1200"
    // becomes "-b:v 1200k": the kbit/s value gains a k suffix and the option names the video
    // stream.
    void table_data() {
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("translated");
        QTest::newRow("video bitrate in kbit/s") << words("-b 1200") << words("-b:v 1200k");
        QTest::newRow("audio bitrate in kbit/s") << words("-ab 128 -ac 2") << words("-b:a 128k -ac 2");
        QTest::newRow("hq") << words("-hq") << words("-mbd bits");
        QTest::newRow("trell") << words("-trell") << words("-trellis 1");
        QTest::newRow("nr") << words("-nr") << words("-noise_reduction 500");
        // The three flags merge into one -flags +qpel+mv4+gray where the first of them stood,
        // -pix_fmt yuv420p follows the encoder, and the unknown -x is kept.
        QTest::newRow("flags joined") << words("-vcodec mpeg4 -qpel -x -4mv -gray")
                                      << words("-vcodec mpeg4 -pix_fmt yuv420p -flags +qpel+mv4+gray -x");
        // For libx264 grey becomes the hue=s=0 filter while -4mv stays a flag.
        QTest::newRow("grey for libx264 is a filter")
            << words("-vcodec h264 -gray -4mv")
            << words("-vcodec libx264 -pix_fmt yuv420p -vf hue=s=0 -flags +mv4");
        QTest::newRow("deinterlace") << words("-deinterlace") << words("-vf yadif");
        // The crop options fold into one crop filter: width iw-left-right, height ih-top-bottom, x
        // = left, y = top; a 640x480 source gives 634x466. yadif follows in the same -vf chain,
        // and -s stays separate.
        QTest::newRow("crop before the other filters, in one chain")
            << words("-r 25.00 -croptop 8 -cropbottom 6 -cropleft 4 -cropright 2 -s 320x240 -deinterlace")
            << words("-r 25.00 -vf crop=iw-4-2:ih-8-6:4:8,yadif -s 320x240");
        QTest::newRow("encoder names") << words("-vcodec xvid") << words("-vcodec libxvid -pix_fmt yuv420p");
        // Whatever the source (4:2:2, 10-bit, full range), every encoded picture is 8-bit 4:2:0.
        QTest::newRow("4:2:0 for every encoder")
            << words("-vcodec h264 -b 900 -an") << words("-vcodec libx264 -pix_fmt yuv420p -b:v 900k -an");
        // A copied stream gets no -pix_fmt, because it is not encoded.
        QTest::newRow("a copy keeps its pixels")
            << words("-vcodec copy -acodec copy") << words("-vcodec copy -acodec copy");
        // Options that are already current pass through unchanged, and an existing -pix_fmt is not
        // added a second time.
        QTest::newRow("unchanged") << words("-y -f avi -vcodec mpeg4 -vtag DX50 -r 25.00 -s 640x480 -pass 1 "
                                            "-passlogfile \"/p/e.log\" -pix_fmt "
                                            "yuv420p -threads 2 -an -f h264 -vcodec copy -acodec mp3")
                                   << words("-y -f avi -vcodec mpeg4 -vtag DX50 -r 25.00 -s 640x480 -pass 1 "
                                            "-passlogfile \"/p/e.log\" -pix_fmt "
                                            "yuv420p -threads 2 -an -f h264 -vcodec copy -acodec mp3");
        // x264 sets its own thread count; the other encoders keep the one asked for.
        QTest::newRow("x264 chooses its threads")
            << words("-vcodec h264 -b 900 -s 640x352 -threads 2 -an")
            << words("-vcodec libx264 -pix_fmt yuv420p -b:v 900k -s 640x352 -an");
        QTest::newRow("MPEG-4 keeps its threads") << words("-vcodec mpeg4 -threads 2 -an")
                                                  << words("-vcodec mpeg4 -pix_fmt yuv420p -threads 2 -an");
        // The input path is kept as written, though it contains -hq.
        QTest::newRow("a path is no option") << words("-i \"/a/-hq\" -b 5") << words("-i \"/a/-hq\" -b:v 5k");
        // An AVI is written at the standard rate its readers take it for, and without B-frames.
        QTest::newRow("AVI at NTSC rates") << words("-i s.mov -f avi -r 29.97 -an d.avi")
                                           << words("-i s.mov -f avi -r 30000/1001 -an d.avi");
        QTest::newRow("AVI at film rate")
            << words("-y -i s.mov -f avi -vcodec mpeg4 -r 23.98 d.avi")
            << words("-y -i s.mov -f avi -vcodec mpeg4 -pix_fmt yuv420p -r 24000/1001 d.avi");
        QTest::newRow("AVI from a phone")
            << words("-i s.mov -f avi -r 30.12 d.avi") << words("-i s.mov -f avi -r 30 d.avi");
        QTest::newRow("AVI in twelfths")
            << words("-i s.mov -f avi -r 17.30 d.avi") << words("-i s.mov -f avi -r 52/3 d.avi");
        QTest::newRow("AVI at a rate near none")
            << words("-i s.mov -f avi -r 45.50 d.avi") << words("-i s.mov -f avi -r 45.50 d.avi");
        // Only the AVI row with libx264 gains -bf 0; MP4 and raw H.264 keep their rate as written
        // and get no -bf.
        QTest::newRow("AVI from a stream")
            << words("-f yuv4mpegpipe -y -i - -f avi -vcodec h264 -r 29.97 d.avi")
            << words("-f yuv4mpegpipe -y -i - -f avi -vcodec libx264 -bf 0 -pix_fmt yuv420p -r "
                     "30000/1001 d.avi");
        QTest::newRow("MP4 keeps its rate")
            << words("-i s.mov -f mp4 -vcodec h264 -r 30.12 d.mp4")
            << words("-i s.mov -f mp4 -vcodec libx264 -pix_fmt yuv420p -r 30.12 d.mp4");
        QTest::newRow("raw H.264 keeps its B-frames")
            << words("-i s.mov -f h264 -vcodec h264 -r 29.97 d.h264")
            << words("-i s.mov -f h264 -vcodec libx264 -pix_fmt yuv420p -r 29.97 d.h264");
        // An option whose value is missing is left untouched.
        QTest::newRow("missing value kept") << words("-s 320x240 -b") << words("-s 320x240 -b");
    }

    // translateFfmpegArguments takes and returns word lists; QTEST compares its result with the
    // row's column.
    void table() {
        QFETCH(QStringList, written);
        QTEST(translateFfmpegArguments(written), "translated");
    }

    void commandLine() {
        // Only ffmpeg's own options change: framepump's -f and -s, the pipe and the spacing stay as written.
        const QString line = QStringLiteral(
            "\"/R/framepump\"  -w 720 -h 576 -F 25:1 -a 4:3 -f -s \"/In/x -b 3.mov\"| \"/R/ffmpeg\" -f "
            "yuv4mpegpipe -y "
            "-i -  -f avi -vcodec xvid -vtag XVID -b 1200 -r 25.00 -s 640x480 -gray -an \"/Out/D.avi\"");
        // Only the words after the ffmpeg path are translated, and they come back joined by single
        // spaces (the doubled space after "-i -" becomes one). The framepump part, including its
        // quoted path holding "-b", is kept exactly.
        QCOMPARE(translateCommandLine(line, QStringLiteral("/R/ffmpeg")),
                 QStringLiteral(
                     "\"/R/framepump\"  -w 720 -h 576 -F 25:1 -a 4:3 -f -s \"/In/x -b 3.mov\"| \"/R/ffmpeg\" "
                     "-f yuv4mpegpipe -y -i - -f avi -vcodec libxvid -pix_fmt yuv420p -vtag XVID -b:v 1200k "
                     "-r 25.00 -s "
                     "640x480 -flags +gray -an \"/Out/D.avi\""));
        // A line that never calls the given ffmpeg path is returned unchanged, even where other
        // tools use -b.
        const QString other = QStringLiteral("\"/R/mp4creator\" \"/p/a.aac\" -b 3 \"/o.mp4\"; \"/R/x\" -b 2");
        QCOMPARE(translateCommandLine(other, QStringLiteral("/R/ffmpeg")), other);
        // A quoted ffmpeg path with escapes is still recognised.
        QCOMPARE(translateCommandLine(QStringLiteral("\"/R/\\$f\" -b 9"), QStringLiteral("/R/$f")),
                 QStringLiteral("\"/R/\\$f\" -b:v 9k"));
    }

    // Each translated option is accepted by the shipped ffmpeg and does what the old one did.
    void encodes_data() {
        // Each row names the codec, fourcc tag and picture size the probe must find in the result,
        // and whether it must be grey.
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("grey");
        const QString common = QStringLiteral("-f avi -b 800 -r 25.00");
        QTest::newRow("mpeg4 options")
            << common + " -vcodec mpeg4 -vtag DX50 -s 320x240 -hq -qpel -trell -nr -4mv"
            << "mpeg4"
            << "DX50" << QSize(320, 240) << false;
        QTest::newRow("xvid options")
            << common + " -vcodec xvid -vtag XVID -s 320x240 -hq -qpel -trell -nr -4mv"
            << "mpeg4"
            << "XVID" << QSize(320, 240) << false;
        QTest::newRow("h264 options")
            << common + " -vcodec h264 -s 320x240 -hq -qpel -trell -nr -4mv -deinterlace"
            << "h264"
            << "H264" << QSize(320, 240) << false;
        // Cropping 80 off the top and bottom and 160 off the left turns 640x480 into 480x320, then
        // the picture is scaled to 240x160.
        QTest::newRow("crop then scale") << common + " -vcodec mpeg4 -croptop 80 -cropbottom 80 -cropleft 160"
                                                     " -cropright 0 -s 240x160"
                                         << "mpeg4"
                                         << "FMP4" << QSize(240, 160) << false;
        QTest::newRow("grey mpeg4") << common + " -vcodec mpeg4 -s 320x240 -gray"
                                    << "mpeg4"
                                    << "FMP4" << QSize(320, 240) << true;
        QTest::newRow("grey xvid") << common + " -vcodec xvid -s 320x240 -gray"
                                   << "mpeg4"
                                   << "xvid" << QSize(320, 240) << true;
        QTest::newRow("grey h264") << common + " -vcodec h264 -s 320x240 -gray"
                                   << "h264"
                                   << "H264" << QSize(320, 240) << true;
    }

    // Runs the real ffmpeg on the source with the translated options and probes what it wrote.
    void encodes() {
        QFETCH(QString, written);
        QFETCH(QString, tag);
        QFETCH(QSize, size);
        QFETCH(bool, grey);
        // The output is named from the row tag with spaces made underscores, e.g. grey_mpeg4.avi.
        const QString output =
            m_folder.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".avi");
        const QStringList arguments = QStringList{"-i", m_source} +
                                      translateFfmpegArguments(written.split(' ')) +
                                      QStringList{"-an", output};
        QVERIFY2(MovieFixtures::runFfmpeg(arguments), qPrintable(arguments.join(' ')));
        const ProbedMovie movie = probeMovie(output);
        QTEST(movie.videoCodec(), "codec");
        QCOMPARE(movie.videoTag(), tag);
        QCOMPARE(QSize(movie.width(), movie.height()), size);
        // libxvid leaves a trace of rounding in its grey chroma; a colour picture reads far above it.
        if (grey)
            QVERIFY(maximumSaturation(output) <= 2);
        else
            QVERIFY(maximumSaturation(output) > 20);
    }
};

QTEST_GUILESS_MAIN(TestFfmpegDialect)
#include "tst_ffmpegdialect.moc"
