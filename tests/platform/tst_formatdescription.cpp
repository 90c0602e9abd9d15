// The description of a movie made in-process, held against what the real `ffmpeg -i` prints about the same
// file: messy movies as cameras, phones and editors leave them, damaged files and files that are no movie.
#include "DamagedMovie.h"
#include "MovieFixtures.h"
#include "ReferenceMovie.h"
#include "intake/FfmpegInfo.h"
#include "platform/FormatDescription.h"
#include "platform/MovieToolbox.h"
#include "platform/ResourcesDir.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <atomic>
#include <thread>
#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
}

namespace {

// Input arguments that read a libavfilter graph as the source, so fixtures need no files of their
// own.
QStringList lavfi(const QString& graph) {
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph};
}

// A testsrc2 picture of the given size; the rate is text so fractions such as 30000/1001 pass
// through as written.
QStringList picture(const QString& size, const QString& rate = QStringLiteral("25"), double seconds = 1) {
    return lavfi(QStringLiteral("testsrc2=size=%1:rate=%2:duration=%3").arg(size, rate).arg(seconds));
}

// A sine tone at the given sample rate, for the sound track of a fixture.
QStringList sound(int rate, double seconds = 1) {
    return lavfi(QStringLiteral("sine=sample_rate=%1:duration=%2").arg(rate).arg(seconds));
}

// What the ffmpeg of the resources folder prints about the file, without the line that ends every "-i"
// alone; addresses of the libraries' objects differ from one process to another.
QString ffmpegDescription(const QString& path, bool followDataReferences) {
    // The banner is left out so the text starts where the description of the file does, as the
    // in-process text is compared with it.
    QStringList arguments{QStringLiteral("-hide_banner")};
    // The data-reference option is passed exactly when describe() is told the file probes as
    // QuickTime, so both sides read the same media.
    if (followDataReferences)
        arguments << QStringLiteral("-enable_drefs") << QStringLiteral("1");
    arguments << QStringLiteral("-i") << path;
    QProcess ffmpeg;
    // Merged channels because ffmpeg prints the description of its input on standard error, not on
    // standard output.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(ResourcesDir::path(QStringLiteral("ffmpeg")), arguments);
    // A hung process gives a marker text that no real description equals, so the comparison fails
    // instead of the test waiting forever.
    if (!ffmpeg.waitForFinished(60000))
        return QStringLiteral("(ffmpeg did not finish)");
    QString text = QString::fromUtf8(ffmpeg.readAll());
    static const QLatin1String lastLine("At least one output file must be specified\n");
    // Chopped only when present; any other ending is kept whole and must then match the in-process
    // text.
    if (text.endsWith(lastLine))
        text.chop(lastLine.size());
    return text;
}

QString withoutAddresses(QString text) {
    // Log prefixes carry an object's address, as in "[mov @ 0x55d0a1]"; on both sides that becomes
    // "[mov @ 0x]", so texts from two processes can be compared.
    static const QRegularExpression address(QStringLiteral("@ 0x[0-9a-f]+\\]"));
    return text.replace(address, QStringLiteral("@ 0x]"));
}

// Every fact the analysis reads, in one comparable line.
QString factsOf(const QString& description) {
    // Both texts go through the analysis' own parser; comparing the parsed facts shows the
    // in-process text yields the same values the analysis would read from ffmpeg.
    const FfmpegInfo info = readFfmpegInfo(description);
    return QStringLiteral("picture %1, codec '%2', readable %3, 48 kHz %4, no parameters %5, pixels '%6', "
                          "change %7, audio %8, bitrate %9 %10")
        .arg(info.pictureStream)
        .arg(info.codecName)
        .arg(info.directlyReadable)
        .arg(info.hz48000)
        .arg(info.codecParametersNotFound)
        .arg(info.pixelFormat)
        .arg(info.needChangeYuv)
        .arg(info.hasAudio)
        .arg(info.hasBitrate)
        .arg(info.bitrateKbps);
}

// How a fixture is finished after ffmpeg wrote it.
enum class Touch { None, QuarterTurn, MetadataTrack, Reference, ZeroedMedia };

} // namespace

// Each fixture is described in-process and by the bundled ffmpeg, and the two texts must agree
// once addresses are stripped.
class TestFormatDescription final : public QObject {
    Q_OBJECT

private:
    // Holds every fixture of the run; the files go when the test object is destroyed.
    QTemporaryDir m_folder;

    // An empty path when ffmpeg fails; the row keeps it and the test function then fails on the
    // empty path.
    QString make(const QString& fileName, const QStringList& arguments) {
        const QString path = m_folder.filePath(fileName);
        return MovieFixtures::runFfmpeg(arguments + QStringList{path}) ? path : QString();
    }

    // An empty path when the file cannot be opened or not every byte was written.
    QString writeFile(const QString& fileName, const QByteArray& contents) {
        QFile file(m_folder.filePath(fileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            return {};
        return file.fileName();
    }

    // Runs after make(); an empty path passes through untouched, so a failed make stays visible as
    // an empty row.
    QString finished(const QString& path, Touch touch) {
        if (path.isEmpty())
            return {};
        switch (touch) {
        case Touch::None:
            return path;
        case Touch::QuarterTurn:
            return MovieFixtures::setDisplayRotation(path, 90) ? path : QString();
        case Touch::MetadataTrack:
            return MovieFixtures::relabelTextTrackAsMetadata(path) ? path : QString();
        // The reference is a new file beside the source and is the path the row tests; the source
        // it points to stays in place.
        case Touch::Reference: {
            const QString reference =
                m_folder.filePath(QStringLiteral("reference to ") + QFileInfo(path).fileName());
            return ReferenceMovie::make(path, reference) ? reference : QString();
        }
        // The zeroed copy is written beside the source, which is kept as made.
        case Touch::ZeroedMedia: {
            const QString zeroed = m_folder.filePath(QStringLiteral("zeroed ") + QFileInfo(path).fileName());
            return DamagedMovie::withMediaZeroed(path, zeroed, 0) ? zeroed : QString();
        }
        }
        // Reached only for a value outside the enum, since every listed case returns.
        return {};
    }

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void sameAsFfmpeg_data() {
        QTest::addColumn<QString>("path");

        // Each fixture is built while the data function runs, so a failing ffmpeg shows as an
        // empty path in its row.
        const auto row = [this](const char* name, const QString& fileName, const QStringList& arguments,
                                Touch touch = Touch::None) {
            QTest::newRow(name) << finished(make(fileName, arguments), touch);
        };
        // The ultrafast preset keeps the H.264 fixtures quick to encode.
        const QStringList h264{"-c:v", "libx264", "-preset", "ultrafast"};
        row("phone movie turned a quarter, AAC, creation date", "phone.mov",
            picture("320x240", "30") + sound(48000) + h264 +
                QStringList{"-c:a", "aac", "-metadata", "creation_time=2024-05-01T10:00:00Z"},
            Touch::QuarterTurn);
        // Three inputs mapped together: picture, sound and the subtitle file as a text track,
        // which the Touch then relabels as a metadata track.
        row("timecode and timed metadata tracks", "camera.mov",
            picture("160x120") + sound(48000) +
                QStringList{"-i", MovieFixtures::subtitleFile(m_folder.path())} +
                QStringList{"-map", "0", "-map", "1", "-map", "2", "-c:v", "mpeg4", "-c:a", "pcm_s16le",
                            "-c:s", "mov_text", "-timecode", "01:00:00:00"},
            Touch::MetadataTrack);
        row("10-bit H.264", "ten bits.mov",
            picture("160x120") + h264 + QStringList{"-pix_fmt", "yuv420p10le"});
        // A control character in the title and a line break in the comment: both texts must print
        // these the same way.
        row("29.97 fps, a title with a control character and two lines", "ntsc.mov",
            picture("160x120", "30000/1001") + QStringList{"-c:v", "mpeg4", "-metadata",
                                                           QStringLiteral("title=A%1B").arg(QChar(1)),
                                                           "-metadata", "comment=first line\nsecond line"});
        // QuickTime animation pictures with unsigned 8-bit mono sound at 22050 Hz.
        row("12.5 fps, 8-bit mono sound", "slow.mov",
            picture("160x120", "12.5") + sound(22050) +
                QStringList{"-c:v", "qtrle", "-c:a", "pcm_u8", "-ac", "1"});
        row("PAL DV", "pal.dv", picture("720x576") + sound(48000) + QStringList{"-target", "pal-dv"});
        row("DV in QuickTime", "dv.mov",
            picture("720x576") + sound(48000) +
                QStringList{"-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le"});
        // A small target; the Touch returns the reference file that points at it, and describe()
        // follows the reference only when the probe reports QuickTime.
        row("reference movie", "target.mov",
            picture("64x48") + sound(48000) + QStringList{"-c:v", "qtrle", "-c:a", "pcm_s16le"},
            Touch::Reference);
        row("H.264 in a transport stream", "broadcast.ts",
            picture("160x120", "30000/1001") + sound(48000) + h264 +
                QStringList{"-c:a", "mp2", "-f", "mpegts"});
        // A plain WAV, without an RF64 header or a broadcast extension chunk.
        row("sound without a channel layout", "sound.wav",
            sound(44100) +
                QStringList{"-ac", "2", "-c:a", "pcm_s16le", "-rf64", "never", "-write_bext", "0"});
        row("media data zeroed", "zeroed.mov", picture("160x120") + h264, Touch::ZeroedMedia);
        row("odd path", "l'été \"$HOME\" `id` & co.MOV", picture("64x48") + QStringList{"-c:v", "mpeg4"});

        // A file cut after its media header: its description carries the missing codec parameters
        // message checked in the later tests.
        QTest::newRow("codec parameters not found") << MovieFixtures::cutAfterMediaHeader(m_folder.path());
        QByteArray noise(100000, '\0');
        // A fixed seed gives the same bytes at every run, so the row's outcome does not vary.
        QRandomGenerator noiseSource(20261213);
        for (auto& byte : noise)
            byte = char(noiseSource.bounded(256));
        QTest::newRow("random bytes") << writeFile(QStringLiteral("random.mov"), noise);
        QTest::newRow("a text file") << writeFile(QStringLiteral("notes.mov"), "Not a movie at all.\n");
        QTest::newRow("empty DV") << writeFile(QStringLiteral("empty.dv"), QByteArray());
        // A missing path and a folder: both sides must report the failure in the same words.
        QTest::newRow("missing") << m_folder.filePath(QStringLiteral("gone.mov"));
        QTest::newRow("a folder") << m_folder.path();
    }

    void sameAsFfmpeg() {
        QFETCH(QString, path);
        QVERIFY(!path.isEmpty());
        // One probe decides the flag for both sides, keeping describe() and the ffmpeg arguments
        // in step.
        const bool quickTime = MovieToolbox::probesAsQuickTime(path);
        const QString ours = FormatDescription::describe(path, quickTime);
        const QString theirs = ffmpegDescription(path, quickTime);
        // Even a missing file or a folder must give a text, since ffmpeg prints an error for those
        // too.
        QVERIFY(!ours.isEmpty());
        QCOMPARE(withoutAddresses(ours), withoutAddresses(theirs));
        // Compared after the raw texts, so a failure here names the parsed fact that differs.
        QCOMPARE(factsOf(ours), factsOf(theirs));
    }

    // Each description takes its own messages only, whatever the other threads log meanwhile, and two
    // descriptions at once give what each gives alone.
    void messagesOfOtherThreadsStayOut() {
        // A second cut copy under its own name, so this test does not depend on the file the data
        // rows made.
        const QString cut = MovieFixtures::cutAfterMediaHeader(m_folder.path(), QStringLiteral("cut2.mov"));
        const QString fine =
            make(QStringLiteral("fine.mov"), picture("64x48") + QStringList{"-c:v", "mpeg4"});
        QVERIFY(!cut.isEmpty() && !fine.isEmpty());
        // Baselines taken alone: the cut's text has the codec parameters message and the fine
        // file's does not, so any leak of one into the other would show.
        const QString cutAlone = FormatDescription::describe(cut, true);
        const QString fineAlone = FormatDescription::describe(fine, true);
        QVERIFY(cutAlone.contains(QLatin1String("Could not find codec parameters for stream 0")));
        QVERIFY(!fineAlone.contains(QLatin1String("Could not find codec parameters for stream 0")));

        // The chatter thread logs through FFmpeg's shared log callback without pause until done is
        // set.
        std::atomic<bool> done = false;
        std::thread chatter([&] {
            while (!done)
                av_log(nullptr, AV_LOG_ERROR, "another thread speaks\n");
        });
        QString cutMeanwhile;
        // The cut is described twenty times on this thread while the main thread describes the
        // fine file twenty times; the last text of each is kept.
        std::thread other([&] {
            for (int i = 0; i < 20; ++i)
                cutMeanwhile = FormatDescription::describe(cut, true);
        });
        QString fineMeanwhile;
        for (int i = 0; i < 20; ++i)
            fineMeanwhile = FormatDescription::describe(fine, true);
        // The describing thread is joined before done is set, so the chatter covers the whole
        // overlap.
        other.join();
        done = true;
        chatter.join();
        // Each text read while others ran must equal its text read alone.
        QCOMPARE(withoutAddresses(cutMeanwhile), withoutAddresses(cutAlone));
        QCOMPARE(withoutAddresses(fineMeanwhile), withoutAddresses(fineAlone));
    }

    // Another library of the process takes FFmpeg's messages for itself (GStreamer's FFmpeg plugin does as
    // the preview player loads it): a later description still has its whole text.
    void anotherLibraryTookTheMessages() {
        const QString fine =
            make(QStringLiteral("taken.mov"), picture("64x48") + QStringList{"-c:v", "mpeg4"});
        QVERIFY(!fine.isEmpty());
        // The baseline has the Duration line, so the later text is not empty by accident.
        const QString before = FormatDescription::describe(fine, true);
        QVERIFY(before.contains(QLatin1String("Duration: ")));
        // Replaces FFmpeg's global log callback with one that drops everything; describe() must
        // still capture its own text after that.
        av_log_set_callback([](void*, int, const char*, va_list) {});
        QCOMPARE(withoutAddresses(FormatDescription::describe(fine, true)), withoutAddresses(before));
    }

    // The rest of the program stays as quiet as it was: the messages of a description, of the closing of
    // its file, and of the toolbox reading the same damaged movie at the same time reach no terminal.
    void nothingReachesStandardError() {
        // A third cut copy, so the toolbox thread below fails while reading it.
        const QString cut = MovieFixtures::cutAfterMediaHeader(m_folder.path(), QStringLiteral("cut3.mov"));
        QVERIFY(!cut.isEmpty());
        QVERIFY(!MovieToolbox::probesAsQuickTime(m_folder.filePath(QStringLiteral("nothing here"))));

        QTemporaryFile caught;
        QVERIFY(caught.open());
        // Pending C stdio output is flushed first so it lands on the real standard error, not in
        // the caught file.
        fflush(stderr);
        // A duplicate of the real standard error is kept; the dup2 that follows points descriptor
        // 2 at the caught file, and the duplicate is put back after both threads finish.
        const int savedError = ::dup(STDERR_FILENO);
        QVERIFY(savedError >= 0);
        ::dup2(caught.handle(), STDERR_FILENO);
        QString description;
        // The toolbox opens the cut movie and asks for its first picture, which throws as in the
        // toolbox tests; the exception is swallowed since only its output matters here.
        std::thread toolbox([&] {
            try {
                MovieToolbox::openMovie(cut)->pictureAt(0);
            } catch (const InternalInconsistencyException&) {
            }
        });
        description = FormatDescription::describe(cut, true);
        toolbox.join();
        // Flushed again before standard error is restored, so anything still buffered in C stdio
        // lands in the caught file.
        fflush(stderr);
        ::dup2(savedError, STDERR_FILENO);
        ::close(savedError);

        QVERIFY(description.contains(QLatin1String("Could not find codec parameters for stream 0")));
        // An empty file means nothing was written to descriptor 2 while it was redirected.
        QCOMPARE(QString::fromUtf8(caught.readAll()), QString());
    }
};

QTEST_GUILESS_MAIN(TestFormatDescription)
#include "tst_formatdescription.moc"
