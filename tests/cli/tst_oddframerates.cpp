// Movies at the rates real phones, cameras and old programs record (30.12, 29.97, 23.976, variable timing)
// converted into AVI through kestrane-cli, along every path a job can take: the AVI tells its readers the
// rate they take it for, decodes without a warning, and no step of the job prints one about timestamps.
#include "MovieFixtures.h"
#include "StreamProbe.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every source lasts this long; intoAvi accepts the AVI only when its duration lies within 0.2 s
// of it, so between 5.8 and 6.2 s.
constexpr double kSourceSeconds = 6.0;

// Runs ffprobe on the first video stream and returns its declared and average rates with the
// container's duration copied in. If ffprobe prints nothing usable, the object is empty and the
// duration reads as 0, which the duration check rejects.
QJsonObject probedVideo(const QString& path) {
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-select_streams", "v:0", "-show_entries",
                   "stream=r_frame_rate,avg_frame_rate:format=duration", "-of", "json", path});
    ffprobe.waitForFinished(30000);
    const QJsonObject root = QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
    QJsonObject video = root.value("streams").toArray().at(0).toObject();
    video.insert("duration", root.value("format").toObject().value("duration"));
    return video;
}

} // namespace

class TestOddFrameRates final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_resources; // the built Resources, with an ffmpeg that also writes what it prints to a log
    // Source paths by key ("phone", "film", "ntsc", "variable", "camera"), filled once by
    // initTestCase and looked up through each row's "source" column.
    QHash<QString, QString> m_sources;

    // Returns the new fixture's path, empty when MovieFixtures fails. An empty audio codec would
    // set the audio rate to 0; every call here names one, so every source has 44100 Hz sound.
    QString makeSource(const QString& name, const QString& rate, const QString& codec,
                       const QString& pixelFormat, const QString& audioCodec, const QStringList& extra) {
        MovieFixtures::MovieSpec request;
        request.fileName = name;
        request.rate = rate;
        request.seconds = kSourceSeconds;
        request.videoCodec = codec;
        request.pixelFormat = pixelFormat;
        request.audioRate = audioCodec.isEmpty() ? 0 : 44100;
        request.audioCodec = audioCodec;
        request.extraArguments = extra;
        return MovieFixtures::make(m_folder.path(), request);
    }

private slots:
    void initTestCase();
    void intoAvi_data();
    void intoAvi();
};

// Mirrors the built Resources folder into m_folder, each entry a symlink except ffmpeg, which
// becomes a logging wrapper, then makes the five sources the rows name.
void TestOddFrameRates::initTestCase() {
    QVERIFY(m_folder.isValid());
    const QDir built(qEnvironmentVariable("KESTRANE_RESOURCES_DIR"));
    m_resources = m_folder.filePath(QStringLiteral("Resources"));
    QVERIFY(QDir().mkdir(m_resources));
    for (const QString& name : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (name != QLatin1String("ffmpeg"))
            QVERIFY(QFile::link(built.filePath(name), QDir(m_resources).filePath(name)));
    }
    QFile ffmpeg(QDir(m_resources).filePath(QStringLiteral("ffmpeg")));
    QVERIFY(ffmpeg.open(QIODevice::WriteOnly));
    // The wrapper runs the real ffmpeg by its canonical path with the same arguments, folds
    // standard error into the pipe and appends it all to the file in FFMPEG_LOG while still
    // printing it; "${PIPESTATUS[0]}" returns ffmpeg's status, not tee's, so a failing ffmpeg
    // still fails the job.
    ffmpeg.write("#!/bin/bash\n\"" + QFileInfo(built.filePath("ffmpeg")).canonicalFilePath().toUtf8() +
                 "\" \"$@\" 2>&1 | tee -a \"$FFMPEG_LOG\"\nexit \"${PIPESTATUS[0]}\"\n");
    ffmpeg.close();
    QVERIFY(ffmpeg.setPermissions(QFile::ReadOwner | QFile::ExeOwner));

    // A phone: 30.12 frames a second on QuickTime's 600 clock, H.264 with B-frames, AAC.
    m_sources.insert("phone", makeSource("phone.mov", "753/25", "libx264", "yuv420p", "aac",
                                         {"-video_track_timescale", "600"}));
    m_sources.insert("film", makeSource("film.mov", "24000/1001", "libx264", "yuv420p", "pcm_s16le", {}));
    m_sources.insert("ntsc", makeSource("ntsc.mov", "30000/1001", "mpeg4", "", "pcm_s16le", {}));
    // Pictures a little early or late, as a phone's sensor delivers them.
    m_sources.insert("variable",
                     makeSource("variable.mov", "30", "libx264", "yuv420p", "aac",
                                {"-vf", "setpts='PTS+0.012*sin(N)/TB'", "-fps_mode", "passthrough",
                                 "-enc_time_base:v", "1:600", "-video_track_timescale", "600"}));
    // A camera's Motion JPEG, read through framepump.
    m_sources.insert("camera", makeSource("camera.mov", "30000/1001", "mjpeg", "yuvj420p", "pcm_s16le", {}));
    // An empty path means a fixture failed; stopping here keeps every row from converting a
    // missing file.
    for (const QString& path : std::as_const(m_sources))
        QVERIFY(!path.isEmpty());
}

void TestOddFrameRates::intoAvi_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("30.12, MPEG-4, muxed with MP3") << "phone" << QStringList{"--vcodec", "mpeg4"};
    QTest::newRow("30.12, H.264, two passes, muxed")
        << "phone" << QStringList{"--vcodec", "h264", "--passes", "2"};
    QTest::newRow("30.12, XviD through an intermediate movie")
        << "phone" << QStringList{"--vcodec", "xvid", "--dv"};
    QTest::newRow("23.976, H.264, no sound") << "film" << QStringList{"--vcodec", "h264", "--no-audio"};
    QTest::newRow("29.97, MPEG-4, two passes, muxed")
        << "ntsc" << QStringList{"--vcodec", "mpeg4", "--passes", "2"};
    QTest::newRow("variable timing, MPEG-4, two passes")
        << "variable" << QStringList{"--vcodec", "mpeg4", "--passes", "2"};
    QTest::newRow("29.97 Motion JPEG through framepump, H.264")
        << "camera" << QStringList{"--vcodec", "h264", "--no-dv"};
}

void TestOddFrameRates::intoAvi() {
    QFETCH(QString, source);
    QFETCH(QStringList, options);
    // A fresh folder per row, with a space in its name, so each row's log starts empty; it is
    // removed when the row ends.
    QTemporaryDir out(m_folder.filePath(QStringLiteral("out XXXXXX")));
    const QString destination = QDir(out.path()).filePath(QStringLiteral("result.avi"));
    const QString log = QDir(out.path()).filePath(QStringLiteral("ffmpeg.log"));

    QProcess cli;
    cli.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KESTRANE_RESOURCES_DIR"), m_resources);
    // The wrapper appends every ffmpeg run of this job to this row's log, so the scan below sees
    // all of the job's steps, both passes included.
    environment.insert(QStringLiteral("FFMPEG_LOG"), log);
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(KESTRANE_CLI),
              QStringList{"convert", m_sources.value(source), "-o", destination, "--bitrate", "500"} +
                  options);
    QVERIFY(cli.waitForFinished(120000));
    QVERIFY2(cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0,
             qPrintable(QString::fromUtf8(cli.readAll()).right(3000)));

    QFile printed(log);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    // Matches any line naming timestamps, anything beginning "monoton", dts or pts as whole words,
    // or "past duration", in any case: "Non-monotonous DTS" matches, while "opts" does not.
    static const QRegularExpression aboutTimestamps(
        QStringLiteral(".*(timestamp|monoton|\\bdts\\b|\\bpts\\b|past duration).*"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList complaints;
    // Splits on carriage returns as well as line feeds, so each of ffmpeg's progress updates is
    // tested as its own line.
    for (const QString& line :
         QString::fromUtf8(printed.readAll()).split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        if (aboutTimestamps.match(line).hasMatch())
            complaints << line;
    }
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(QLatin1Char('\n'))));

    // Readers re-time the pictures at the rate they take the file for: it must be the file's own.
    const QJsonObject video = probedVideo(destination);
    QCOMPARE(video.value("r_frame_rate").toString(), video.value("avg_frame_rate").toString());
    QCOMPARE(StreamProbe::decodeWarnings(destination), QString());
    // An absent duration reads as 0 and fails; 6.1 s would pass, 6.3 s would not.
    const double seconds = video.value("duration").toString().toDouble();
    QVERIFY2(qAbs(seconds - kSourceSeconds) <= 0.2, qPrintable(QString::number(seconds)));
}

QTEST_GUILESS_MAIN(TestOddFrameRates)
#include "tst_oddframerates.moc"
