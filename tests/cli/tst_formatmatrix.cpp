// Every output Kestrane can write, end to end through kestrane-cli: each container with each video and sound
// codec it takes, at a bitrate in one pass, in two passes where the codec has them, and at constant quality
// where the codec offers it; and every pair it cannot take refused before anything is written. The source is
// what a camera hands over: 10-bit 4:2:2 ProRes with 24-bit sound, a title, a creation date and a timecode.
#include "CliRun.h"
#include "MovieFixtures.h"
#include "StreamProbe.h"
#include "formats/FormatTable.h"
#include "formats/OutputChoice.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr double kSourceSeconds = 2.0;
constexpr int kBitrate = 500;
const QString kTitle = QStringLiteral("Summer 1998, tape 3");
const QString kCreated = QStringLiteral("1998-07-14T10:30:00.000000Z");

// The pairs each container takes, written out by hand so that a wrong row of the format table shows here.
QSet<QString> expectedPairs() {
    QSet<QString> pairs;
    for (const char* video : {"mpeg4", "xvid", "h264"})
        pairs.insert(QStringLiteral("avi %1 mp3").arg(QLatin1String(video)));
    for (const char* video : {"mpeg4", "xvid", "h264", "h265", "av1"})
        for (const char* audio : {"mp3", "aac", "opus"})
            pairs.insert(QStringLiteral("mp4 %1 %2").arg(QLatin1String(video), QLatin1String(audio)));
    for (const char* video : {"mpeg4", "xvid", "h264", "h265", "av1", "vp9"})
        for (const char* audio : {"mp3", "aac", "opus"})
            pairs.insert(QStringLiteral("mkv %1 %2").arg(QLatin1String(video), QLatin1String(audio)));
    for (const char* video : {"vp9", "av1"})
        pairs.insert(QStringLiteral("webm %1 opus").arg(QLatin1String(video)));
    return pairs;
}

// What ffprobe calls each encoder's stream, and the tag players look for where the container has one.
QString streamCodecName(const QString& videoId) {
    static const QHash<QString, QString> names{{"mpeg4", "mpeg4"}, {"xvid", "mpeg4"}, {"h264", "h264"},
                                               {"h265", "hevc"},   {"av1", "av1"},    {"vp9", "vp9"}};
    return names.value(videoId);
}

QString expectedTag(const QString& container, const QString& videoId) {
    if (container == QLatin1String("avi"))
        return videoId == QLatin1String("xvid")    ? QStringLiteral("XVID")
               : videoId == QLatin1String("mpeg4") ? QStringLiteral("DX50")
                                                   : QStringLiteral("H264");
    if (container == QLatin1String("mp4")) {
        static const QHash<QString, QString> tags{
            {"mpeg4", "mp4v"}, {"xvid", "mp4v"}, {"h264", "avc1"}, {"h265", "hvc1"}, {"av1", "av01"}};
        return tags.value(videoId);
    }
    return {}; // Matroska keeps a codec id, not a tag
}

// The jobs Kestrane wrote before the format table grew, at a bitrate: their steps and command lines stay as
// they were, and with them what they keep of the source's tags. At constant quality they are single runs.
bool isEarlierJob(const QString& container, const QString& videoId, const QString& audioId,
                  const QStringList& rate) {
    if (rate.contains(QStringLiteral("--quality")))
        return false;
    const bool earlierVideo = QStringList{"mpeg4", "xvid", "h264"}.contains(videoId);
    return (container == QLatin1String("avi") && earlierVideo) ||
           (container == QLatin1String("mp4") && earlierVideo && audioId != QLatin1String("opus"));
}

QByteArray head(const QString& path, qint64 bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

// Whether an MP4 file's index ("moov") comes before its media ("mdat"), so that playback can start at once.
bool indexInFront(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            return false;
        const QByteArray type = header.mid(4, 4);
        if (type == "moov")
            return true;
        if (type == "mdat")
            return false;
        const quint32 size = (quint32(uchar(header[0])) << 24) | (quint32(uchar(header[1])) << 16) |
                             (quint32(uchar(header[2])) << 8) | quint32(uchar(header[3]));
        if (size < 8 || !file.seek(file.pos() + size - 8))
            return false;
    }
    return false;
}

QString formatTag(const QString& path, const QString& key) {
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format_tags=" + key, "-of",
                                              "default=noprint_wrappers=1:nokey=1", path});
    ffprobe.waitForFinished(60000);
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed();
}

// The tag of every stream of a file, in order.
QStringList streamTags(const QString& path) {
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-show_entries", "stream=codec_tag_string", "-of", "csv=p=0", path});
    ffprobe.waitForFinished(60000);
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Its status, and everything it printed.
std::pair<int, QString> runCli(const QStringList& arguments) {
    const CliRun::Run run = CliRun::run(QStringLiteral(KESTRANE_CLI), arguments, 240000);
    return {run.status, run.out + run.err};
}

} // namespace

class TestFormatMatrix final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_source;

private slots:
    void initTestCase();
    void tableHoldsTheExpectedPairs();
    void everyOutput_data();
    void everyOutput();
    void impossiblePairsAreRefused_data();
    void impossiblePairsAreRefused();
};

void TestFormatMatrix::initTestCase() {
    QVERIFY(m_folder.isValid());
    MovieFixtures::MovieSpec camera;
    camera.fileName = QStringLiteral("Camera clip $1 'é'.mov");
    camera.videoCodec = QStringLiteral("prores_ks");
    camera.pixelFormat = QStringLiteral("yuv422p10le");
    camera.audioCodec = QStringLiteral("pcm_s24le");
    camera.seconds = kSourceSeconds;
    camera.extraArguments = {
        "-ac",       "2",          "-metadata", "title=" + kTitle, "-metadata", "creation_time=" + kCreated,
        "-timecode", "10:30:00:00"};
    m_source = MovieFixtures::make(m_folder.path(), camera);
    QVERIFY(!m_source.isEmpty());
}

void TestFormatMatrix::tableHoldsTheExpectedPairs() {
    QSet<QString> tablePairs;
    const QStringList containers = Formats::containerIds();
    const QStringList videos = Formats::videoCodecIds();
    for (int c = 0; c < containers.size(); ++c) {
        for (int v = 0; v < videos.size(); ++v) {
            for (int a : Formats::audioCodecsFor(c, v))
                tablePairs.insert(QStringLiteral("%1 %2 %3")
                                      .arg(containers.at(c), videos.at(v), Formats::audioCodecIds().at(a)));
        }
    }
    QCOMPARE(tablePairs, expectedPairs());
}

void TestFormatMatrix::everyOutput_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("audio"); // empty: no sound
    QTest::addColumn<QStringList>("rate");

    const QStringList containers = Formats::containerIds();
    const QStringList videos = Formats::videoCodecIds();
    for (int c = 0; c < containers.size(); ++c) {
        for (int v = 0; v < videos.size(); ++v) {
            const QList<int> audios = Formats::audioCodecsFor(c, v);
            for (int a : audios) {
                const QString audio = Formats::audioCodecIds().at(a);
                const QString pair = QStringLiteral("%1 %2 %3").arg(containers.at(c), videos.at(v), audio);
                QTest::addRow("%s, one pass", qPrintable(pair))
                    << containers.at(c) << videos.at(v) << audio
                    << QStringList{"--bitrate", QString::number(kBitrate)};
                if (Formats::offersTwoPasses(v))
                    QTest::addRow("%s, two passes", qPrintable(pair))
                        << containers.at(c) << videos.at(v) << audio
                        << QStringList{"--bitrate", QString::number(kBitrate), "--passes", "2"};
                if (Formats::offersQuality(v))
                    QTest::addRow("%s, constant quality", qPrintable(pair))
                        << containers.at(c) << videos.at(v) << audio << QStringList{"--quality", "30"};
            }
            if (!audios.isEmpty())
                QTest::addRow("%s %s, no sound", qPrintable(containers.at(c)), qPrintable(videos.at(v)))
                    << containers.at(c) << videos.at(v) << QString()
                    << QStringList{"--bitrate", QString::number(kBitrate)};
        }
    }
}

void TestFormatMatrix::everyOutput() {
    QFETCH(QString, container);
    QFETCH(QString, video);
    QFETCH(QString, audio);
    QFETCH(QStringList, rate);

    QTemporaryDir out(m_folder.filePath(QStringLiteral("out XXXXXX")));
    const QString destination = QDir(out.path()).filePath(QStringLiteral("result.") + container);
    QStringList arguments{"convert",     m_source,  "-o",       destination,
                          "--container", container, "--vcodec", video};
    arguments += audio.isEmpty() ? QStringList{"--no-audio"} : QStringList{"--acodec", audio};
    const auto [status, output] = runCli(arguments + rate);
    QVERIFY2(status == 0, qPrintable(output.right(3000)));

    using namespace StreamProbe;
    const Streams streams = probe(destination);
    // No data or text track comes along, but an MP4 file that ffmpeg writes keeps the camera's timecode in a
    // track of its own (the earlier H.264 jobs assemble their MP4 file from the bare stream, without it).
    const bool assembledMp4 = video == QLatin1String("h264") && isEarlierJob(container, video, audio, rate);
    const int timecodeTracks = streamTags(destination).count(QStringLiteral("tmcd"));
    QCOMPARE(timecodeTracks, container == QLatin1String("mp4") && !assembledMp4 ? 1 : 0);
    QCOMPARE(streams.count, (audio.isEmpty() ? 1 : 2) + timecodeTracks);
    QCOMPARE(streams.video.value("codec_name").toString(), streamCodecName(video));
    const QString tag = expectedTag(container, video);
    if (!tag.isEmpty())
        QCOMPARE(streams.video.value("codec_tag_string").toString(), tag);
    QCOMPARE(streams.video.value("pix_fmt").toString(), QStringLiteral("yuv420p"));
    QCOMPARE(streams.video.value("width").toInt(), 320);
    QCOMPARE(streams.video.value("height").toInt(), 240);
    const double videoSeconds = streamSeconds(destination, streams.video);
    QVERIFY2(qAbs(videoSeconds - kSourceSeconds) <= 0.2, qPrintable(QString::number(videoSeconds)));

    if (!audio.isEmpty()) {
        QCOMPARE(streams.audio.value("codec_name").toString(), audio);
        QCOMPARE(streams.audio.value("channels").toInt(), 2);
        const double audioSeconds = streamSeconds(destination, streams.audio);
        QVERIFY2(qAbs(audioSeconds - kSourceSeconds) <= 0.2, qPrintable(QString::number(audioSeconds)));
    }

    // The container is the one asked for: Matroska and WebM differ by the document type of their header.
    const QByteArray start = head(destination, 64);
    if (container == QLatin1String("avi"))
        QVERIFY(start.startsWith("RIFF") && start.mid(8, 4) == "AVI ");
    else if (container == QLatin1String("mp4"))
        QCOMPARE(start.mid(4, 4), QByteArray("ftyp"));
    else
        QVERIFY2(start.startsWith("\x1A\x45\xDF\xA3") &&
                     start.contains(container == QLatin1String("webm") ? "webm" : "matroska"),
                 start.toHex().constData());

    // At a bitrate the picture fills about what was asked; small clips leave rate control little room, and
    // ffmpeg's MPEG-4 encoder in one pass overshoots on a detailed picture.
    if (rate.first() == QLatin1String("--bitrate")) {
        const double kbits = streamKbits(destination, streams.video);
        QVERIFY2(kbits > kBitrate * 0.4 && kbits < kBitrate * 1.8, qPrintable(QString::number(kbits)));
    }

    if (!isEarlierJob(container, video, audio, rate)) {
        if (container == QLatin1String("mp4"))
            QVERIFY(indexInFront(destination));
        QCOMPARE(formatTag(destination, QStringLiteral("title")), kTitle);
        // AVI keeps a title, but its date field is free text that ffmpeg fills only from a "date" tag.
        if (container != QLatin1String("avi"))
            QVERIFY2(formatTag(destination, QStringLiteral("creation_time")).startsWith(kCreated.left(19)),
                     qPrintable(formatTag(destination, QStringLiteral("creation_time"))));
    }

    const QString warnings = decodeWarnings(destination);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("result.") + container});
}

void TestFormatMatrix::impossiblePairsAreRefused_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<QString>("named"); // what the message names: the codec the container cannot hold

    const QSet<QString> allowed = expectedPairs();
    for (const QString& container : Formats::containerIds()) {
        for (const QString& video : Formats::videoCodecIds()) {
            bool videoFits = false;
            for (const QString& audio : Formats::audioCodecIds())
                videoFits = videoFits || allowed.contains(container + ' ' + video + ' ' + audio);
            for (const QString& audio : Formats::audioCodecIds()) {
                if (allowed.contains(container + ' ' + video + ' ' + audio))
                    continue;
                const auto videoRow = Formats::videoCodec(*Formats::videoCodecIndex(video));
                const auto audioRow = Formats::audioCodec(*Formats::audioCodecIndex(audio));
                QTest::addRow("%s %s %s", qPrintable(container), qPrintable(video), qPrintable(audio))
                    << container << video << audio
                    << QString::fromLatin1(videoFits ? audioRow->title : videoRow->title);
            }
        }
    }
}

void TestFormatMatrix::impossiblePairsAreRefused() {
    QFETCH(QString, container);
    QFETCH(QString, video);
    QFETCH(QString, audio);
    QFETCH(QString, named);

    QTemporaryDir out(m_folder.filePath(QStringLiteral("refused XXXXXX")));
    const QString destination = QDir(out.path()).filePath(QStringLiteral("result.") + container);
    const auto [status, output] = runCli({"convert", m_source, "-o", destination, "--container", container,
                                          "--vcodec", video, "--acodec", audio});
    QVERIFY2(status != 0, qPrintable(output));
    QVERIFY2(output.contains(named), qPrintable(output));
    const QString containerTitle =
        QString::fromLatin1(Formats::container(*Formats::containerIndex(container))->title);
    QVERIFY2(output.contains(containerTitle), qPrintable(output));
    QVERIFY(QDir(out.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestFormatMatrix)
#include "tst_formatmatrix.moc"
