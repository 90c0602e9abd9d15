// Every kind of movie Kestrane reads, as a user hands it to kestrane-cli: a short source of each kind made
// by ffmpeg with the codecs such files really hold, described by `analyse` and converted by `convert`; and
// movies holding only sound, refused by both.
#include "CliRun.h"
#include "MovieFixtures.h"
#include "StreamProbe.h"
#include "formats/SourceKinds.h"
#include "platform/Strings.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using CliRun::Run;

// Every command in the file goes through this helper, so each run uses the executable path that
// the KESTRANE_CLI macro supplies at build time and passes the same last argument, 120000, to
// CliRun::run.
Run cli(const QStringList& arguments) {
    return CliRun::run(QStringLiteral(KESTRANE_CLI), arguments, 120000);
}

// "-f lavfi -i graph" makes ffmpeg read a generated filter graph as an input, so no fixture file
// has to exist before a source is made.
QStringList lavfi(const QString& graph) {
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph};
}

// One second of picture at 25 fps and of 48 kHz sound.
QStringList pictureAndSound(const QSize& size) {
    // Picture is the first input and sound the second; for the 64 x 48 rows the first graph reads
    // "testsrc2=size=64x48:rate=25:duration=1". The rate of 25 is what readAndConverted expects
    // back as "25.00 fps".
    return lavfi(QStringLiteral("testsrc2=size=%1x%2:rate=25:duration=1")
                     .arg(size.width())
                     .arg(size.height())) +
           lavfi(QStringLiteral("sine=frequency=440:sample_rate=48000:duration=1"));
}

// One source to generate. Where the encoding has no "-f", ffmpeg picks the container from the file
// name's extension, so the name also decides the kind tried.
struct SourceRow {
    // It is also the QTest row name, and its suffix is what everyKindIsTried counts.
    const char* fileName;
    QSize size;
    QStringList encoding; // ffmpeg's output options
    // Compared exactly with the "codec" value that analyse --json prints.
    const char* codec;    // as the main form shows it
};

// A row per kind of the list, with the codecs such files really hold, and upper-case names beside.
QList<SourceRow> sourceRows() {
    // Most rows use this size; the DV rows use 720 x 576 and the 3GP row 128 x 96, frame sizes
    // that the dvvideo and h263 encoders accept.
    const QSize small(64, 48);
    const QStringList h264Aac{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"};
    // Camcorders and broadcasts: H.264 and AC-3 in a transport stream; AVCHD's 192-byte packets.
    const QStringList transport{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "ac3", "-f", "mpegts"};
    // The .mts and .m2ts rows use this list, while broadcast.ts keeps the plain transport list, so
    // both packet sizes are read.
    const QStringList avchd = transport + QStringList{"-mpegts_m2ts_mode", "1"};
    const QStringList mpeg2{"-c:v", "mpeg2video", "-c:a", "mp2"};
    // "-ac 2" gives the DV file two sound channels, and "-f dv" selects the raw DV container.
    const QStringList dv{"-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-ac", "2", "-f", "dv"};
    // "-cpu-used 8" with "-deadline realtime" sets libvpx-vp9 to its fastest encoding, which keeps
    // the VP9 row short.
    const QStringList webm{"-c:v",      "libvpx-vp9", "-cpu-used", "8",
                           "-deadline", "realtime",   "-c:a",      "libopus"};
    // "-vtag xvid" only changes the tag stored in the AVI; the stream stays mpeg4, and the row
    // expects analyse to report "MPEG4".
    const QStringList avi{"-c:v", "mpeg4", "-vtag", "xvid", "-c:a", "libmp3lame"};
    const QStringList wmv{"-c:v", "wmv2", "-c:a", "wmav2"};
    // FLV stores MP3 sound only at fixed rates such as 44100 Hz, so the 48 kHz input is resampled.
    const QStringList flv{"-c:v", "flv", "-c:a", "libmp3lame", "-ar", "44100"};
    // Mono sound at 22050 Hz; the row using it pairs this with the 128 x 96 size that H.263 needs.
    const QStringList phone{"-c:v", "h263", "-c:a", "aac", "-ar", "22050", "-ac", "1"};

    // The table has eight distinct upper-case extensions (MOV, DV, MP4, MKV, AVI, MTS, VOB, WMV),
    // which is enough for everyKindIsTried's floor of six. Rows sharing an encoding differ only in
    // name, so each name is still analysed and converted on its own.
    return {
        {"clip.mov", small, h264Aac, "H264"},
        {"CLIP.MOV", small, h264Aac, "H264"},
        {"old.qt", small, h264Aac + QStringList{"-f", "mov"}, "H264"},
        {"camera.dv", QSize(720, 576), dv, "DV"},
        {"CAMERA.DV", QSize(720, 576), dv, "DV"},
        {"phone.mp4", small, h264Aac, "H264"},
        {"PHONE.MP4", small, h264Aac + QStringList{"-f", "mp4"}, "H264"},
        {"show.m4v", small, h264Aac + QStringList{"-f", "mp4"}, "H264"},
        {"film.mkv", small, h264Aac + QStringList{"-f", "matroska"}, "H264"},
        {"FILM.MKV", small, h264Aac + QStringList{"-f", "matroska"}, "H264"},
        {"talk.webm", small, webm + QStringList{"-f", "webm"}, "VP9"},
        {"capture.avi", small, avi, "MPEG4"},
        {"CAPTURE.AVI", small, avi + QStringList{"-f", "avi"}, "MPEG4"},
        {"00001.mts", small, avchd, "H264"},
        {"00001.MTS", small, avchd, "H264"},
        {"00002.m2ts", small, avchd, "H264"},
        {"broadcast.ts", small, transport, "H264"},
        {"vcd.mpg", small, mpeg2 + QStringList{"-f", "mpeg"}, "MPEG-2"},
        {"dvd.mpeg", small, mpeg2 + QStringList{"-f", "mpeg"}, "MPEG-2"},
        {"vts_01_1.vob", small, mpeg2 + QStringList{"-f", "vob"}, "MPEG-2"},
        {"VTS_01_2.VOB", small, mpeg2 + QStringList{"-f", "vob"}, "MPEG-2"},
        {"phone.3gp", QSize(128, 96), phone + QStringList{"-f", "3gp"}, "H263"},
        {"clip.wmv", small, wmv + QStringList{"-f", "asf"}, "WMV"},
        {"CLIP.WMV", small, wmv + QStringList{"-f", "asf"}, "WMV"},
        {"clip.flv", small, flv + QStringList{"-f", "flv"}, "Sorenson Spark"},
    };
}

} // namespace

// Each data row generates one source, then runs analyse and convert on it through the command
// line. All files go into one temporary folder.
class TestSourceKinds final : public QObject {
    Q_OBJECT

private:
    // Holds every generated source and conversion until the test object is destroyed. Rows keep
    // distinct names; for example, "clip.mov" and "clip.wmv" convert to "clip from mov.mp4" and
    // "clip from wmv.mp4".
    QTemporaryDir m_folder;

private slots:
    void initTestCase();
    void listMatchesTheDesktopFile();
    void helpNamesTheList();
    void everyKindIsTried();
    void readAndConverted_data();
    void readAndConverted();
    void soundOnlyRefused_data();
    void soundOnlyRefused();
};

void TestSourceKinds::initTestCase() {
    // Every row writes into this folder, so its creation is checked first.
    QVERIFY(m_folder.isValid());
    // With English installed, Strings::text returns the English wording that soundOnlyRefused
    // searches for in the command's error output.
    QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
}

// "Open with" offers Kestrane for the types of the list, and for no other.
void TestSourceKinds::listMatchesTheDesktopFile() {
    // If the variable is unset, the path becomes "/resources/desktop/kestrane.desktop" and the
    // open below fails the test.
    const QString source = qEnvironmentVariable("KESTRANE_SOURCE_DIR");
    QFile entry(source + QStringLiteral("/resources/desktop/kestrane.desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
    // There must be exactly one MimeType line, holding the types in SourceKinds' order with ';'
    // between them and after the last one. For example, two types video/mp4 and video/x-matroska
    // must give "MimeType=video/mp4;video/x-matroska;".
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^MimeType="))),
             QStringList{QStringLiteral("MimeType=") + SourceKinds::mimeTypes().join(QLatin1Char(';')) +
                         QLatin1Char(';')});

    QFile metainfo(source + QStringLiteral("/resources/desktop/org.kestrane.Kestrane.metainfo.xml"));
    QVERIFY(metainfo.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList mediaTypes;
    const QRegularExpression mediaType(QStringLiteral("<mediatype>([^<]+)</mediatype>"));
    // Entries are collected in document order, so the comparison needs the same types, the same
    // count and the same order as SourceKinds::mimeTypes().
    for (auto match = mediaType.globalMatch(QString::fromUtf8(metainfo.readAll())); match.hasNext();)
        mediaTypes << match.next().captured(1);
    QCOMPARE(mediaTypes, SourceKinds::mimeTypes());
}

void TestSourceKinds::helpNamesTheList() {
    const Run help = cli({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    // The extension list must appear word for word; on failure the whole help text is printed.
    QVERIFY2(help.out.contains(SourceKinds::extensionList()), qPrintable(help.out));
    QVERIFY(help.out.contains(QLatin1String("AVI, MP4, MKV or WebM")));
}

// The table of sources has a row for each kind of the list, in lower and in upper case.
void TestSourceKinds::everyKindIsTried() {
    // A suffix equal to its own upper-case form counts as upper. Both sets store the suffix
    // lower-cased, so "MTS" adds "mts" to upper.
    QSet<QString> lower;
    QSet<QString> upper;
    for (const SourceRow& row : sourceRows()) {
        const QString extension = QFileInfo(QLatin1String(row.fileName)).suffix();
        (extension == extension.toUpper() ? upper : lower) << extension.toLower();
    }
    // Only the listed kinds are required; a row whose extension is not in the list does not fail
    // here. The lookup assumes SourceKinds gives lower-case extensions.
    for (const QString& extension : SourceKinds::extensions())
        QVERIFY2(lower.contains(extension), qPrintable(extension));
    QVERIFY(upper.size() >= 6);
}

void TestSourceKinds::readAndConverted_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<QString>("codec");
    // Each table row becomes one data row, named by its file name.
    for (const SourceRow& row : sourceRows())
        QTest::newRow(row.fileName) << QString::fromLatin1(row.fileName) << row.size << row.encoding
                                    << QString::fromLatin1(row.codec);
}

void TestSourceKinds::readAndConverted() {
    QFETCH(QString, fileName);
    QFETCH(QSize, size);
    QFETCH(QStringList, encoding);
    QFETCH(QString, codec);
    // A name that SourceKinds does not accept fails here, before ffmpeg runs.
    QVERIFY(SourceKinds::isMovieName(fileName));
    const QString source = m_folder.filePath(fileName);
    // ffmpeg wants its inputs first, then the row's output options, then the output path last.
    QVERIFY(MovieFixtures::runFfmpeg(pictureAndSound(size) + encoding + QStringList{source}));

    const Run analysis = cli({QStringLiteral("analyse"), source, QStringLiteral("--json")});
    QVERIFY2(analysis.status == 0, qPrintable(analysis.err));
    // If the output is not a JSON object, object() is empty and every comparison below fails.
    const QJsonObject facts = QJsonDocument::fromJson(analysis.out.toUtf8()).object();
    // For the DV rows this must read "720 x 576 pixels".
    QCOMPARE(facts.value("size").toString(),
             QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height()));
    QCOMPARE(facts.value("framerate").toString(), QStringLiteral("25.00 fps"));
    QCOMPARE(facts.value("codec").toString(), codec);
    QVERIFY(facts.value("readable").toBool());
    QVERIFY(facts.value("audio").toBool());
    // These flags must be off for every row, including the DV ones.
    QVERIFY(!facts.value("reference").toBool());
    QVERIFY(!facts.value("dvIntermediate").toBool());

    // A cropped conversion to H.264 and AAC in MP4.
    const QString result =
        m_folder.filePath(QFileInfo(fileName).completeBaseName() + QStringLiteral(" from ") +
                          QFileInfo(fileName).suffix() + QStringLiteral(".mp4"));
    // The output name keeps the source's suffix, so "00001.MTS" gives "00001 from MTS.mp4" and
    // sources that differ only by extension do not overwrite each other's result.
    const Run conversion =
        cli({QStringLiteral("convert"), source, QStringLiteral("-o"), result, QStringLiteral("--vcodec"),
             QStringLiteral("h264"), QStringLiteral("--acodec"), QStringLiteral("aac"),
             QStringLiteral("--crop"), QStringLiteral("8,8,8,8")});
    // On failure, both of the command's output streams are printed.
    QVERIFY2(conversion.status == 0, qPrintable(conversion.out + conversion.err));
    const StreamProbe::Streams streams = StreamProbe::probe(result);
    QCOMPARE(streams.video.value("codec_name").toString(), QStringLiteral("h264"));
    QCOMPARE(streams.audio.value("codec_name").toString(), QStringLiteral("aac"));
    // Even with the 8,8,8,8 crop, the result must keep the source's width and height, for example
    // 64 x 48.
    QCOMPARE(QSize(streams.video.value("width").toInt(), streams.video.value("height").toInt()), size);
    const double seconds = StreamProbe::streamSeconds(result, streams.video);
    // The one-second source must give a video stream lasting between 0.8 and 1.2 seconds.
    QVERIFY2(seconds > 0.8 && seconds < 1.2, qPrintable(QString::number(seconds)));
    const QString warnings = StreamProbe::decodeWarnings(result);
    // Any decoder complaint about the converted file fails the row and is printed.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

void TestSourceKinds::soundOnlyRefused_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("encoding");
    // The three rows are an MP4, an upper-case MKV and a transport stream, all kinds whose names
    // are accepted as movies, so only the missing picture can cause the refusal.
    QTest::newRow("AAC in .mp4") << "song.mp4" << QStringList{"-c:a", "aac"};
    QTest::newRow("Opus in .MKV") << "SONG.MKV" << QStringList{"-c:a", "libopus", "-f", "matroska"};
    QTest::newRow("AC-3 in .ts") << "radio.ts" << QStringList{"-c:a", "ac3", "-f", "mpegts"};
}

void TestSourceKinds::soundOnlyRefused() {
    QFETCH(QString, fileName);
    QFETCH(QStringList, encoding);
    const QString source = m_folder.filePath(fileName);
    // The only input is the sine graph, so the file has sound and no picture stream.
    QVERIFY(MovieFixtures::runFfmpeg(lavfi(QStringLiteral("sine=sample_rate=48000:duration=1")) + encoding +
                                     QStringList{source}));
    // The expected reason is taken from the installed English strings, so the test follows any
    // change to that text.
    const QString reason = Strings::text("KestraneCTRL55");

    const Run analysis = cli({QStringLiteral("analyse"), source});
    // analyse must exit with a positive status, give the reason on stderr and print nothing on
    // stdout.
    QVERIFY(analysis.status > 0);
    QVERIFY2(analysis.err.contains(reason), qPrintable(analysis.err));
    QVERIFY(analysis.out.isEmpty());

    // For example, "song.mp4" gives "song.mp4.mp4".
    const QString result = m_folder.filePath(fileName + QStringLiteral(".mp4"));
    const Run conversion = cli({QStringLiteral("convert"), source, QStringLiteral("-o"), result});
    QVERIFY(conversion.status > 0);
    QVERIFY2(conversion.err.contains(reason), qPrintable(conversion.err));
    // A refused conversion must not leave an output file behind.
    QVERIFY(!QFileInfo::exists(result));
}

QTEST_GUILESS_MAIN(TestSourceKinds)
#include "tst_sourcekinds.moc"
