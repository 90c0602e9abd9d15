// The whole analysis of a source on real movies made at test time: the summary, the decisions, the
// refusals, and a missing or unusable ffmpeg.
#include "DamagedMovie.h"
#include "MovieFixtures.h"
#include "ReferenceMovie.h"
#include "intake/SourceAnalysis.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <sys/stat.h>

namespace {

// Same helper as in the ffmpeg description test: ffmpeg's input is a generated lavfi graph.
QStringList lavfi(const QString& graph) {
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph};
}

// The seconds are formatted with QString::arg(double) in its default format, so 10.9 stays "10.9"
// in the graph.
QStringList picture(const char* size, double seconds = 1) {
    return lavfi(
        QStringLiteral("testsrc2=size=%1:rate=25:duration=%2").arg(QLatin1String(size)).arg(seconds));
}

QStringList sound(int rate, double seconds = 1) {
    return lavfi(QStringLiteral("sine=sample_rate=%1:duration=%2").arg(rate).arg(seconds));
}

// Points the resources folder elsewhere for one test.
class ResourcesOverride final {
public:
    // Saves the current KESTRANE_RESOURCES_DIR and sets the test's folder. The destructor puts the
    // saved value back, even when a QVERIFY returns early.
    explicit ResourcesOverride(const QString& folder)
        : m_previous(qgetenv("KESTRANE_RESOURCES_DIR")) {
        qputenv("KESTRANE_RESOURCES_DIR", QFile::encodeName(folder));
    }
    ~ResourcesOverride() { qputenv("KESTRANE_RESOURCES_DIR", m_previous); }

private:
    QByteArray m_previous;
};

} // namespace

// Runs analyseSource on movies made during the run, on damaged and non-movie files, and with fake
// resources folders. It also checks the pure helpers those decisions use.
class TestSourceAnalysis final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // The output path goes last, after all ffmpeg arguments. An empty result means ffmpeg failed,
    // and callers check for it.
    QString make(const QString& fileName, const QStringList& arguments) {
        const QString path = m_folder.filePath(fileName);
        return MovieFixtures::runFfmpeg(arguments + QStringList{path}) ? path : QString();
    }

    // Subtitles and a timecode, but no picture: what a caption editor exports.
    QString textAndTimecodeOnly() {
        // The SRT file becomes a mov_text track with a timecode track beside it, so the movie has
        // tracks but no picture.
        const QString subtitles =
            writeFile(QStringLiteral("captions.srt"), "1\n00:00:00,000 --> 00:00:01,000\nHello\n");
        return make(QStringLiteral("captions.mov"),
                    QStringList{"-i", subtitles, "-c:s", "mov_text", "-timecode", "01:00:00:00"});
    }

    // The damaged file is written over the movie itself, with the same path as source and
    // destination. An empty result means either step failed.
    QString zeroedMovie() {
        const QString path =
            make(QStringLiteral("zeroed.mov"), picture("160x120") + QStringList{"-c:v", "libx264"});
        return DamagedMovie::withMediaZeroed(path, path, 0) ? path : QString();
    }

    // An empty result means the file could not be opened or was written short. Otherwise the path
    // is the file's name inside the temporary folder.
    QString writeFile(const QString& fileName, const QByteArray& contents) {
        QFile file(m_folder.filePath(fileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            return {};
        return file.fileName();
    }

    // A resources folder whose "ffmpeg" is a shell script with the given body, or that has none.
    QString fakeResources(const QString& name, const QByteArray& script, bool executable = true) {
        const QString folder = m_folder.filePath(name);
        QDir().mkpath(folder);
        if (!script.isNull()) {
            QFile tool(QDir(folder).filePath(QStringLiteral("ffmpeg")));
            if (!tool.open(QIODevice::WriteOnly))
                return {};
            tool.write("#!/bin/sh\n" + script);
            tool.close();
            if (executable)
                tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);
        }
        return folder;
    }

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    // The rows list, per codec, the fields analyseSource must show. svq1, mjpeg in yuvj420p, qtrle
    // and cinepak expect needChangeYuv, because their pixel format is not yuv420p.
    void summary_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("codec"); // empty: the unknown codec text
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("framerate");
        QTest::addColumn<bool>("hasAudio");
        QTest::addColumn<bool>("hz48000");
        QTest::addColumn<bool>("needChangeYuv");

        QTest::newRow("svq1") << "svq1.mov" << picture("320x240") + QStringList{"-c:v", "svq1"}
                              << "Sorenson video" << true << "320 x 240 pixels"
                              << "25.00 fps" << false << false << true;
        QTest::newRow("mjpeg yuvj420p")
            << "mjpeg.mov" << picture("320x240") + QStringList{"-c:v", "mjpeg", "-pix_fmt", "yuvj420p"}
            << "MJPEG" << true << "320 x 240 pixels"
            << "25.00 fps" << false << false << true;
        QTest::newRow("qtrle") << "qtrle.mov" << picture("160x120") + QStringList{"-c:v", "qtrle"}
                               << "Animation" << false << "160 x 120 pixels"
                               << "25.00 fps" << false << false << true;
        QTest::newRow("h263") << "h263.mov" << picture("176x144") + QStringList{"-c:v", "h263"} << "H263"
                              << true << "176 x 144 pixels"
                              << "25.00 fps" << false << false << false;
        QTest::newRow("h264, 48 kHz audio")
            << "h264.mov" << picture("320x240") + sound(48000) + QStringList{"-c:v", "libx264", "-c:a", "aac"}
            << "H264" << true << "320 x 240 pixels"
            << "25.00 fps" << true << true << false;
        QTest::newRow("mpeg4, 44.1 kHz audio, 30 fps")
            << "mpeg4.mov"
            << lavfi(QStringLiteral("testsrc2=size=320x240:rate=30:duration=1")) + sound(44100) +
                   QStringList{"-c:v", "mpeg4", "-c:a", "pcm_s16le"}
            << "MPEG4" << true << "320 x 240 pixels"
            << "30.00 fps" << true << false << false;
        QTest::newRow("cinepak") << "cinepak.mov" << picture("160x120") + QStringList{"-c:v", "cinepak"}
                                 << "Cinepak" << true << "160 x 120 pixels"
                                 << "25.00 fps" << false << false << true;
        // No table row matches h261, so the codec field shows the fallback text.
        QTest::newRow("h261") << "h261.mov" << picture("176x144") + QStringList{"-c:v", "h261"} << "" << false
                              << "176 x 144 pixels"
                              << "25.00 fps" << false << false << false;
        QTest::newRow("PAL DV, upper-case .DV")
            << "PAL.DV" << picture("720x576") + sound(48000) + QStringList{"-target", "pal-dv"} << "DV"
            << true << "720 x 576 pixels"
            << "25.00 fps" << true << true << false;
        // 273 frames over 10.92 s: 25.00, not 273 / 10 s.
        QTest::newRow("10.9 seconds") << "long.mov" << picture("160x120", 10.9) + QStringList{"-c:v", "mpeg4"}
                                      << "MPEG4" << true << "160 x 120 pixels"
                                      << "25.00 fps" << false << false << false;
        // Quotes, "$HOME", backquotes and "&" in the name must reach ffmpeg and the tooltip
        // unchanged.
        QTest::newRow("odd path") << "l'été \"$HOME\" `id` & co.MOV"
                                  << picture("160x120") + QStringList{"-c:v", "mpeg4"} << "MPEG4" << true
                                  << "160 x 120 pixels"
                                  << "25.00 fps" << false << false << false;
    }

    // Makes the row's movie, analyses it and checks every field. The common expectations are a
    // bitrate above 9 kbit/s, no copy offered, and the DV-intermediate choice on exactly when the
    // codec is not readable.
    void summary() {
        QFETCH(QString, fileName);
        QFETCH(QStringList, arguments);
        QFETCH(QString, codec);
        QFETCH(bool, readable);
        QFETCH(QString, size);
        QFETCH(QString, framerate);
        QFETCH(bool, hasAudio);
        QFETCH(bool, hz48000);
        QFETCH(bool, needChangeYuv);
        const QString path = make(fileName, arguments);
        QVERIFY(!path.isEmpty());

        const SourceAnalysis analysis = analyseSource(path);
        QCOMPARE(analysis.outcome, AnalysisOutcome::Loaded);
        QCOMPARE(analysis.path, path);
        QCOMPARE(analysis.nameToolTip, fileName);
        QCOMPARE(analysis.codecField, codec.isEmpty() ? Strings::text("KestraneCTRL5") : codec);
        QCOMPARE(analysis.codecReadable, readable);
        QCOMPARE(analysis.dimensionsField, size);
        QCOMPARE(analysis.framerateField, framerate);
        QCOMPARE(analysis.hasAudio, hasAudio);
        QCOMPARE(analysis.HZ48000, hz48000);
        QCOMPARE(analysis.needChangeYuv, needChangeYuv);
        QVERIFY(analysis.bitrateField.endsWith(QLatin1String(" kbit/s")));
        QVERIFY(analysis.bitrateValue > 9);
        QVERIFY(!analysis.offerSelfContainedCopy);
        QCOMPARE(analysis.turnDvInterOn, !readable);
        // wholeSeconds drops the fraction. The 10.9 s movie lasts 10.92 s, giving 10 and
        // "00:00:10". Every other row lasts about one second.
        QCOMPARE(analysis.dureeField,
                 analysis.wholeSeconds == 10 ? QStringLiteral("00:00:10") : QStringLiteral("00:00:01"));
        // The product is computed in float, as the analysis does it, so that both sides round
        // alike.
        QCOMPARE(analysis.stillFrameTime, qint64(float(analysis.duration) * 0.05f));
        QVERIFY(analysis.toolOutput.contains(QLatin1String("Input #0")));
        // Data references are followed in QuickTime files; ffmpeg's DV reader refuses the option.
        const bool quickTime = !fileName.endsWith(QLatin1String(".DV"));
        QCOMPARE(analysis.quickTime, quickTime);
        QStringList toolArguments;
        if (quickTime)
            toolArguments << "-enable_drefs"
                          << "1";
        toolArguments << "-i" << path;
        QCOMPARE(analysis.toolArguments, toolArguments);
    }

    // Up to 17 characters the name is shown whole. Longer names keep their first 7 and last 7
    // characters around "...". Example: "abcdefghijklmn.mov", 18 characters, becomes
    // "abcdefg...lmn.mov", 17 characters.
    void names_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("nameField");
        QTest::newRow("17 characters, whole") << "abcdefghijklm.mov"
                                              << "abcdefghijklm.mov";
        QTest::newRow("18 characters, shortened") << "abcdefghijklmn.mov"
                                                  << "abcdefg...lmn.mov";
    }

    void names() {
        QFETCH(QString, fileName);
        QFETCH(QString, nameField);
        const QString path = make(fileName, picture("64x48") + QStringList{"-c:v", "mpeg4"});
        QVERIFY(!path.isEmpty());
        const SourceAnalysis analysis = analyseSource(path);
        QCOMPARE(analysis.outcome, AnalysisOutcome::Loaded);
        QCOMPARE(analysis.nameField, nameField);
        QCOMPARE(analysis.nameToolTip, fileName);
    }

    // Every row must be refused with the given reason. movieFailure names the step that failed, or
    // is empty for reasons found after the file was opened.
    void refused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<UnreadableReason>("reason");
        QTest::addColumn<QString>("movieFailure");

        QByteArray noise(100000, '\0');
        // The same noise at every run: random bytes now and then probe as some container.
        QRandomGenerator noiseSource(20261212);
        for (auto& byte : noise)
            byte = char(noiseSource.bounded(256));
        // Random bytes and an empty .dv file both open but are not movies. A missing file fails
        // one step earlier.
        QTest::newRow("random bytes") << writeFile(QStringLiteral("random.mov"), noise)
                                      << UnreadableReason::NotAMovie << "NewMovieFromFile";
        QTest::newRow("empty DV") << writeFile(QStringLiteral("empty.dv"), QByteArray())
                                  << UnreadableReason::NotAMovie << "NewMovieFromFile";
        QTest::newRow("missing") << m_folder.filePath(QStringLiteral("gone.mov"))
                                 << UnreadableReason::NotAMovie << "OpenMovieFile";
        // Sound only, or subtitles with a timecode, gives NoPicture rather than NotAMovie.
        QTest::newRow("sound only") << make(QStringLiteral("sound.mov"),
                                            sound(48000) + QStringList{"-c:a", "pcm_s16le"})
                                    << UnreadableReason::NoPicture << "";
        QTest::newRow("text and timecode only") << textAndTimecodeOnly() << UnreadableReason::NoPicture << "";

        // A movie cut right after the header of its media data: its index promises frames it lacks.
        QTest::newRow("media data missing") << MovieFixtures::cutAfterMediaHeader(m_folder.path())
                                            << UnreadableReason::NoDecodablePicture << "";
        QTest::newRow("media data zeroed") << zeroedMovie() << UnreadableReason::NoDecodablePicture << "";
        // The first 4 KB of a DV frame of 144,000 bytes: no whole frame.
        QTest::newRow("a fragment of a DV frame")
            << MovieFixtures::truncatedCopy(
                   make(QStringLiteral("whole.dv"), picture("720x576") + QStringList{"-target", "pal-dv"}),
                   QStringLiteral("fragment.dv"), 4096)
            << UnreadableReason::NoDecodablePicture << "";

        // Headers that promise what no camera records, as damage leaves them.
        const QString intact =
            make(QStringLiteral("intact.mov"), picture("160x120") + QStringList{"-c:v", "mjpeg"});
        const QString wide = m_folder.filePath(QStringLiteral("wide.mov"));
        QTest::newRow("a width of 65,440")
            << (DamagedMovie::withPictureWidth(intact, wide, 65440) ? wide : QString())
            << UnreadableReason::ImplausiblePicture << "";
        const QString still = m_folder.filePath(QStringLiteral("no rate.mov"));
        QTest::newRow("no frame rate")
            << (DamagedMovie::withFramesLastingNoTime(intact, still) ? still : QString())
            << UnreadableReason::ImplausiblePicture << "";
        // Refused at once: reading a pipe nobody writes to would wait for ever.
        const QString pipe = m_folder.filePath(QStringLiteral("pipe.mov"));
        // mkfifo returns 0 on success. On failure the row gets an empty path and fails at QVERIFY.
        QTest::newRow("named pipe") << (::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0 ? pipe
                                                                                                 : QString())
                                    << UnreadableReason::NotARegularFile << "";
    }

    // A refused source never offers a self-contained copy and never turns the DV intermediate on.
    void refused() {
        QFETCH(QString, path);
        QFETCH(UnreadableReason, reason);
        QFETCH(QString, movieFailure);
        QVERIFY(!path.isEmpty());
        const SourceAnalysis analysis = analyseSource(path);
        QCOMPARE(analysis.outcome, AnalysisOutcome::Unreadable);
        QCOMPARE(analysis.unreadableReason, reason);
        QCOMPARE(analysis.movieFailure, movieFailure);
        QVERIFY(!analysis.offerSelfContainedCopy);
        QVERIFY(!analysis.turnDvInterOn);
    }

    // Each refusal says why, in the user's language, and differently for each reason.
    void refusalTexts() {
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        QSet<QString> informatives;
        SourceAnalysis analysis;
        analysis.outcome = AnalysisOutcome::Unreadable;
        const std::pair<UnreadableReason, const char*> reasons[] = {
            {UnreadableReason::NotAMovie, "OpenMovieFile"},
            {UnreadableReason::NotAMovie, "NewMovieFromFile"},
            {UnreadableReason::NoPicture, ""},
            {UnreadableReason::NoDecodablePicture, ""},
            {UnreadableReason::CodecParametersNotFound, ""},
            {UnreadableReason::NotARegularFile, ""},
            {UnreadableReason::ImplausiblePicture, ""}};
        for (const auto& [reason, failure] : reasons) {
            analysis.unreadableReason = reason;
            analysis.movieFailure = QLatin1String(failure);
            const AnalysisFailureText text = analysisFailureText(analysis);
            QCOMPARE(text.message, Strings::text("KestraneCTRL3"));
            QVERIFY(!text.informative.isEmpty());
            informatives.insert(text.informative);
        }
        QCOMPARE(informatives.size(), qsizetype(std::size(reasons)));

        // A damaged header's refusal quotes what it read.
        analysis.unreadableReason = UnreadableReason::ImplausiblePicture;
        analysis.size = QSize(65440, 48);
        analysis.frameRate = 25;
        QVERIFY2(analysisFailureText(analysis).informative.contains(
                     QLatin1String("65440 x 48 pixels at 25.00 fps")),
                 qPrintable(analysisFailureText(analysis).informative));

        // The missing-tool text must name the exact path that was looked for.
        analysis.outcome = AnalysisOutcome::ToolMissing;
        analysis.toolPath = QStringLiteral("/opt/R/ffmpeg");
        QVERIFY(analysisFailureText(analysis).informative.contains(analysis.toolPath));
    }

    // Real extremes pass: 8K at 60 fps, 240 fps, one frame in ten seconds, 16x16. A 65,440-pixel
    // width, a zero height, and a zero, negative, infinite, NaN or 90,000 fps rate are refused.
    void plausiblePictures_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("plausible");
        QTest::newRow("PAL DV") << QSize(720, 576) << 25.0 << true;
        QTest::newRow("8K") << QSize(7680, 4320) << 60.0 << true;
        QTest::newRow("phone slow motion") << QSize(1280, 720) << 240.0 << true;
        QTest::newRow("time lapse, a frame in ten seconds") << QSize(640, 480) << 0.1 << true;
        QTest::newRow("tiny") << QSize(16, 16) << 15.0 << true;
        QTest::newRow("65,440 wide") << QSize(65440, 48) << 25.0 << false;
        QTest::newRow("no height") << QSize(320, 0) << 25.0 << false;
        QTest::newRow("no frame rate") << QSize(320, 240) << 0.0 << false;
        QTest::newRow("negative rate") << QSize(320, 240) << -25.0 << false;
        QTest::newRow("infinite rate") << QSize(320, 240) << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("not a number") << QSize(320, 240) << std::numeric_limits<double>::quiet_NaN() << false;
        QTest::newRow("90,000 fps") << QSize(320, 240) << 90000.0 << false;
    }

    void plausiblePictures() {
        QFETCH(QSize, size);
        QFETCH(double, rate);
        QFETCH(bool, plausible);
        QCOMPARE(isPlausiblePicture(size, rate), plausible);
    }

    void referenceMovies_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("referenceName");
        QTest::addColumn<bool>("offered");
        // Long: the small reference file reads 9 kbit/s or less.
        QTest::newRow("long, .MOV") << 10.0 << "Reference.MOV" << true;
        // Short: its bitrate reads more, but the toolbox sees where its media lies.
        QTest::newRow("short") << 1.0 << "short ref.mov" << true;
        // A 10-second reference named .dv is never offered a copy, whatever its bitrate.
        QTest::newRow("named .dv") << 10.0 << "reference.dv" << false;
    }

    // Builds a qtrle movie with sound and a 3000-character comment, then a reference movie to it.
    // The reference is analysed like any source.
    void referenceMovies() {
        QFETCH(double, seconds);
        QFETCH(QString, referenceName);
        QFETCH(bool, offered);
        const QString target = make(QStringLiteral("target %1.mov").arg(seconds),
                                    picture("64x48", seconds) + sound(48000, seconds) +
                                        QStringList{"-c:v", "qtrle", "-c:a", "pcm_s16le", "-metadata",
                                                    "comment=" + QString(3000, QLatin1Char('x'))});
        QVERIFY(!target.isEmpty());
        const QString reference = m_folder.filePath(referenceName);
        QVERIFY(ReferenceMovie::make(target, reference));

        const SourceAnalysis analysis = analyseSource(reference);
        // ffmpeg reads it only with its data references followed.
        QCOMPARE(analysis.outcome, AnalysisOutcome::Loaded);
        QVERIFY(analysis.referenceMovie);
        QCOMPARE(analysis.codecField, QStringLiteral("Animation"));
        QCOMPARE(analysis.dimensionsField, QStringLiteral("64 x 48 pixels"));
        QCOMPARE(analysis.framerateField, QStringLiteral("25.00 fps"));
        // When offered, the copy goes beside the reference. It is named "<base name>
        // (<KestraneCTRL49 text>).mov". When not offered, the unreadable qtrle turns the DV
        // intermediate on.
        QCOMPARE(analysis.offerSelfContainedCopy, offered);
        if (seconds > 5)
            QVERIFY(analysis.bitrateValue <= 9);
        else
            QVERIFY(analysis.bitrateValue > 9);
        if (offered) {
            QCOMPARE(analysis.copyFolder, m_folder.path());
            QCOMPARE(analysis.proposedCopyName,
                     QStringLiteral("%1 (%2).mov")
                         .arg(QFileInfo(referenceName).completeBaseName(), Strings::text("KestraneCTRL49")));
            // The question comes instead of the DV-intermediate decision.
            QVERIFY(!analysis.turnDvInterOn);
        } else {
            QVERIFY(analysis.turnDvInterOn);
        }
    }

    // The conversion runs ffmpeg: a resources folder without it, or with one that cannot be run, refuses
    // the source at once.
    void missingOrUnusableTool_data() {
        // No ffmpeg file gives ToolMissing. A script without the execute bit, or a folder named
        // ffmpeg, gives ToolFailed.
        QTest::addColumn<QString>("resources");
        QTest::addColumn<AnalysisOutcome>("outcome");
        QTest::newRow("no ffmpeg") << fakeResources(QStringLiteral("none"), QByteArray())
                                   << AnalysisOutcome::ToolMissing;
        QTest::newRow("not executable")
            << fakeResources(QStringLiteral("plain"), "exit 0\n", false) << AnalysisOutcome::ToolFailed;
        const QString folderNamedFfmpeg = fakeResources(QStringLiteral("folder"), QByteArray());
        QTest::newRow("a folder") << (QDir(folderNamedFfmpeg).mkdir(QStringLiteral("ffmpeg"))
                                          ? folderNamedFfmpeg
                                          : QString())
                                  << AnalysisOutcome::ToolFailed;
    }

    // The movie is valid, so the outcome depends only on the resources folder. toolPath is
    // "<resources>/ffmpeg", and no output was collected.
    void missingOrUnusableTool() {
        QFETCH(QString, resources);
        QFETCH(AnalysisOutcome, outcome);
        QVERIFY(!resources.isEmpty());
        const QString path =
            make(QStringLiteral("fine.mov"), picture("64x48") + QStringList{"-c:v", "mpeg4"});
        QVERIFY(!path.isEmpty());
        const ResourcesOverride override(resources);
        const SourceAnalysis analysis = analyseSource(path);
        QCOMPARE(analysis.outcome, outcome);
        QCOMPARE(analysis.toolPath, QDir(resources).filePath(QStringLiteral("ffmpeg")));
        QVERIFY(analysis.toolOutput.isEmpty());
        QVERIFY(!analysis.offerSelfContainedCopy);
    }

    // The description is made in-process: an ffmpeg of the resources folder that would say nothing,
    // crash, hang, or print a description of its own is never started, holds nothing up, and changes
    // nothing of what the analysis reads.
    void toolNotStarted_data() {
        QTest::addColumn<QByteArray>("behaviour");
        QTest::newRow("says nothing") << QByteArray("exit 1\n");
        QTest::newRow("crashes") << QByteArray("echo Input; kill -SEGV $$\n");
        QTest::newRow("hangs") << QByteArray("echo Input; exec sleep 600\n");
        QTest::newRow("prints another description")
            << QByteArray("echo 'Stream #0:0: Video: Apple Pixlet Video, yuv420p, bitrate: 5 kb/s'\n");
    }

    // Each row gets its own resources folder, named from its data tag with spaces replaced by
    // dashes. The description must be the in-process one: its Input line quotes the odd path
    // unchanged, and the codec is MPEG4, not the fake "Apple Pixlet".
    void toolNotStarted() {
        QFETCH(QByteArray, behaviour);
        // The path reaches the description as it is, whatever it holds.
        const QString path =
            make(QStringLiteral("a \"b\" $c `d` é.mov"), picture("64x48") + QStringList{"-c:v", "mpeg4"});
        QVERIFY(!path.isEmpty());
        const QString started = m_folder.filePath(QStringLiteral("ffmpeg was started"));
        const QString resources =
            fakeResources(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'),
                          "touch '" + QFile::encodeName(started) + "'\n" + behaviour);
        QVERIFY(!resources.isEmpty());
        const ResourcesOverride override(resources);
        const SourceAnalysis analysis = analyseSource(path);
        QVERIFY(!QFileInfo::exists(started));
        QCOMPARE(analysis.outcome, AnalysisOutcome::Loaded);
        QCOMPARE(analysis.toolPath, QDir(resources).filePath(QStringLiteral("ffmpeg")));
        QCOMPARE(analysis.toolArguments, (QStringList{"-enable_drefs", "1", "-i", path}));
        QVERIFY2(analysis.toolOutput.contains(
                     QStringLiteral("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '%1':").arg(path)),
                 qPrintable(analysis.toolOutput));
        QCOMPARE(analysis.codecField, QStringLiteral("MPEG4"));
        QVERIFY(analysis.codecReadable);
        QVERIFY(analysis.bitrateValue > 9);
        QVERIFY(!analysis.offerSelfContainedCopy);
        QVERIFY(!analysis.turnDvInterOn);
    }

    // 273 / 10.92 is 25.0, giving "25.00 fps". 30000 / 1001 is about 29.970, giving "29.97 fps".
    // Zero and infinity both give "0.00 fps". Under a French default locale the point stays a
    // point. The C locale is restored afterwards for the other tests.
    void pureRules() {
        QCOMPARE(framerateText(273 / 10.92), QStringLiteral("25.00 fps"));
        QCOMPARE(framerateText(30000 / 1001.0), QStringLiteral("29.97 fps"));
        QCOMPARE(framerateText(0.0), QStringLiteral("0.00 fps"));
        QCOMPARE(framerateText(std::numeric_limits<double>::infinity()), QStringLiteral("0.00 fps"));
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(framerateText(50 / 2.0), QStringLiteral("25.00 fps"));
        QLocale::setDefault(QLocale::c());

        // Only a .mov or .qt name, in any case, can be offered a copy. It is offered when the
        // bitrate is 9 kbit/s or less, or when the reference flag is set. Example: 10 kbit/s
        // without the flag is refused, with it offered.
        QVERIFY(offersSelfContainedCopy(QStringLiteral("/a/b.MOV"), 9, false));
        QVERIFY(offersSelfContainedCopy(QStringLiteral("/a/b.mov"), 0, false));
        QVERIFY(!offersSelfContainedCopy(QStringLiteral("/a/b.mov"), 10, false));
        QVERIFY(offersSelfContainedCopy(QStringLiteral("/a/b.mov"), 10, true));
        QVERIFY(!offersSelfContainedCopy(QStringLiteral("/a/b.dv"), 0, true));
        // Only QuickTime movies refer to media in other files: the question is never asked of another kind.
        QVERIFY(offersSelfContainedCopy(QStringLiteral("/a/b.qt"), 4, false));
        QVERIFY(offersSelfContainedCopy(QStringLiteral("/a/b.Qt"), 40, true));
        // Other extensions are refused even with the flag and a zero bitrate. That includes
        // "b.mov.mkv" and a folder named "a.mov".
        for (const char* other : {"/a/b.mp4", "/a/b.M4V", "/a/b.mkv", "/a/b.3gp", "/a/b.mov.mkv", "/a.mov/b"})
            QVERIFY2(!offersSelfContainedCopy(QLatin1String(other), 0, true), other);
        // completeBaseName keeps "my.film", and the extension is always a lower-case ".mov".
        QCOMPARE(selfContainedCopyName(QStringLiteral("my.film.MOV")),
                 QStringLiteral("my.film (%1).mov").arg(Strings::text("KestraneCTRL49")));
    }
};

QTEST_GUILESS_MAIN(TestSourceAnalysis)
#include "tst_sourceanalysis.moc"
