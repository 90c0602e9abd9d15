// Reading ffmpeg's description of a source: real descriptions of movies made at test time, and small
// texts for the edges of each search.
#include "MovieFixtures.h"
#include "intake/FfmpegInfo.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Makes ffmpeg generate its input from a lavfi filter graph, so no movie file has to ship with the
// tests.
QStringList lavfi(const QString& graph) {
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph};
}

// Running `ffmpeg -i` with no output file prints the description and then ends with an error.
// Channels are merged so readAll returns the whole text. The wait is capped at 60 s, and the
// ".mov" test is case-sensitive.
QString describe(const QString& path) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // Data references are a QuickTime matter; the DV demuxer refuses the option.
    const QStringList references{QStringLiteral("-enable_drefs"), QStringLiteral("1")};
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 (path.endsWith(QLatin1String(".mov")) ? references : QStringList()) +
                     QStringList{QStringLiteral("-i"), path});
    ffmpeg.waitForFinished(60000);
    return QString::fromUtf8(ffmpeg.readAll());
}

} // namespace

// Checks readFfmpegInfo in two ways: on descriptions ffmpeg prints for movies encoded during the
// run, and on hand-written lines that isolate one rule each.
class TestFfmpegInfo final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    // Pins the content and order of kCodecNameTable. Rows are read in order and a later match can
    // replace an earlier one, so moving a row changes results. "+" marks a directly readable
    // codec, "-" one that is not.
    void codecTableKeepsItsOrder() {
        QStringList rows;
        for (const CodecNameRow& row : kCodecNameTable)
            rows << QStringLiteral("%1=%2%3").arg(row.searched, row.displayName,
                                                  row.directlyReadable ? "+" : "-");
        QCOMPARE(
            rows.join(QLatin1Char(' ')),
            QStringLiteral(
                "svq1=Sorenson video+ svq3=Sorenson video 3+ mjpeg=MJPEG+ Apple Pixlet Video=Apple Pixlet- "
                "DVCPRO=DVCPRO+ qtrle=Animation- H.261=H261- h263=H263+ h264=H264+ none=Aucun- "
                "dvvideo=DV+ mpeg4=MPEG4+ cinepak=Cinepak+ mpeg1video=MPEG-1+ mpeg2video=MPEG-2+ vp8=VP8+ "
                "vp9=VP9+ wmv=WMV+ flv1=Sorenson Spark+"));
    }

    // Each row encodes a one-second movie, then states the codec name, readability and flags
    // expected from ffmpeg's description of it.
    void realDescriptions_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("codecName");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("needChangeYuv");
        QTest::addColumn<bool>("hasAudio");
        QTest::addColumn<bool>("hz48000");

        // 176x144 is used for h263 and h261, whose encoders accept only a few standard picture
        // sizes.
        const QStringList small = lavfi(QStringLiteral("testsrc2=size=320x240:rate=25:duration=1"));
        const QStringList qcif = lavfi(QStringLiteral("testsrc2=size=176x144:rate=25:duration=1"));
        const QStringList sound48 = lavfi(QStringLiteral("sine=sample_rate=48000:duration=1"));
        const QStringList sound44 = lavfi(QStringLiteral("sine=sample_rate=44100:duration=1"));
        QTest::newRow("svq1") << "svq1.mov" << small + QStringList{"-c:v", "svq1"} << "Sorenson video" << true
                              << true << false << false;
        QTest::newRow("mjpeg yuvj420p")
            << "mjpeg.mov" << small + QStringList{"-c:v", "mjpeg", "-pix_fmt", "yuvj420p"} << "MJPEG" << true
            << true << false << false;
        // Animation is named but not directly readable, and its pixel format is not yuv420p.
        QTest::newRow("qtrle") << "qtrle.mov" << small + QStringList{"-c:v", "qtrle"} << "Animation" << false
                               << true << false << false;
        QTest::newRow("h263") << "h263.mov" << qcif + QStringList{"-c:v", "h263"} << "H263" << true << false
                              << false << false;
        QTest::newRow("h264, 48 kHz")
            << "h264.mov" << small + sound48 + QStringList{"-c:v", "libx264", "-c:a", "aac"} << "H264" << true
            << false << true << true;
        QTest::newRow("mpeg4, 44.1 kHz")
            << "mpeg4.mov" << small + sound44 + QStringList{"-c:v", "mpeg4", "-c:a", "pcm_s16le"} << "MPEG4"
            << true << false << true << false;
        QTest::newRow("cinepak") << "cinepak.mov" << small + QStringList{"-c:v", "cinepak"} << "Cinepak"
                                 << true << true << false << false;
        // ffmpeg 5.1 names it "h261", never "H.261": no row matches.
        QTest::newRow("h261") << "h261.mov" << qcif + QStringList{"-c:v", "h261"} << "" << false << false
                              << false << false;
        // The same codec as the h264 row, but a 10-bit pixel format, so needChangeYuv becomes
        // true.
        QTest::newRow("h264 10-bit") << "h264-10.mov"
                                     << small + QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p10le"}
                                     << "H264" << true << true << false << false;
        // A camera's timecode track prints "Data: none (tmcd ...)".
        QTest::newRow("timecode track")
            << "timecode.mov"
            << small + sound48 + QStringList{"-c:v", "mpeg4", "-c:a", "pcm_s16le", "-timecode", "01:00:00:00"}
            << "MPEG4" << true << false << true << true;
        // "-target pal-dv" makes ffmpeg choose the DV video, size, rate and 48 kHz sound itself.
        QTest::newRow("PAL DV") << "pal.dv"
                                << lavfi(QStringLiteral("testsrc2=size=720x576:rate=25:duration=1")) +
                                       sound48 + QStringList{"-target", "pal-dv"}
                                << "DV" << true << false << true << true;
        // The codecs of the other kinds of movie.
        QTest::newRow("MPEG-2 program stream")
            << "dvd.vob" << small + sound48 + QStringList{"-c:v", "mpeg2video", "-c:a", "mp2", "-f", "vob"}
            << "MPEG-2" << true << false << true << true;
        QTest::newRow("MPEG-1") << "vcd.mpg" << small + QStringList{"-c:v", "mpeg1video"} << "MPEG-1" << true
                                << false << false << false;
        QTest::newRow("VP9 in WebM") << "web.webm"
                                     << small + sound48 + QStringList{"-c:v", "libvpx-vp9", "-cpu-used",
                                                                      "8",    "-deadline",  "realtime",
                                                                      "-c:a", "libopus"}
                                     << "VP9" << true << false << true << true;
        QTest::newRow("VP8 in Matroska")
            << "web.mkv" << small + QStringList{"-c:v", "libvpx", "-cpu-used", "8"} << "VP8" << true << false
            << false << false;
        QTest::newRow("Windows Media")
            << "clip.wmv" << small + sound44 + QStringList{"-c:v", "wmv2", "-c:a", "wmav2"} << "WMV" << true
            << false << true << false;
        QTest::newRow("Flash video") << "clip.flv"
                                     << small + sound44 + QStringList{"-c:v", "flv", "-c:a", "libmp3lame"}
                                     << "Sorenson Spark" << true << false << true << false;
    }

    // Encodes the row's movie, describes it and compares each field. The bitrate is checked
    // against the first "bitrate: N kb/s" in the same text, keeping only its first five characters
    // as the reader does.
    void realDescriptions() {
        QFETCH(QString, fileName);
        QFETCH(QStringList, arguments);
        QFETCH(QString, codecName);
        QFETCH(bool, readable);
        QFETCH(bool, needChangeYuv);
        QFETCH(bool, hasAudio);
        QFETCH(bool, hz48000);
        const QString path = m_folder.filePath(fileName);
        QVERIFY(MovieFixtures::runFfmpeg(arguments + QStringList{path}));
        const QString text = describe(path);

        const FfmpegInfo info = readFfmpegInfo(text);
        QCOMPARE(info.codecName, codecName);
        QCOMPARE(info.directlyReadable, readable);
        QCOMPARE(info.needChangeYuv, needChangeYuv);
        QCOMPARE(info.hasAudio, hasAudio);
        QCOMPARE(info.hz48000, hz48000);
        QVERIFY(!info.codecParametersNotFound);
        const auto printed = QRegularExpression(QStringLiteral("bitrate: (\\d+) kb/s")).match(text);
        QVERIFY(printed.hasMatch());
        QVERIFY(info.hasBitrate);
        QCOMPARE(info.bitrateKbps, printed.captured(1).left(5).toInt());
    }

    // The cut file comes from MovieFixtures. An empty path means it could not be made, which fails
    // the test before parsing.
    void unidentifiedStream() {
        // A movie cut right after the header of its media data: ffmpeg cannot tell the picture's format.
        const QString cut = MovieFixtures::cutAfterMediaHeader(m_folder.path());
        QVERIFY(!cut.isEmpty());
        QVERIFY(readFfmpegInfo(describe(cut)).codecParametersNotFound);
    }

    // Each row isolates one rule of the reader. The columns are the same as in realDescriptions,
    // plus the codec-parameters flag.
    void smallTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("codecName");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("needChangeYuv");
        QTest::addColumn<bool>("hasAudio");
        QTest::addColumn<bool>("hz48000");
        QTest::addColumn<bool>("parametersNotFound");

        // With no text, the codec name is empty and not readable, and needChangeYuv is true: the
        // flag is cleared only when a video stream shows yuv420p.
        QTest::newRow("nothing") << ""
                                 << "" << false << true << false << false << false;
        // Both svq1 and mpeg4 match, and mpeg4 comes after svq1 both in the line and in the table.
        // The later match gives the name.
        QTest::newRow("the last match names it") << "  Stream #0:0: Video: svq1 mpeg4"
                                                 << "MPEG4" << true << true << false << false << false;
        // "none" renames the codec to "Aucun", but its unreadable row does not clear the readable
        // flag set by h264. yuv420p then clears needChangeYuv.
        QTest::newRow("an unreadable row keeps the mark")
            << "  Stream #0:0: Video: h264 none, yuv420p"
            << "Aucun" << true << false << false << false << false;
        QTest::newRow("Apple Pixlet") << "  Stream #0:0: Video: Apple Pixlet Video"
                                      << "Apple Pixlet" << false << true << false << false << false;
        QTest::newRow("DVCPRO") << "  Stream #0:0: Video: DVCPRO HD"
                                << "DVCPRO" << true << true << false << false << false;
        QTest::newRow("H.261") << "  Stream #0:0: Video: H.261"
                               << "H261" << false << true << false << false << false;
        // Stream labels, codec names, pixel format and "Hz" all match in upper case.
        QTest::newRow("any case")
            << "  STREAM #0:0: VIDEO: CINEPAK, YUV420P\n  STREAM #0:1: AUDIO: PCM, 48000 HZ"
            << "Cinepak" << true << false << true << true << false;
        // "mpeg4 none" appears only in the Input line's path. Only stream lines are searched, so
        // qtrle names the codec.
        QTest::newRow("the path does not count")
            << "Input #0, mov, from '/films/mpeg4 none.mov':\n"
               "  Stream #0:0(und): Video: qtrle (rle  / 0x20656C72), rgb24"
            << "Animation" << false << true << false << false << false;
        // The words of Data streams are not searched, so the timecode's "none" does not override
        // h264. The 44100 Hz sound sets hasAudio but not hz48000.
        QTest::newRow("a timecode track's none does not count")
            << "  Stream #0:0[0x1](eng): Video: h264 (High) (avc1 / 0x31637661), yuv420p(tv, bt709), "
               "1920x1080\n"
               "  Stream #0:1[0x2](eng): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, stereo\n"
               "  Stream #0:2[0x3](eng): Data: none (tmcd / 0x64636D74)\n"
               "  Stream #0:3[0x4](und): Data: none (mebx / 0x7862656D), 0 kb/s"
            << "H264" << true << false << true << false << false;
        // A video stream marked "(attached pic)" is skipped. The codec and pixel format come from
        // the mpeg4 stream.
        QTest::newRow("cover art is not the picture")
            << "  Stream #0:0: Video: mjpeg (Baseline), yuvj420p(pc), 600x600 (attached pic)\n"
               "  Stream #0:1: Video: mpeg4 (Simple Profile) (mp4v / 0x7634706D), yuv420p, 320x240"
            << "MPEG4" << true << false << false << false << false;
        // yuvj420p, yuv420p10le and yuv422p contain or resemble "yuv420p", yet each leaves
        // needChangeYuv true. Only the exact format clears it.
        QTest::newRow("yuvj420p is not yuv420p") << "  Stream #0:0: Video: mjpeg, yuvj420p(pc)"
                                                 << "MJPEG" << true << true << false << false << false;
        QTest::newRow("10-bit is not yuv420p")
            << "  Stream #0:0: Video: h264 (High 10), yuv420p10le(tv, progressive)"
            << "H264" << true << true << false << false << false;
        QTest::newRow("4:2:2 is not yuv420p")
            << "  Stream #0:0: Video: h264 (High 4:2:2), yuv422p(pc), 320x240"
            << "H264" << true << true << false << false << false;
        // Codec and pixel-format words on an Audio line are ignored. The line only sets hasAudio.
        QTest::newRow("the sound's words are the sound's")
            << "  Stream #0:0: Audio: pcm_s16le, 44100 Hz, yuv420p h264"
            << "" << false << true << true << false << false;
        QTest::newRow("audio at 48 kHz") << "  Stream #0:1: Audio: pcm_s16le, 48000 Hz"
                                         << "" << false << true << true << true << false;
        // hz48000 is taken from the first Audio stream, 44100 Hz here, even though a later one is
        // at 48000 Hz.
        QTest::newRow("the first sound decides the rate")
            << "  Stream #0:1: Audio: aac, 44100 Hz\n  Stream #0:2: Audio: pcm_s16le, 48000 Hz"
            << "" << false << true << true << false << false;
        // "48000 Hz" outside an Audio stream line sets neither hasAudio nor hz48000.
        QTest::newRow("48000 Hz elsewhere is no sound")
            << "  Stream #0:0: Video: h264, yuv420p\n  title: 48000 Hz"
            << "H264" << true << false << false << false << false;
        // The "Could not find codec parameters" message is matched in any case.
        QTest::newRow("codec parameters") << "could NOT find Codec Parameters for stream 0"
                                          << "" << false << true << false << false << true;
        // The message names a Video stream, so the flag is set. The stream's "none" also gives
        // "Aucun".
        QTest::newRow("codec parameters of the picture")
            << "Could not find codec parameters for stream 0 (Video: h264 (avc1 / 0x31637661), none, "
               "320x240)\n"
               "  Stream #0:0: Video: h264 (avc1 / 0x31637661), none, 320x240"
            << "Aucun" << true << true << false << false << true;
        // The message names a Data stream, so it does not set the flag, and the picture reads
        // normally.
        QTest::newRow("codec parameters of a data track")
            << "Could not find codec parameters for stream 2 (Data: none (mebx / 0x7862656D))\n"
               "  Stream #0:0: Video: h264 (avc1 / 0x31637661), yuv420p, 320x240\n"
               "  Stream #0:2: Data: none (mebx / 0x7862656D)"
            << "H264" << true << false << false << false << false;
    }

    void smallTexts() {
        QFETCH(QString, text);
        QFETCH(QString, codecName);
        QFETCH(bool, readable);
        QFETCH(bool, needChangeYuv);
        QFETCH(bool, hasAudio);
        QFETCH(bool, hz48000);
        QFETCH(bool, parametersNotFound);
        const FfmpegInfo info = readFfmpegInfo(text);
        QCOMPARE(info.codecName, codecName);
        QCOMPARE(info.directlyReadable, readable);
        QCOMPARE(info.needChangeYuv, needChangeYuv);
        QCOMPARE(info.hasAudio, hasAudio);
        QCOMPARE(info.hz48000, hz48000);
        QCOMPARE(info.codecParametersNotFound, parametersNotFound);
    }

    // The reader takes the first "bitrate: " in any case and converts at most the next five
    // characters. Example: "123456" gives "12345" and then 12345. Characters that are not a
    // number, such as "N/A", give 0. With nothing after the label, or no label at all, there is no
    // bitrate and the fallback text is used.
    void bitrate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("kb/s") << "Duration: 00:01:00.00, start: 0.000000, bitrate: 987 kb/s"
                              << "987 kbit/s";
        QTest::newRow("six digits, five read") << "bitrate: 123456 kb/s"
                                               << "12345 kbit/s";
        QTest::newRow("N/A reads as 0") << "Duration: N/A, bitrate: N/A"
                                        << "0 kbit/s";
        QTest::newRow("first occurrence") << "BITRATE: 64 kb/s ... bitrate: 999 kb/s"
                                          << "64 kbit/s";
        QTest::newRow("fewer than five characters left") << "bitrate: 12"
                                                         << "12 kbit/s";
        QTest::newRow("nothing after the label") << "bitrate: "
                                                 << "?";
        QTest::newRow("no label") << "Stream #0:0: Video: h264, 1500 kb/s"
                                  << "?";
    }

    // The field is "<n> kbit/s" when a bitrate was read, otherwise the fallback passed in.
    void bitrate() {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(bitrateFieldText(readFfmpegInfo(text), QStringLiteral("?")), field);
    }

    // theora matches no table row, so the fallback is returned. dvvideo returns the row's display
    // name.
    void unknownCodecText() {
        QCOMPARE(codecFieldText(readFfmpegInfo(QStringLiteral("  Stream #0:0: Video: theora")),
                                QStringLiteral("?")),
                 QStringLiteral("?"));
        QCOMPARE(codecFieldText(readFfmpegInfo(QStringLiteral("  Stream #0:0: Video: dvvideo")),
                                QStringLiteral("?")),
                 QStringLiteral("DV"));
    }
};

QTEST_GUILESS_MAIN(TestFfmpegInfo)
#include "tst_ffmpeginfo.moc"
