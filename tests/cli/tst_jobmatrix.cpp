// Every kind of job, end to end through kestrane-cli: analysis, form rules, record and every tool step, on
// generated sources with 48 kHz and 44.1 kHz stereo sound. ffprobe checks each result.
#include "MovieFixtures.h"
#include "StreamProbe.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every source lasts three seconds; jobKinds allows each result stream, and the gap between them,
// 0.2 s either way around this.
constexpr double kSourceSeconds = 3.0;

} // namespace

// One data row per kind of job; each row converts one of the sources made in initTestCase into its
// own folder, then probes the single file it should leave there.
class TestJobMatrix final : public QObject {
    Q_OBJECT

private:
    // Holds the sources and every row's output folder, so all of them go when the test object
    // does.
    QTemporaryDir m_folder;
    // Keyed "48k", "44k" and "mjpeg"; the source column of each row names one of these keys, and
    // an unknown key yields an empty path.
    QHash<QString, QString> m_sources;

    // Every source is forced to two channels with "-ac 2", so the mono rows really ask the job to
    // reduce channels. An empty path back means the fixture failed, which initTestCase checks.
    QString makeSource(const QString& name, const QString& codec, const QString& pixelFormat, int rate) {
        MovieFixtures::MovieSpec request;
        request.fileName = name;
        request.videoCodec = codec;
        request.pixelFormat = pixelFormat;
        request.audioRate = rate;
        request.seconds = kSourceSeconds;
        request.extraArguments = {QStringLiteral("-ac"), QStringLiteral("2")};
        return MovieFixtures::make(m_folder.path(), request);
    }

private slots:
    void initTestCase();
    void jobKinds_data();
    void jobKinds();
};

// The two MPEG-4 sources differ only in their sound rate. The paths are checked only after all
// three are made.
void TestJobMatrix::initTestCase() {
    QVERIFY(m_folder.isValid());
    m_sources.insert("48k", makeSource("sound 48k.mov", "mpeg4", "", 48000));
    m_sources.insert("44k", makeSource("sound 44k.mov", "mpeg4", "", 44100));
    m_sources.insert("mjpeg", makeSource("camera mjpeg.mov", "mjpeg", "yuvj420p", 48000));
    for (const QString& path : std::as_const(m_sources))
        QVERIFY(!path.isEmpty());
}

// The expected-result columns: an empty tag is not compared, channels and kbits describe the sound
// stream, and existingDestination makes a file at the destination before the job runs.
void TestJobMatrix::jobKinds_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("videoCodec");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("audioCodec");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("kbits");
    QTest::addColumn<bool>("existingDestination");

    // Rows that pass no --acodec, --channels or --abitrate expect MP3 stereo at 128 kbit/s.
    QTest::newRow("MPEG-4 AVI, MP3 stereo, 48 kHz") << "48k" << QStringList{"--vcodec", "mpeg4"} << "avi"
                                                    << "mpeg4"
                                                    << "DX50"
                                                    << "mp3" << 2 << 128 << false;
    // XviD output is reported by ffprobe as codec "mpeg4"; only its "XVID" tag tells it apart from
    // the DX50 row.
    QTest::newRow("XviD AVI, two passes, MP3 mono, 44.1 kHz")
        << "44k" << QStringList{"--vcodec", "xvid", "--passes", "2", "--channels", "1", "--abitrate", "96"}
        << "avi"
        << "mpeg4"
        << "XVID"
        << "mp3" << 1 << 96 << false;
    // H.264 in AVI carries an empty tag, so the tag is not compared.
    QTest::newRow("H.264 AVI, MP3") << "48k" << QStringList{"--vcodec", "h264"} << "avi"
                                    << "h264"
                                    << ""
                                    << "mp3" << 2 << 128 << false;
    QTest::newRow("MPEG-4 MP4, MP3, 44.1 kHz")
        << "44k" << QStringList{"--vcodec", "mpeg4", "--container", "mp4"} << "mp4"
        << "mpeg4"
        << ""
        << "mp3" << 2 << 128 << false;
    QTest::newRow("H.264 MP4, AAC, 48 kHz")
        << "48k" << QStringList{"--vcodec", "h264", "--container", "mp4", "--acodec", "aac"} << "mp4"
        << "h264"
        << ""
        << "aac" << 2 << 128 << false;
    // AAC has the bitrate and channels asked for, which the size target counts.
    QTest::newRow("H.264 MP4, AAC mono at 96 kbit/s")
        << "48k" << QStringList{"--vcodec", "h264",       "--container", "mp4",        "--acodec",
                                "aac",      "--abitrate", "96",          "--channels", "1"}
        << "mp4"
        << "h264"
        << ""
        << "aac" << 1 << 96 << false;
    QTest::newRow("H.264 MP4, AAC stereo at 160 kbit/s, 44.1 kHz")
        << "44k"
        << QStringList{"--vcodec", "h264", "--container", "mp4", "--acodec", "aac", "--abitrate", "160"}
        << "mp4"
        << "h264"
        << ""
        << "aac" << 2 << 160 << false;
    QTest::newRow("H.264 MP4, MP3, 44.1 kHz, two passes")
        << "44k" << QStringList{"--vcodec", "h264", "--container", "mp4", "--passes", "2"} << "mp4"
        << "h264"
        << ""
        << "mp3" << 2 << 128 << false;
    // The --dv and --no-dv rows check only the final streams, not the route the job took to get
    // there.
    QTest::newRow("DV intermediate, H.264 MP4, AAC")
        << "48k" << QStringList{"--vcodec", "h264", "--container", "mp4", "--acodec", "aac", "--dv"} << "mp4"
        << "h264"
        << ""
        << "aac" << 2 << 128 << false;
    QTest::newRow("MJPEG source through framepump, MPEG-4 AVI")
        << "mjpeg" << QStringList{"--vcodec", "mpeg4", "--no-dv"} << "avi"
        << "mpeg4"
        << "DX50"
        << "mp3" << 2 << 128 << false;
    // The only row that sets existingDestination; jobKinds then also appends --overwrite.
    QTest::newRow("onto an existing destination, H.264 MP4, AAC")
        << "44k" << QStringList{"--vcodec", "h264", "--container", "mp4", "--acodec", "aac"} << "mp4"
        << "h264"
        << ""
        << "aac" << 2 << 128 << true;
}

// Runs one conversion at 600 kbit/s of video plus the row's options, then checks the stream count,
// the codecs, the width, the sound bitrate, both durations and the folder contents.
void TestJobMatrix::jobKinds() {
    QFETCH(QString, source);
    QFETCH(QStringList, options);
    QFETCH(QString, extension);
    QFETCH(QString, videoCodec);
    QFETCH(QString, tag);
    QFETCH(QString, audioCodec);
    QFETCH(int, channels);
    QFETCH(int, kbits);
    QFETCH(bool, existingDestination);

    // A fresh folder inside m_folder for each row, with a space in its name, so that the final
    // listing sees only this row's files.
    QTemporaryDir out(m_folder.filePath(QStringLiteral("out XXXXXX")));
    const QString destination = QDir(out.path()).filePath(QStringLiteral("result.") + extension);
    // The old file has three streams; the later check for exactly two streams shows that none of
    // them survived.
    if (existingDestination) {
        // An older file with three tracks of its own: the new job must not keep any of them.
        QVERIFY(
            MovieFixtures::runFfmpeg({"-f",   "lavfi", "-i",       "testsrc2=size=160x120:rate=10:duration=1",
                                      "-f",   "lavfi", "-i",       "sine=duration=1",
                                      "-f",   "lavfi", "-i",       "sine=frequency=200:duration=1",
                                      "-map", "0",     "-map",     "1",
                                      "-map", "2",     "-c:v",     "mpeg4",
                                      "-c:a", "aac",   destination}));
    }

    QProcess cli;
    // Merged channels let readAll return the job's stdout and stderr together; on failure the last
    // 3000 characters are shown.
    cli.setProcessChannelMode(QProcess::MergedChannels);
    // --bitrate comes before the row's options on the command line.
    cli.start(QStringLiteral(KESTRANE_CLI),
              QStringList{"convert", m_sources.value(source), "-o", destination, "--bitrate", "600"} +
                  options + (existingDestination ? QStringList{"--overwrite"} : QStringList{}));
    QVERIFY(cli.waitForFinished(120000));
    const QString log = QString::fromUtf8(cli.readAll());
    QVERIFY2(cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0, qPrintable(log.right(3000)));

    using namespace StreamProbe;
    const Streams streams = probe(destination);
    // Exactly one video and one audio stream; anything extra, or anything kept from an existing
    // file, fails here.
    QCOMPARE(streams.count, 2);
    QCOMPARE(streams.video.value("codec_name").toString(), videoCodec);
    if (!tag.isEmpty())
        QCOMPARE(streams.video.value("codec_tag_string").toString(), tag);
    QCOMPARE(streams.video.value("width").toInt(), 320);
    QCOMPARE(streams.audio.value("codec_name").toString(), audioCodec);
    QCOMPARE(streams.audio.value("channels").toInt(), channels);
    const double audioRate = streamKbits(destination, streams.audio);
    // The tolerance is 10% of the expected rate: at 96 kbit/s the sound must measure between 86.4
    // and 105.6.
    QVERIFY2(qAbs(audioRate - kbits) <= kbits * 0.10, qPrintable(QStringLiteral("%1 kbit/s").arg(audioRate)));
    const double videoSeconds = streamSeconds(destination, streams.video);
    const double audioSeconds = streamSeconds(destination, streams.audio);
    QVERIFY2(qAbs(videoSeconds - kSourceSeconds) <= 0.2,
             qPrintable(QStringLiteral("video %1 s").arg(videoSeconds)));
    QVERIFY2(qAbs(audioSeconds - kSourceSeconds) <= 0.2,
             qPrintable(QStringLiteral("audio %1 s").arg(audioSeconds)));
    // Keeps the sound in step with the picture, beyond each being close to three seconds.
    QVERIFY2(qAbs(audioSeconds - videoSeconds) <= 0.2,
             qPrintable(QStringLiteral("%1 / %2").arg(audioSeconds).arg(videoSeconds)));
    // Nothing but the result is left beside it.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("result.") + extension});
}

// No GUI is needed: the test only starts processes and reads files.
QTEST_GUILESS_MAIN(TestJobMatrix)
#include "tst_jobmatrix.moc"
