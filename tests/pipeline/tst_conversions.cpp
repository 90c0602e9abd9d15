// Whole jobs on generated movies: every step runs the real tools, and ffprobe checks what they wrote.
#include "MovieFixtures.h"
#include "Probe.h"
#include "RecordingView.h"
#include "TestSettings.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Upper bound in milliseconds for one job to end; every QTRY wait on a job uses it, including the
// two-pass jobs on twenty-second and noisy sources.
constexpr int kJobTimeoutMs = 60000;

// The bitrate of a movie's picture alone, from the sizes of its video packets.
double videoKbits(const QString& path, double seconds) {
    // Only the packet sizes of the first video stream are summed, so container overhead and any
    // sound packets are left out. For example, 500000 bytes over 4 seconds gives 500000 × 8 / 1000
    // / 4 = 1000 kbit/s.
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                              "packet=size", "-of", "csv=p=0", path});
    // Whatever ffprobe printed within 30 seconds is read; a line that does not parse, such as the
    // empty one after the last newline, adds 0 through toLongLong.
    ffprobe.waitForFinished(30000);
    qint64 bytes = 0;
    for (const QByteArray& line : ffprobe.readAllStandardOutput().split('\n'))
        bytes += line.trimmed().toLongLong();
    // The caller passes the movie's nominal length rather than a probed duration.
    return static_cast<double>(bytes) * 8.0 / 1000.0 / seconds;
}

double maximum(const QList<double>& values) {
    // Starting at -1 makes an empty list return -1, which fails every progress check in the tests.
    double highest = -1;
    for (double value : values)
        highest = qMax(highest, value);
    return highest;
}

} // namespace

// Qt Test object whose initTestCase builds the source movies once. Each test then starts a job
// through startJob, waits on the returned record until it ends, and checks both the record and
// what ffprobe reads from the output file.
class TestConversions final : public QObject {
    Q_OBJECT

private:
    // Holds the generated sources at its top level and every job's result under out/.
    QTemporaryDir m_folder;
    QString m_source;  // 640x480, 3 seconds, no sound
    QString m_framed;  // 640x480 grey picture inside a red frame 64 pixels wide
    QString m_sounded; // 320x240, 3 seconds, 48 kHz sound

    // Every job writes under out/, the folder that cleanup() inspects after each test.
    QString output(const QString& name) const { return m_folder.filePath(QStringLiteral("out/") + name); }

private slots:
    // Every job, however it ended, releases itself and its view.
    void cleanupTestCase() { QTRY_COMPARE_WITH_TIMEOUT(liveRecordingViews(), 0, 10000); }

    // Settings are isolated and the English strings installed before any job starts, because later
    // checks compare the step and status texts with Strings::text.
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        EncodingProcess::setTiming({10000, 100, 3000});
        QVERIFY(m_folder.isValid());
        // The out folder must exist before any path from output() is used.
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("out")));
        MovieFixtures::MovieSpec request;
        request.width = 640;
        request.height = 480;
        request.seconds = 3.0;
        request.audioRate = 0;
        // The same request is reused below for m_sounded with only the file name, size and sound
        // rate changed, so that movie also lasts 3 seconds.
        m_source = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_source.isEmpty());

        m_framed = m_folder.filePath(QStringLiteral("framed.mov"));
        // drawbox with t=64 paints a red border 64 pixels thick inside the 640x480 picture,
        // leaving a grey middle of 640 − 128 by 480 − 128, which is 512x352, the size the crop
        // test asks for.
        QVERIFY(MovieFixtures::runFfmpeg({"-f", "lavfi", "-i",
                                          "color=c=gray:s=640x480:r=25:d=3,drawbox=t=64:c=red", "-c:v",
                                          "mpeg4", "-q:v", "2", m_framed}));

        request.fileName = QStringLiteral("sounded.mov");
        request.width = 320;
        request.height = 240;
        request.audioRate = 48000;
        m_sounded = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_sounded.isEmpty());
    }

    // Runs after every test function and every data row: whichever way a job ended, no project
    // folder may be left in out.
    void cleanup() { QCOMPARE(projectFolders(m_folder.filePath("out")), QStringList()); }

    void videoJobs_data() {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("passes");
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QString>("expectedCodec");
        QTest::addColumn<QString>("expectedTag"); // empty: not checked

        // Each row gives the codec setting, the container, the pass count, extra options starting
        // with a space, the codec name ffprobe should report, and a fourcc tag. The XviD rows
        // expect ffprobe to report mpeg4.
        QTest::newRow("MPEG-4 in AVI") << "mpeg4"
                                       << "avi" << 1 << ""
                                       << "mpeg4"
                                       << "DX50";
        QTest::newRow("MPEG-4 in AVI, two passes") << "mpeg4"
                                                   << "avi" << 2 << " -threads 2"
                                                   << "mpeg4"
                                                   << "DX50";
        QTest::newRow("XviD in AVI") << "xvid"
                                     << "avi" << 1 << ""
                                     << "mpeg4"
                                     << "XVID";
        QTest::newRow("XviD in AVI, two passes") << "xvid"
                                                 << "avi" << 2 << ""
                                                 << "mpeg4"
                                                 << "XVID";
        QTest::newRow("H.264 in AVI") << "h264"
                                      << "avi" << 1 << ""
                                      << "h264"
                                      << "";
        QTest::newRow("H.264 in AVI, two passes") << "h264"
                                                  << "avi" << 2 << ""
                                                  << "h264"
                                                  << "";
        QTest::newRow("MPEG-4 in MP4") << "mpeg4"
                                       << "mp4" << 1 << ""
                                       << "mpeg4"
                                       << "";
        QTest::newRow("XviD in MP4, two passes") << "xvid"
                                                 << "mp4" << 2 << ""
                                                 << "mpeg4"
                                                 << "";
        // The options string starts with a space like the other rows' strings. It is run with the
        // three encoders, with both one and two passes.
        const QString every =
            QStringLiteral(" -hq -qpel -trell -nr -deinterlace -4mv -pix_fmt yuv420p -threads 2");
        QTest::newRow("MPEG-4, every option") << "mpeg4"
                                              << "avi" << 2 << every << "mpeg4"
                                              << "DX50";
        QTest::newRow("XviD, every option") << "xvid"
                                            << "avi" << 1 << every << "mpeg4"
                                            << "XVID";
        QTest::newRow("H.264, every option") << "h264"
                                             << "avi" << 2 << every << "h264"
                                             << "";
    }

    void videoJobs() {
        QFETCH(QString, codec);
        QFETCH(QString, extension);
        QFETCH(int, passes);
        QFETCH(QString, filters);
        QFETCH(QString, expectedTag);
        // The file name comes from the row tag with spaces replaced, for example
        // out/MPEG-4_in_AVI.avi, so rows never overwrite each other's output.
        const QString destination = output(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') +
                                           QLatin1Char('.') + extension);
        // The string argument matches the length in seconds of the source movie, as it does in
        // every test here.
        JobSettings settings = plainJob(m_source, destination, QStringLiteral("3"));
        settings.insert("videoCodec", codec);
        settings.insert("extension", extension);
        settings.insert("nbPass", QString::number(passes));
        settings.insert("filters", filters);
        const auto record = startJob(settings);
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        // On failure, the job's own message is printed.
        QVERIFY2(record->outcome == JobOutcome::Completed, qPrintable(record->message));

        QVERIFY(record->shown && record->orderedOut);
        // There is one step line more than the number of passes: "Step 0 of N" up to "Step N of
        // N".
        const QStringList expectedLines = passes == 1
                                              ? QStringList{"Step 0 of 1", "Step 1 of 1"}
                                              : QStringList{"Step 0 of 2", "Step 1 of 2", "Step 2 of 2"};
        QCOMPARE(record->stepLines, expectedLines);
        QCOMPARE(record->title, QStringLiteral("Converting movie.mov"));
        // Passes only if some progress value reached at least 66; with no progress reported at
        // all, maximum returns -1.
        QVERIFY(maximum(record->progress) >= 66.0); // the bar followed ffmpeg's time

        const ProbedMovie movie = probeMovie(destination);
        QTEST(movie.videoCodec(), "expectedCodec");
        if (!expectedTag.isEmpty())
            QCOMPARE(movie.videoTag(), expectedTag);
        QVERIFY(movie.formatName.contains(extension == "avi" ? "avi" : "mp4"));
        // The expected 320x240 differs from the 640x480 source, so the scaling comes from the job
        // settings, not from the source.
        QCOMPARE(QSize(movie.width(), movie.height()), QSize(320, 240));
        QVERIFY2(qAbs(movie.duration - 3.0) <= 0.1, qPrintable(QString::number(movie.duration)));
        // The source has no sound and no audio codec is set.
        QCOMPARE(movie.audioStreams, 0);
    }

    void crop() {
        // The red frame is exactly what the crop removes: the picture left is grey.
        const QString destination = output(QStringLiteral("cropped.avi"));
        JobSettings settings = plainJob(m_framed, destination, QStringLiteral("3"));
        // 512x352 is the grey middle left after cutting 64 pixels from each side of the 640x480
        // framed movie.
        settings.insert("dimensions", "512x352");
        for (const char* key : {"cropTop", "cropBottom", "cropLeft", "cropRight"})
            settings.insert(QLatin1String(key), "64");
        const auto record = startJob(settings);
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QVERIFY2(record->outcome == JobOutcome::Completed, qPrintable(record->message));
        const ProbedMovie movie = probeMovie(destination);
        QCOMPARE(QSize(movie.width(), movie.height()), QSize(512, 352));
        // A low maximum saturation means none of the red border survived the crop.
        QVERIFY(maximumSaturation(destination) <= 4);

        // Without the crop the frame is there.
        settings.remove("cropTop");
        const QString uncropped = output(QStringLiteral("uncropped.avi"));
        settings.insert("destination", uncropped);
        const auto second = startJob(settings);
        QTRY_VERIFY_WITH_TIMEOUT(second->ended(), kJobTimeoutMs);
        QVERIFY(maximumSaturation(uncropped) > 50);
    }

    void gray_data() {
        QTest::addColumn<QString>("codec");
        // Each encoder's grey is checked by the option tests; here the whole job, for the two ways of it.
        QTest::newRow("mpeg4, a flag") << "mpeg4";
        QTest::newRow("h264, a filter") << "h264";
    }

    void gray() {
        QFETCH(QString, codec);
        // Gives gray-mpeg4.avi and gray-h264.avi, one per row.
        const QString destination = output(QStringLiteral("gray-%1.avi").arg(codec));
        JobSettings settings = plainJob(m_source, destination, QStringLiteral("3"));
        settings.insert("videoCodec", codec);
        settings.insert("filters", " -gray");
        const auto record = startJob(settings);
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QVERIFY2(record->outcome == JobOutcome::Completed, qPrintable(record->message));
        // Stricter than the crop test's limit of 4, since the whole picture was made grey.
        QVERIFY(maximumSaturation(destination) <= 2);
    }

    void twoPassBitrate_data() {
        QTest::addColumn<QString>("codec");
        QTest::newRow("mpeg4") << "mpeg4";
        QTest::newRow("xvid") << "xvid";
        QTest::newRow("h264") << "h264";
    }

    void twoPassBitrate() {
        QFETCH(QString, codec);
        // The twenty-second source is built by the first row and reused by later rows. If building
        // it fails, it stays empty and the next row tries again.
        static QString source;
        if (source.isEmpty()) {
            MovieFixtures::MovieSpec request;
            request.fileName = QStringLiteral("twenty.mov");
            request.seconds = 20.0;
            request.audioRate = 0;
            request.extraArguments = QStringList{"-q:v", "2"};
            source = MovieFixtures::make(m_folder.path(), request);
        }
        QVERIFY(!source.isEmpty());
        const QString destination = output(QStringLiteral("rate-%1.avi").arg(codec));
        JobSettings settings = plainJob(source, destination, QStringLiteral("20"));
        settings.insert("videoCodec", codec);
        settings.insert("nbPass", "2");
        settings.insert("debitVideo", "300");
        const auto record = startJob(settings);
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QVERIFY2(record->outcome == JobOutcome::Completed, qPrintable(record->message));
        const ProbedMovie movie = probeMovie(destination);
        // Uses the whole file, overhead included. For example, 750000 bytes over 20 seconds gives
        // 300 kbit/s; the tolerance of 45 is 15% of the target.
        const double kbits = movie.size * 8.0 / movie.duration / 1000.0;
        QVERIFY2(qAbs(kbits - 300.0) <= 45.0, qPrintable(QStringLiteral("%1 kbit/s").arg(kbits)));
    }

    // A noisy picture is the hard case for xvid's second pass: its first pass, at quantiser 2, lies some
    // twenty times above such targets.
    void xvidTwoPassOnNoise_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("codec"); // of the source
        QTest::addColumn<bool>("sound");
        QTest::addColumn<int>("kbits");
        QTest::newRow("640x480") << QSize(640, 480) << "mpeg4" << false << 1000;
        QTest::newRow("640x480 with sound, muxed") << QSize(640, 480) << "mpeg4" << true << 1000;
        QTest::newRow("320x240") << QSize(320, 240) << "mpeg4" << false << 600;
        QTest::newRow("Motion JPEG through framepump") << QSize(640, 480) << "mjpeg" << false << 1000;
    }

    void xvidTwoPassOnNoise() {
        QFETCH(QSize, size);
        QFETCH(QString, codec);
        QFETCH(bool, sound);
        QFETCH(int, kbits);
        MovieFixtures::MovieSpec request;
        // The tag becomes the file name, for example "640x480_with_sound,_muxed.mov".
        request.fileName = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".mov";
        request.width = size.width();
        request.height = size.height();
        request.seconds = 4.0;
        request.videoCodec = codec;
        // Only the Motion JPEG row asks for yuvj420p; the other rows leave the pixel format empty.
        request.pixelFormat = codec == QLatin1String("mjpeg") ? "yuvj420p" : "";
        request.audioRate = sound ? 48000 : 0;
        // With allf=t the noise changes from frame to frame, so every frame carries fresh detail
        // at quantiser 2.
        request.extraArguments = {"-vf", "noise=alls=8:allf=t", "-q:v", "2"};
        const QString source = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!source.isEmpty());

        const QString destination = output(QStringLiteral("noisy-%1.avi").arg(QTest::currentDataTag()));
        JobSettings settings = plainJob(source, destination, QStringLiteral("4"));
        settings.insert("videoCodec", "xvid");
        settings.insert("nbPass", "2");
        settings.insert("debitVideo", QString::number(kbits));
        // The target size equals the source size, so the bitrate is measured on an unscaled
        // picture.
        settings.insert("dimensions", QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
        settings.insert("filters", " -threads 2");
        // The Motion JPEG row also turns framepump on and gives it the source size as "-w 640 -h
        // 480".
        if (codec == QLatin1String("mjpeg")) {
            settings.insert("framepump", "1");
            settings.insert("srcdim", QStringLiteral("-w %1 -h %2").arg(size.width()).arg(size.height()));
        }
        if (sound) {
            settings.insert("codecAudio", "mp3");
            settings.insert("canaux", "2");
            settings.insert("debitAudio", "128");
        }
        const auto record = startJob(settings);
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QVERIFY2(record->outcome == JobOutcome::Completed, qPrintable(record->message));
        // The fourcc must be XVID whichever codec the source used.
        QCOMPARE(probeMovie(destination).videoTag(), QStringLiteral("XVID"));
        // Counts only video packets, so the 128 kbit/s of MP3 in the muxed row does not count. The
        // 10% tolerance accepts 900 to 1100 for a target of 1000.
        const double got = videoKbits(destination, 4.0);
        QVERIFY2(qAbs(got - kbits) <= kbits * 0.10, qPrintable(QStringLiteral("%1 kbit/s").arg(got)));
    }

    // With the tools of the Resources folder, the dispatcher also runs the audio and muxing steps.
    void audioAndMuxing_data() {
        // The last column lists the status keys the job must show, in order.
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("audio"); // empty: none
        QTest::addColumn<bool>("dv");
        QTest::addColumn<QStringList>("statuses");
        QTest::newRow("MP3 in AVI") << "mpeg4"
                                    << "avi"
                                    << "mp3" << false
                                    << QStringList{"EncodingProcess3", "EncodingProcess2", "EncodingProcess4",
                                                   "EncodingProcess6"};
        // The second pass joins the sound; the muxing moves the movie into place.
        QTest::newRow("MP3 in AVI, two passes")
            << "mpeg4"
            << "avi"
            << "mp3" << false
            << QStringList{"EncodingProcess3", "EncodingProcess2", "EncodingProcess4", "EncodingProcess5",
                           "EncodingProcess6"};
        QTest::newRow("H.264 in MP4, no sound")
            << "h264"
            << "mp4"
            << "" << false << QStringList{"EncodingProcess4", "EncodingProcess6"};
        QTest::newRow("intermediate movie, AAC, H.264 in MP4")
            << "h264"
            << "mp4"
            << "aac" << true
            << QStringList{"EncodingProcess7", "EncodingProcess3", "EncodingProcess2", "EncodingProcess4",
                           "EncodingProcess6"};
    }

    void audioAndMuxing() {
        QFETCH(QString, codec);
        QFETCH(QString, extension);
        QFETCH(QString, audio);
        QFETCH(bool, dv);
        QFETCH(QStringList, statuses);
        // The row is skipped when either helper is not executable in the Resources folder.
        for (const char* tool : {"Reframer", "mp4creator"}) {
            if (!QFileInfo(ResourcesDir::path(QLatin1String(tool))).isExecutable())
                QSKIP("the helper tools are not built");
        }
        const QString destination = output(
            QStringLiteral("muxed-%1.%2")
                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')),
                     extension));
        JobSettings settings = plainJob(m_sounded, destination, QStringLiteral("3"));
        settings.insert("videoCodec", codec);
        settings.insert("extension", extension);
        settings.insert("DV", dv ? "1" : "0");
        // The pass count follows from the expected statuses: two passes only where
        // EncodingProcess5 is listed.
        if (statuses.contains(QStringLiteral("EncodingProcess5")))
            settings.insert("nbPass", "2");
        if (!audio.isEmpty()) {
            settings.insert("codecAudio", audio);
            settings.insert("canaux", "2");
            settings.insert("debitAudio", "128");
        }
        const auto record = startJob(settings);
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        QVERIFY2(record->outcome == JobOutcome::Completed, qPrintable(record->message));
        QStringList expected;
        // Keys are translated through the installed English strings, so the comparison is text
        // against text.
        for (const QString& key : statuses)
            expected << Strings::text(key.toLatin1().constData());
        QCOMPARE(record->statuses, expected);
        // busy is expected to be set for exactly the MP4 outputs.
        QCOMPARE(record->busy, extension == QLatin1String("mp4"));
        const ProbedMovie movie = probeMovie(destination);
        QCOMPARE(movie.videoCodec(),
                 codec == QLatin1String("h264") ? QStringLiteral("h264") : QStringLiteral("mpeg4"));
        QCOMPARE(movie.audioStreams, audio.isEmpty() ? 0 : 1);
        // Looser than the 0.1 seconds allowed in videoJobs, since these jobs add sound and muxing.
        QVERIFY2(qAbs(movie.duration - 3.0) <= 0.15, qPrintable(QString::number(movie.duration)));
    }

    void releasedAfterFinish() {
        const auto record =
            startJob(plainJob(m_source, output(QStringLiteral("released.avi")), QStringLiteral("3")));
        QTRY_VERIFY_WITH_TIMEOUT(record->ended(), kJobTimeoutMs);
        // When the job has just ended, its view still exists; it must go within 2 seconds, and the
        // end must have been reported exactly once.
        QVERIFY(!record->viewDestroyed);
        QTRY_VERIFY_WITH_TIMEOUT(record->viewDestroyed, 2000); // the job and its view go after the delay
        QCOMPARE(record->endings, 1);
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
