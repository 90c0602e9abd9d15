// A batch spread by GNU parallel, as over many machines: each movie one self-contained kestrane-cli run on a
// shared folder. `--sshlogin :` is this machine, reached as parallel reaches any other.
#include "CliRun.h"
#include "MovieFixtures.h"
#include "StreamProbe.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// One test: three one-second tapes made in a shared temporary folder, converted by parallel, each
// as its own CLI run, then each output probed.
class TestParallelBatch final : public QObject {
    Q_OBJECT

private slots:
    void threeMoviesThroughParallel() {
        const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
        if (parallel.isEmpty())
            QSKIP("GNU parallel is not installed (Debian package parallel)");
        QTemporaryDir shared;
        QVERIFY(shared.isValid());
        const QDir folder(shared.path());
        QVERIFY(folder.mkpath(QStringLiteral("tapes")) && folder.mkpath(QStringLiteral("converted")));
        QStringList sources;
        // A space, single quotes and a dollar sign in the names test that each path reaches the
        // CLI intact through the remote shell's quoting; the DV tape is PAL-sized dvvideo with
        // stereo PCM, written as raw DV.
        for (const QString name : {"tape 1.mov", "tape 'two'.mov", "tape $3.dv"}) {
            MovieFixtures::MovieSpec tape;
            tape.fileName = name;
            tape.seconds = 1.0;
            if (name.endsWith(QLatin1String(".dv"))) {
                tape.videoCodec = QStringLiteral("dvvideo");
                tape.width = 720;
                tape.height = 576;
                tape.pixelFormat = QStringLiteral("yuv420p");
                tape.audioCodec = QStringLiteral("pcm_s16le");
                tape.extraArguments = {"-ac", "2", "-f", "dv"};
            }
            sources << MovieFixtures::make(folder.filePath(QStringLiteral("tapes")), tape);
            QVERIFY(!sources.last().isEmpty());
        }
        const QString into = folder.filePath(QStringLiteral("converted"));
        // parallel quotes each source for the remote shell; {} is the source, the rest is the same for all.
        const CliRun::Run run = CliRun::run(
            parallel,
            QStringList{"--will-cite", "--sshlogin", ":", "--jobs", "2", QStringLiteral(KESTRANE_CLI),
                        "convert", "{}", "--output-dir", into, "--container", "mp4", "--vcodec", "h264",
                        "--acodec", "aac", "--width", "320", ":::"} +
                sources,
            300000);
        QVERIFY2(run.status == 0, qPrintable(run.err.right(3000)));
        // Each run's summary, and every movie converted.
        QCOMPARE(run.out.count(QStringLiteral("1 of 1 movies converted")), 3);
        for (const QString& source : sources) {
            // The output keeps the source's name up to its last dot: "tape 'two'.mov" becomes
            // "tape 'two'.mp4".
            const QString made = QDir(into).filePath(QFileInfo(source).completeBaseName() + ".mp4");
            QVERIFY2(run.out.contains(QStringLiteral("converted: ") + source + " -> " + made),
                     qPrintable(run.out));
            const StreamProbe::Streams streams = StreamProbe::probe(made);
            QCOMPARE(streams.video.value("codec_name").toString(), QStringLiteral("h264"));
            QCOMPARE(streams.audio.value("codec_name").toString(), QStringLiteral("aac"));
            QVERIFY(StreamProbe::decodeWarnings(made).isEmpty());
        }
        // Exactly three entries, hidden ones counted, so nothing besides the outputs is left in
        // the folder.
        QCOMPARE(QDir(into).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestParallelBatch)
#include "tst_parallelbatch.moc"
