// Movies in codecs that are converted through the intermediate movie (HEVC from phones, ProRes, PNG, Hap,
// Animation), end to end through kestrane-cli, against ffmpeg running the same video command on the source
// itself: the result must be as good, as large, as long, in 4:2:0, with the sound in step.
#include "CodecFixtures.h"
#include "PictureQuality.h"
#include "StreamProbe.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

double rateOf(const QJsonObject& stream) {
    const QStringList rate = stream.value("avg_frame_rate").toString().split('/');
    return rate.size() == 2 && rate.at(1).toDouble() > 0 ? rate.at(0).toDouble() / rate.at(1).toDouble() : 0;
}

// The video command lines of a job's plan, as the same ffmpeg runs would be on the source itself: the
// intermediate movie read is the source, the output and the pass log are files of `folder`.
QStringList directCommandLines(const QJsonObject& plan, const QString& source, const QString& output,
                               const QString& folder) {
    const QString projectFolder = plan.value("projectFolder").toString();
    QStringList lines;
    for (const QJsonValue& value : plan.value("steps").toArray()) {
        const QJsonObject step = value.toObject();
        if (step.value("step") != QLatin1String("video") && step.value("step") != QLatin1String("secondPass"))
            continue;
        QString line = step.value("commandLine").toString();
        line.replace('"' + projectFolder + QStringLiteral("/sample.mov\""), '"' + source + '"');
        line.replace(projectFolder + QStringLiteral("/encodage.log"), folder + QStringLiteral("/direct.log"));
        // The picture alone: a second pass copies in the job's sound, which is gone with its project folder.
        line.replace(QStringLiteral(" -i \"%1/sample.mp3\"").arg(projectFolder), QString());
        line.replace(QStringLiteral(" -map 0:V:0 -map 1:a:0 -acodec copy "), QStringLiteral(" -an "));
        line = line.left(line.lastIndexOf(QStringLiteral(" \""))) + QStringLiteral(" \"") + output + '"';
        lines << line;
    }
    return lines;
}

} // namespace

class TestIntermediateJobs final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_config;

    Run convert(const QStringList& arguments) {
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        cli.setProcessEnvironment(environment);
        cli.start(QStringLiteral(KESTRANE_CLI), QStringList{QStringLiteral("convert")} + arguments);
        if (!cli.waitForFinished(120000))
            return {};
        return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
                QString::fromUtf8(cli.readAllStandardOutput()),
                QString::fromUtf8(cli.readAllStandardError())};
    }

private slots:
    void initTestCase() { QVERIFY(m_config.isValid()); }

    void likeADirectConversion_data() {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("extension");
        const QStringList h264 = {"--vcodec", "h264", "--container", "mp4", "--acodec", "aac"};
        const QStringList mpeg4 = {"--vcodec", "mpeg4", "--container", "avi", "--acodec", "mp3"};
        const QStringList xvid = {"--vcodec", "xvid", "--container", "avi",
                                  "--acodec", "mp3",  "--passes",    "2"};
        // Each codec once, the three kinds of job in turn.
        const QList<std::pair<QStringList, QString>> jobs{{h264, "mp4"}, {xvid, "avi"}, {mpeg4, "avi"}};
        int turn = 0;
        for (const CodecFixtures::Codec& codec : CodecFixtures::codecs()) {
            const auto& [options, extension] = jobs.at(turn++ % jobs.size());
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 %3").arg(codec.name, options.at(1), extension)))
                << codec.name << codec.encoder << options << extension;
        }
    }

    void likeADirectConversion() {
        QFETCH(QString, codec);
        QFETCH(QString, encoder);
        QFETCH(QStringList, options);
        QFETCH(QString, extension);
        if (!CodecFixtures::hasEncoder(encoder))
            QSKIP(qPrintable(QStringLiteral("this ffmpeg has no %1 encoder to make the movie").arg(encoder)));
        QTemporaryDir folder;
        const QString source = CodecFixtures::make(folder.path(), {codec, encoder});
        QVERIFY(!source.isEmpty());
        const QString movie = folder.filePath(QStringLiteral("converted.") + extension);
        // Half a bit per pixel, a high quality as conversions go: what the intermediate movie loses shows.
        const QJsonObject sourceVideo = StreamProbe::probe(source).video;
        const int bitrate = qRound(0.5 * sourceVideo.value("width").toInt() *
                                   sourceVideo.value("height").toInt() * rateOf(sourceVideo) / 1000);
        const QStringList arguments =
            QStringList{source, "-o", movie, "--dv", "--bitrate", QString::number(bitrate)} + options;

        const Run dryRun = convert(arguments + QStringList{"--dry-run"});
        QVERIFY2(dryRun.status == 0, qPrintable(dryRun.err));
        const QJsonObject plan = QJsonDocument::fromJson(dryRun.out.toUtf8()).object();
        QCOMPARE(plan.value("steps").toArray().at(0).toObject().value("step").toString(),
                 QStringLiteral("export"));
        const QString direct = folder.filePath(QStringLiteral("direct.") +
                                               (extension == QLatin1String("mp4") ? "h264" : extension));
        const QStringList directLines = directCommandLines(plan, source, direct, folder.path());
        QCOMPARE(directLines.size(), options.contains("--passes") ? 2 : 1);

        const Run job = convert(arguments);
        QVERIFY2(job.status == 0, qPrintable(job.err));
        for (const QString& line : directLines) {
            QProcess shell;
            shell.setWorkingDirectory(folder.path());
            shell.start(QStringLiteral("/bin/sh"), {"-c", line});
            QVERIFY(shell.waitForFinished(60000));
            QVERIFY2(shell.exitCode() == 0,
                     qPrintable(QString::fromUtf8(shell.readAllStandardError()).right(800)));
        }

        // The size the job asked for, in 4:2:0.
        const QJsonObject video = StreamProbe::probe(movie).video;
        const QStringList size = plan.value("settings").toObject().value("dimensions").toString().split('x');
        QCOMPARE(video.value("width").toInt(), size.at(0).toInt());
        QCOMPARE(video.value("height").toInt(), size.at(1).toInt());
        QCOMPARE(video.value("pix_fmt").toString(), QStringLiteral("yuv420p"));

        // As close to the source as the direct conversion, with the source as ffmpeg shows it (upright).
        const int width = video.value("width").toInt();
        const int height = video.value("height").toInt();
        const auto throughIntermediate = PictureQuality::psnr(movie, source, width, height);
        const auto directly = PictureQuality::psnr(direct, source, width, height);
        QVERIFY(throughIntermediate && directly);
        const QString measured =
            QStringLiteral("luma %1 dB against %2 dB directly; all planes %3 dB against %4 dB")
                .arg(throughIntermediate->y)
                .arg(directly->y)
                .arg(throughIntermediate->average)
                .arg(directly->average);
        qInfo("%s", qPrintable(measured));
        QVERIFY2(directly->y - throughIntermediate->y <= 1.0, qPrintable(measured));
        QVERIFY2(directly->average - throughIntermediate->average <= 1.0, qPrintable(measured));

        // As long as the source, the sound in step with the picture.
        const double sourceSeconds = StreamProbe::streamSeconds(source, sourceVideo);
        QVERIFY2(qAbs(StreamProbe::streamSeconds(movie, video) - sourceSeconds) <= 0.1,
                 qPrintable(QString::number(StreamProbe::streamSeconds(movie, video))));
        const double soundSeconds = StreamProbe::streamSeconds(movie, StreamProbe::probe(movie).audio);
        QVERIFY2(qAbs(soundSeconds - sourceSeconds) <= 0.1, qPrintable(QString::number(soundSeconds)));
        const CodecFixtures::Cues cues = CodecFixtures::cuesOf(movie);
        QVERIFY(cues.picture && cues.sound);
        QVERIFY(rateOf(video) > 0);
        QVERIFY2(
            qAbs(*cues.picture - *cues.sound) <= 1 / rateOf(video),
            qPrintable(QStringLiteral("picture at %1 s, sound at %2 s").arg(*cues.picture).arg(*cues.sound)));
        QVERIFY(qAbs(*cues.picture - CodecFixtures::kCueSeconds) <= 0.1);
    }
};

QTEST_GUILESS_MAIN(TestIntermediateJobs)
#include "tst_intermediatejobs.moc"
