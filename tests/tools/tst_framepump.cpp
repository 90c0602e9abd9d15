// framepump: "-w W -h H -F N:D -a N:D -f -s SOURCE" writes the decoded picture of SOURCE, scaled to W x H, as
// a yuv4mpeg stream on standard output at that rate and aspect; ffmpeg reads it from a pipe.

#include "MovieFixtures.h"
#include "PumpOptions.h"
#include "ToolFailure.h"
#include "ToolRun.h"
#include "Y4mFormat.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

// Drives the framepump tool on movies made once in initTestCase; the option, aspect and clock
// slots call the library functions directly, and the others run the built tool and read back what
// it wrote.
class TestFramepump final : public QObject {
    Q_OBJECT

private:
    // Holds every fixture movie for the whole run; QTemporaryDir removes the folder and its files
    // when the test object is destroyed.
    QTemporaryDir sources_;
    QString mjpeg_;     // 320x240, 25 fps, 2 s, full-range 4:2:2 JPEG pictures, with sound
    QString mjpegNtsc_; // the same at 29.97 fps
    QString dvcpro_;    // DVCPRO 25 (4:1:1 PAL DV), 1 s
    QString sound_;     // sound only

    // One parsed yuv4mpeg stream: header is the first line without its newline, and bytes keeps
    // the whole output for messages.
    struct Stream {
        QString header;
        qsizetype frames = -1; // -1: the stream is not well formed
        QByteArray bytes;
    };

    // Splits a yuv4mpeg stream; frames is -1 when a FRAME line or a picture is missing or short.
    static Stream readStream(const QByteArray& bytes, int width, int height) {
        Stream stream;
        stream.bytes = bytes;
        // The header ends at the first newline; with none, header stays empty and frames stays -1,
        // so an empty or truncated output fails the header comparison.
        const qsizetype headerEnd = bytes.indexOf('\n');
        if (headerEnd < 0)
            return stream;
        stream.header = QString::fromLatin1(bytes.left(headerEnd));
        // Every picture is taken to be exactly the size y4mPictureBytes gives for width x height,
        // so the caller must pass the size the header announces, not the source's.
        const qsizetype picture = qsizetype(framepump::y4mPictureBytes(width, height));
        qsizetype at = headerEnd + 1;
        qsizetype frames = 0;
        while (at < bytes.size()) {
            // Each frame must be the six bytes "FRAME\n" followed by one whole picture; a FRAME
            // line carrying parameters, or a last picture cut short, returns with frames still -1.
            if (bytes.mid(at, 6) != "FRAME\n" || at + 6 + picture > bytes.size())
                return stream;
            at += 6 + picture;
            ++frames;
        }
        // Reached only when the frames end exactly at the last byte; a header with nothing after
        // it counts 0 frames.
        stream.frames = frames;
        return stream;
    }

    // An unreadable or missing file reads as an empty array, which readStream turns into a stream
    // with no header and -1 frames.
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs framepump into a file; returns its result.
    static ToolRun::Result pump(const QStringList& arguments, const QString& outputFile) {
        return ToolRun::run(QStringLiteral("framepump"), arguments, outputFile);
    }

    // The peak signal-to-noise ratio of a picture stream against what ffmpeg itself decodes, scales and, for
    // a fixed rate, resamples to 25 fps.
    static double psnrAgainstFfmpeg(const QString& y4m, const QString& source, int width, int height,
                                    bool fixedRate) {
        // Builds the filter graph from the source (input 1): optionally resampled to 25 fps,
        // scaled, and converted to yuv420p, then compared by ffmpeg's psnr filter with framepump's
        // pictures (input 0); for 320 x 240 at a fixed rate it reads
        // "[1:v]fps=25,scale=320:240,format=yuv420p[ref];[0:v][ref]psnr", and the result goes to
        // the null muxer.
        QString text;
        MovieFixtures::runFfmpeg({QStringLiteral("-i"), y4m, QStringLiteral("-i"), source,
                                  QStringLiteral("-lavfi"),
                                  QStringLiteral("[1:v]%1scale=%2:%3,format=yuv420p[ref];[0:v][ref]psnr")
                                      .arg(fixedRate ? QStringLiteral("fps=25,") : QString())
                                      .arg(width)
                                      .arg(height),
                                  QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")},
                                 &text);
        // Takes the average from ffmpeg's PSNR summary line in the captured text.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("PSNR .* average:([0-9.]+|inf)")).match(text);
        // No summary line (ffmpeg failed or compared nothing) gives 0, which fails every caller's
        // threshold of 30.
        if (!match.hasMatch())
            return 0;
        // Identical pictures give "inf"; 1000 stands in for it so that the comparison with 30
        // still passes.
        return match.captured(1) == QLatin1String("inf") ? 1000 : match.captured(1).toDouble();
    }

private slots:
    void initTestCase() {
        QVERIFY(sources_.isValid());
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("mjpeg.mov");
        request.videoCodec = QStringLiteral("mjpeg");
        request.pixelFormat = QStringLiteral("yuvj422p");
        // The same request is reused: only fileName and rate change before the second make, so the
        // two MJPEG movies differ in rate alone.
        mjpeg_ = MovieFixtures::make(sources_.path(), request);
        request.fileName = QStringLiteral("mjpeg-ntsc.mov");
        request.rate = QStringLiteral("30000/1001");
        mjpegNtsc_ = MovieFixtures::make(sources_.path(), request);
        MovieFixtures::MovieSpec dv;
        dv.fileName = QStringLiteral("dvcpro.mov");
        // 720 x 576 at 4:1:1 with dvvideo is the PAL DV frame that DVCPRO 25 uses.
        dv.width = 720;
        dv.height = 576;
        dv.seconds = 1;
        dv.videoCodec = QStringLiteral("dvvideo");
        dv.pixelFormat = QStringLiteral("yuv411p");
        dvcpro_ = MovieFixtures::make(sources_.path(), dv);
        MovieFixtures::MovieSpec sound;
        sound.fileName = QStringLiteral("sound.wav");
        // "-vn" leaves the file without a picture stream, which the "no picture" case of badInput
        // needs.
        sound.extraArguments = {QStringLiteral("-vn")};
        sound_ = MovieFixtures::make(sources_.path(), sound);
        QVERIFY(!mjpeg_.isEmpty() && !mjpegNtsc_.isEmpty() && !dvcpro_.isEmpty() && !sound_.isEmpty());
        QString description;
        // With only an input, ffmpeg prints the stream description into description; the "dvpp"
        // tag shows that the fixture really is DVCPRO and not plain DV.
        MovieFixtures::runFfmpeg({QStringLiteral("-i"), dvcpro_}, &description);
        QVERIFY2(description.contains(QLatin1String("dvpp")), "not a DVCPRO movie");
    }

    void options_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("failure"); // empty: accepted
        // The only accepted row with more than two arguments, so it alone reaches the checks of
        // width, height, rate, aspect and -f in options().
        QTest::newRow("as the converter calls it")
            << QStringList{"-w", "720", "-h", "576", "-F", "25:1", "-a", "4:3", "-f", "-s", "in.mov"} << "";
        QTest::newRow("only the source") << QStringList{"-s", "in.mov"} << "";
        QTest::newRow("no source") << QStringList{"-w", "720", "-h", "576", "-f"} << "no source movie given";
        QTest::newRow("width missing its value") << QStringList{"-s", "in.mov", "-w"} << "-w needs a value";
        // Zero is refused with the same message as text that is not a number, and so are the
        // too-large height and the zero rate below.
        QTest::newRow("width zero") << QStringList{"-w", "0", "-s", "in.mov"} << "-w takes a whole number";
        QTest::newRow("width not a number")
            << QStringList{"-w", "wide", "-s", "in.mov"} << "-w takes a whole number";
        QTest::newRow("height too large")
            << QStringList{"-h", "99999", "-s", "in.mov"} << "-h takes a whole number";
        QTest::newRow("rate without colon") << QStringList{"-F", "25", "-s", "in.mov"} << "-F takes N:D";
        QTest::newRow("rate zero") << QStringList{"-F", "0:1", "-s", "in.mov"} << "-F takes a whole number";
        QTest::newRow("aspect negative")
            << QStringList{"-a", "-4:3", "-s", "in.mov"} << "-a takes a whole number";
        QTest::newRow("unknown option") << QStringList{"-x", "-s", "in.mov"} << "unknown option";
    }
    void options() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, failure);
        // The parser takes standard strings, so each argument is converted first.
        std::vector<std::string> plain;
        for (const QString& argument : arguments)
            plain.push_back(argument.toStdString());
        try {
            // An accepted row must have an empty failure; a refused row must throw UsageFailure
            // whose text contains the expected failure.
            const framepump::PumpOptions options = framepump::parsePumpOptions(plain);
            QVERIFY2(failure.isEmpty(), "accepted");
            QCOMPARE(QString::fromStdString(options.source), QStringLiteral("in.mov"));
            // Only the full command line sets the size, rate, aspect and -f; "-s in.mov" alone
            // leaves them to the defaults, which this test does not check.
            if (arguments.size() > 2) {
                QCOMPARE(options.width, 720);
                QCOMPARE(options.height, 576);
                QCOMPARE(options.rate.num, 25);
                // "-a 4:3" gives a display aspect whose denominator is 3.
                QCOMPARE(options.displayAspect.den, 3);
                QVERIFY(options.fixedRate);
            }
        } catch (const toolkit::UsageFailure& error) {
            QVERIFY2(!failure.isEmpty() && QString::fromUtf8(error.what()).contains(failure), error.what());
        }
    }

    void pixelAspects_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("displayNum");
        QTest::addColumn<int>("displayDen");
        QTest::addColumn<QString>("pixel");
        // The rows expect the display aspect times height over width, reduced: 4/3 x 576/720 =
        // 2304/2160 = 16/15, and 16/9 x 576/720 = 64/45.
        QTest::newRow("PAL 4:3") << 720 << 576 << 4 << 3 << "16:15";
        QTest::newRow("NTSC 4:3") << 720 << 480 << 4 << 3 << "8:9";
        QTest::newRow("PAL 16:9") << 720 << 576 << 16 << 9 << "64:45";
        // 4/3 x 240/320 = 1, so a 320 x 240 picture at 4:3 has square pixels.
        QTest::newRow("square") << 320 << 240 << 4 << 3 << "1:1";
    }
    void pixelAspects() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, displayNum);
        QFETCH(int, displayDen);
        QFETCH(QString, pixel);
        const framepump::Ratio aspect = framepump::pixelAspectFor({displayNum, displayDen}, width, height);
        QCOMPARE(QStringLiteral("%1:%2").arg(aspect.num).arg(aspect.den), pixel);
    }

    // The expected counts match time x rate rounded to the nearest whole frame: 0.04 x 25 = 1,
    // 2.002 x 25 = 50.05 gives 50, and 2 x 1001/30000 x 25 = 1.67 gives 2.
    void fixedRateClock() {
        const framepump::Ratio pal{25, 1};
        QCOMPARE(framepump::outputFramesBefore(0, pal), 0LL);
        QCOMPARE(framepump::outputFramesBefore(0.04, pal), 1LL);
        QCOMPARE(framepump::outputFramesBefore(2.002, pal), 50LL);
        // A 29.97 fps picture at 1001/30000 s still belongs to the first 25 fps frame.
        QCOMPARE(framepump::outputFramesBefore(1001.0 / 30000, pal), 1LL);
        QCOMPARE(framepump::outputFramesBefore(2 * 1001.0 / 30000, pal), 2LL);
    }

    // The converter's own command line on an MJPEG movie, read back by ffmpeg through a pipe as it does.
    void mjpegThroughThePipe() {
        // Runs the whole command line through /bin/sh exactly as the converter writes it, quoted
        // paths and doubled space included, with framepump's stream piped into ffmpeg's standard
        // input.
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("sample.avi"));
        const QString commandLine =
            QStringLiteral(
                "\"%1\"  -w 320 -h 240 -F 25:1 -a 4:3 -f -s \"%2\"| \"%3\" -f yuv4mpegpipe -y -i - "
                " -f avi -vcodec mpeg4 -b:v 1200k -r 25.00 -s 320x240 -an \"%4\"")
                .arg(ToolRun::toolPath(QStringLiteral("framepump")), mjpeg_,
                     ToolRun::toolPath(QStringLiteral("ffmpeg")), output);
        QProcess shell;
        // Both output channels are merged so that a failure message shows what either program
        // printed.
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine});
        // Allows 60 s for encoding the pipe's output.
        QVERIFY(shell.waitForFinished(60000));
        QVERIFY2(shell.exitCode() == 0, shell.readAll().constData());
        const QJsonObject video = ToolRun::streamOf(ToolRun::probe(output, true), QStringLiteral("video"));
        QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("mpeg4"));
        // 2 s at 25 fps is 50 pictures, and the AVI must last 2 s within 0.05 s.
        QCOMPARE(ToolRun::number(video, QStringLiteral("nb_read_frames")), 50.0);
        QVERIFY(qAbs(ToolRun::number(video, QStringLiteral("duration")) - 2.0) < 0.05);
    }

    void streamContents_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("frames");
        // 2 s at 25 fps gives 50 frames; each header announces 4:2:0 pictures and limited range,
        // although the MJPEG source is full-range 4:2:2.
        QTest::newRow("MJPEG, same size")
            << "mjpeg" << QStringList{"-w", "320", "-h", "240", "-F", "25:1", "-a", "4:3", "-f"} << 320 << 240
            << "YUV4MPEG2 W320 H240 F25:1 Ip A1:1 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED" << 50;
        QTest::newRow("MJPEG, scaled down")
            << "mjpeg" << QStringList{"-w", "160", "-h", "120", "-F", "25:1", "-a", "4:3", "-f"} << 160 << 120
            << "YUV4MPEG2 W160 H120 F25:1 Ip A1:1 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED" << 50;
        // Without -f the output keeps the source's 25 fps; 4/3 x 121/161 = 484/483 is the pixel
        // aspect of an odd size.
        QTest::newRow("odd size")
            << "mjpeg" << QStringList{"-w", "161", "-h", "121", "-F", "25:1", "-a", "4:3"} << 161 << 121
            << "YUV4MPEG2 W161 H121 F25:1 Ip A484:483 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED" << 50;
        // 2 s at 29.97 fps: with -f the stream keeps the 2 s at 25 fps; without it each picture is written
        // once.
        QTest::newRow("NTSC to a fixed 25 fps")
            << "ntsc" << QStringList{"-w", "320", "-h", "240", "-F", "25:1", "-a", "4:3", "-f"} << 320 << 240
            << "YUV4MPEG2 W320 H240 F25:1 Ip A1:1 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED" << 50;
        // Without -f the 2 s of 29.97 fps pictures are written one each, 60 of them, yet labelled
        // F25:1.
        QTest::newRow("NTSC, pictures as they are")
            << "ntsc" << QStringList{"-w", "320", "-h", "240", "-F", "25:1", "-a", "4:3"} << 320 << 240
            << "YUV4MPEG2 W320 H240 F25:1 Ip A1:1 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED" << 60;
        // With no options the size and the 30000:1001 rate come from the source.
        QTest::newRow("defaults from the source")
            << "ntsc" << QStringList{} << 320 << 240
            << "YUV4MPEG2 W320 H240 F30000:1001 Ip A1:1 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED" << 60;
        // 1 s at 25 fps gives 25 frames; this header alone has Ib rather than Ip, and 720 x 576 at
        // 4:3 gives the 16:15 pixel aspect.
        QTest::newRow("DVCPRO")
            << "dvcpro" << QStringList{"-w", "720", "-h", "576", "-F", "25:1", "-a", "4:3", "-f"} << 720
            << 576 << "YUV4MPEG2 W720 H576 F25:1 Ib A16:15 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED" << 25;
    }
    void streamContents() {
        QFETCH(QString, source);
        QFETCH(QStringList, arguments);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, header);
        QFETCH(int, frames);
        QTemporaryDir folder;
        // "mjpeg" and "ntsc" name the two MJPEG fixtures; any other source name uses the DVCPRO
        // movie.
        const QString input = source == QLatin1String("mjpeg")  ? mjpeg_
                              : source == QLatin1String("ntsc") ? mjpegNtsc_
                                                                : dvcpro_;
        const QString y4m = folder.filePath(QStringLiteral("out.y4m"));
        const ToolRun::Result result = pump(arguments + QStringList{QStringLiteral("-s"), input}, y4m);
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError));
        // A successful run must print nothing at all on standard error.
        QCOMPARE(result.standardError, QString());
        // Frames are split by the size the row expects, so a stream written at another size
        // miscounts or comes out as -1.
        const Stream stream = readStream(contents(y4m), width, height);
        QCOMPARE(stream.header, header);
        QCOMPARE(stream.frames, qsizetype(frames));
        // The pictures are the source's, as ffmpeg decodes and scales them, and at a fixed rate the ones its
        // own rate conversion picks. (Pictures only relabelled with another rate have no such reference.)
        const bool fixedRate = arguments.contains(QStringLiteral("-f"));
        // Only fixed-rate runs and runs with no options are compared: the first against ffmpeg's
        // own 25 fps resampling, the second one to one at the source's rate; option rows without
        // -f are skipped.
        if (fixedRate || arguments.isEmpty()) {
            const double psnr = psnrAgainstFfmpeg(y4m, input, width, height, fixedRate);
            // A PSNR above 30 dB counts as the same pictures.
            QVERIFY2(psnr > 30, qPrintable(QString::number(psnr)));
        }
    }

    // A phone's portrait movie (stored landscape, with a display matrix) comes out upright, as ffmpeg turns
    // it when it converts: same size, same pictures.
    void turnedUpright_data() {
        QTest::addColumn<int>("clockwise");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("header");
        QTest::newRow("quarter turn, size given")
            << 90 << QStringList{"-w", "240", "-h", "320", "-F", "25:1", "-a", "3:4", "-f"}
            << "YUV4MPEG2 W240 H320 F25:1 Ip A1:1 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED";
        QTest::newRow("half turn")
            << 180 << QStringList{"-w", "320", "-h", "240", "-F", "25:1", "-a", "4:3", "-f"}
            << "YUV4MPEG2 W320 H240 F25:1 Ip A1:1 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED";
        // The 320 x 240 source turned by 270 degrees is 240 x 320, the size the header must show
        // when none is given.
        QTest::newRow("three quarters, size from the source")
            << 270 << QStringList{"-F", "25:1", "-f"}
            << "YUV4MPEG2 W240 H320 F25:1 Ip A1:1 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED";
        // The turned odd size gives the inverse aspect: 3/4 x 161/121 = 483/484.
        QTest::newRow("odd size")
            << 90 << QStringList{"-w", "121", "-h", "161", "-F", "25:1", "-a", "3:4", "-f"}
            << "YUV4MPEG2 W121 H161 F25:1 Ip A483:484 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED";
    }

    void turnedUpright() {
        QFETCH(int, clockwise);
        QFETCH(QStringList, arguments);
        QFETCH(QString, header);
        QTemporaryDir folder;
        const QString turned = folder.filePath(QStringLiteral("turned.mov"));
        // Each row works on its own copy, so the rotation set here never reaches mjpeg_, which
        // other tests read.
        QVERIFY(QFile::copy(mjpeg_, turned));
        QVERIFY(MovieFixtures::setDisplayRotation(turned, clockwise));
        const QString y4m = folder.filePath(QStringLiteral("out.y4m"));
        const ToolRun::Result result = pump(arguments + QStringList{QStringLiteral("-s"), turned}, y4m);
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError));
        const QStringList fields = header.split(QLatin1Char(' '));
        // Reads the size back from the expected header: "W240" without its first letter is 240,
        // and "H320" gives 320.
        const int width = fields.at(1).mid(1).toInt();
        const int height = fields.at(2).mid(1).toInt();
        const Stream stream = readStream(contents(y4m), width, height);
        QCOMPARE(stream.header, header);
        // The turn changes neither duration nor rate, so 2 s at 25 fps still gives 50 frames.
        QCOMPARE(stream.frames, qsizetype(50));
        // The reference is ffmpeg's own decoding of the turned copy, so the pictures must match
        // its upright result.
        const double psnr = psnrAgainstFfmpeg(y4m, turned, width, height, true);
        QVERIFY2(psnr > 30, qPrintable(QString::number(psnr)));
    }

    void badInput_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("exitCode");
        // Runtime failures end with exit code 1, and a usage error ends with exit code 2.
        QTest::newRow("missing source") << "missing"
                                        << "No such file or directory" << 1;
        QTest::newRow("garbage source") << "garbage"
                                        << "cannot read" << 1;
        QTest::newRow("source is a folder") << "folder"
                                            << "it is a folder" << 1;
        QTest::newRow("unreadable source") << "unreadable"
                                           << "Permission denied" << 1;
        QTest::newRow("no picture") << "sound"
                                    << "has no picture" << 1;
        QTest::newRow("output cannot be written") << "full"
                                                  << "cannot write the stream" << 1;
        QTest::newRow("bad option") << "usage"
                                    << "usage: framepump" << 2;
    }
    void badInput() {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QFETCH(int, exitCode);
        QTemporaryDir folder;
        // Every row starts from the working MJPEG source, a normal output file and the full option
        // set; each situation changes only one of these.
        QString source = mjpeg_;
        QString output = folder.filePath(QStringLiteral("out.y4m"));
        QStringList arguments{QStringLiteral("-w"),  QStringLiteral("320"), QStringLiteral("-h"),
                              QStringLiteral("240"), QStringLiteral("-F"),  QStringLiteral("25:1"),
                              QStringLiteral("-a"),  QStringLiteral("4:3"), QStringLiteral("-f")};
        if (situation == QLatin1String("missing")) {
            source = folder.filePath(QStringLiteral("none.mov"));
        } else if (situation == QLatin1String("garbage")) {
            source = folder.filePath(QStringLiteral("garbage.mov"));
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 8192 bytes of one repeated value, which no movie reader can parse.
            file.write(QByteArray(8192, '\x03'));
        } else if (situation == QLatin1String("folder")) {
            source = folder.path();
        } else if (situation == QLatin1String("unreadable")) {
            // Permission bits do not stop the super-user, so this row could not fail as expected
            // and is skipped.
            if (geteuid() == 0)
                QSKIP("the super-user reads every file");
            source = folder.filePath(QStringLiteral("locked.mov"));
            QVERIFY(QFile::copy(mjpeg_, source));
            // Leaves only the owner's write permission, so opening the file for reading fails with
            // "Permission denied".
            QFile::setPermissions(source, QFileDevice::WriteOwner);
        } else if (situation == QLatin1String("sound")) {
            source = sound_;
        } else if (situation == QLatin1String("full")) {
            // Every write to /dev/full fails, so the stream cannot be written.
            output = QStringLiteral("/dev/full");
        } else if (situation == QLatin1String("usage")) {
            // An option framepump does not know, which must give the usage message.
            arguments << QStringLiteral("-q");
        }
        const ToolRun::Result result = pump(arguments + QStringList{QStringLiteral("-s"), source}, output);
        QCOMPARE(result.exitCode, exitCode);
        // Every message begins with the tool's name and a colon.
        QVERIFY2(result.standardError.startsWith(QStringLiteral("framepump: ")),
                 qPrintable(result.standardError));
        QVERIFY2(result.standardError.contains(message), qPrintable(result.standardError));
    }

    // When the reader goes away (ffmpeg failed), framepump stops with a message instead of writing on.
    void readerGoesAway() {
        QTemporaryDir folder;
        const QString status = folder.filePath(QStringLiteral("status"));
        const QString errors = folder.filePath(QStringLiteral("errors"));
        QProcess shell;
        // $0 to $3 are framepump, the DVCPRO source, the status file and the error file; the
        // braces send framepump's exit status and its standard error to those files, and head
        // closes the pipe after 1000 bytes, far fewer than a 720 x 576 stream writes.
        shell.start(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("{ \"$0\" -s \"$1\"; echo $? > \"$2\"; } 2> \"$3\" | head -c 1000 > /dev/null"),
             ToolRun::toolPath(QStringLiteral("framepump")), dvcpro_, status, errors});
        QVERIFY(shell.waitForFinished(20000));
        // An exit status of 1, rather than the shell's status for a process ended by a signal,
        // means framepump noticed the failed write itself and stopped.
        QCOMPARE(contents(status).trimmed(), QByteArray("1"));
        QVERIFY2(contents(errors).contains("framepump: the reader of the stream stopped reading"),
                 contents(errors).constData());
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestFramepump)
#include "tst_framepump.moc"
