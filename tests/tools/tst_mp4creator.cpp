// mp4creator: "mp4creator MEDIA OUT.mp4 [-aac-profile=4] [-rate=R]" adds MEDIA (raw H.264, AAC or MP3) as a
// track of OUT.mp4, creating it or keeping the tracks it holds. H.264 with B-frames must come out in display
// order: every picture decoded, in the right order, at steadily rising times, for the source's duration.

#include "AnnexB.h"
#include "CreatorOptions.h"
#include "MovieFixtures.h"
#include "PresentationOrder.h"
#include "ToolFailure.h"
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using mp4creator::PictureOrder;

// Lets the standard vectors be QTest data columns in presentationOrder_data.
Q_DECLARE_METATYPE(std::vector<PictureOrder>)
Q_DECLARE_METATYPE(std::vector<long long>)

class TestMp4Creator final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir sources_;
    // 4 s at 25 fps, so the picture stream has 100 frames.
    QString movie_; // 4 s, 25 fps, stereo 48 kHz
    QString h264_;  // its picture as raw H.264 with B-frames
    QString aac_;   // its sound as ADTS AAC
    QString mp3_;   // its sound as MP3
    // Hashes of the pictures that a decoder shows when reading h264_ directly, in order; every
    // H.264 track written from h264_ must decode to exactly these.
    QStringList sourcePictures_;

    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs mp4creator, which writes only into the files named on its command line; the result
    // carries the exit code and both output channels.
    static ToolRun::Result creator(const QStringList& arguments) {
        return ToolRun::run(QStringLiteral("mp4creator"), arguments);
    }

    // Re-encodes the source's picture with libx264 as a raw yuv420p H.264 stream; extra options go
    // before the output; an empty string means ffmpeg failed.
    static QString rawH264(const QString& source, const QString& path, const QStringList& extra = {}) {
        return MovieFixtures::runFfmpeg(QStringList{QStringLiteral("-i"), source, QStringLiteral("-an"),
                                                    QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                                    QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")} +
                                        extra +
                                        QStringList{QStringLiteral("-f"), QStringLiteral("h264"), path})
                   ? path
                   : QString();
    }

    // Every picture of the H.264 track decoded cleanly, in the source's order, one frame period apart.
    void verifyVideoTrack(const QString& mp4, const QStringList& expectedPictures, double frameSeconds) {
        // Decoding the MP4 must print no complaint and give the same picture hashes in the same
        // order.
        QCOMPARE(ToolRun::decodeComplaints(mp4), QString());
        QCOMPARE(ToolRun::pictureHashes(mp4), expectedPictures);
        const QList<double> times = ToolRun::pictureTimes(mp4);
        QCOMPARE(times.size(), expectedPictures.size());
        // Picture i must be shown at i periods within 1 ms: at 0.04 s a period, picture 25 at
        // 1.000 s.
        for (int i = 0; i < times.size(); ++i)
            QVERIFY2(qAbs(times[i] - i * frameSeconds) < 0.001,
                     qPrintable(QStringLiteral("picture %1 at %2").arg(i).arg(times[i])));
        const QJsonObject video = ToolRun::streamOf(ToolRun::probe(mp4), QStringLiteral("video"));
        QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("h264"));
        // The track lasts the count times the period: 100 x 0.04 = 4.0 s.
        QVERIFY(qAbs(ToolRun::number(video, QStringLiteral("duration")) -
                     expectedPictures.size() * frameSeconds) < 0.001);
    }

private slots:
    void initTestCase() {
        QVERIFY(sources_.isValid());
        MovieFixtures::MovieSpec request;
        request.seconds = 4;
        request.extraArguments = {QStringLiteral("-ac"), QStringLiteral("2")};
        movie_ = MovieFixtures::make(sources_.path(), request);
        QVERIFY(!movie_.isEmpty());
        h264_ = rawH264(movie_, sources_.filePath(QStringLiteral("sample.h264")));
        QVERIFY(!h264_.isEmpty());
        aac_ = sources_.filePath(QStringLiteral("sample.aac"));
        QVERIFY(MovieFixtures::runFfmpeg({QStringLiteral("-i"), movie_, QStringLiteral("-vn"),
                                          QStringLiteral("-c:a"), QStringLiteral("aac"),
                                          QStringLiteral("-b:a"), QStringLiteral("128k"),
                                          QStringLiteral("-f"), QStringLiteral("adts"), aac_}));
        mp3_ = sources_.filePath(QStringLiteral("sample.mp3"));
        QVERIFY(MovieFixtures::runFfmpeg({QStringLiteral("-i"), movie_, QStringLiteral("-vn"),
                                          QStringLiteral("-acodec"), QStringLiteral("mp3"),
                                          QStringLiteral("-b:a"), QStringLiteral("128k"), mp3_}));
        // What a decoder shows of the raw stream itself: the reference order and count of the pictures.
        sourcePictures_ = ToolRun::pictureHashes(h264_);
        // 4 s at 25 fps gives 100 pictures.
        QCOMPARE(sourcePictures_.size(), 100);
        // The stream really is reordered: x264 puts B-frames in it by default.
        QString types;
        // "-debug pict" makes ffmpeg print the type of every decoded picture into types.
        QVERIFY(MovieFixtures::runFfmpeg({QStringLiteral("-debug"), QStringLiteral("pict"),
                                          QStringLiteral("-i"), h264_, QStringLiteral("-f"),
                                          QStringLiteral("null"), QStringLiteral("-")},
                                         &types));
        QVERIFY(types.contains(QLatin1String("B")));
    }

    void presentationOrder_data() {
        QTest::addColumn<std::vector<PictureOrder>>("pictures");
        QTest::addColumn<std::vector<long long>>("presentation");
        QTest::addColumn<long long>("delay");
        // x264's pyramid of B-frames: I 0, P 8, B 4, B 2, B 6 is shown I B B B P.
        QTest::newRow("pyramid")
            << std::vector<PictureOrder>{{0, true}, {8, false}, {4, false}, {2, false}, {6, false}}
            << std::vector<long long>{0, 4, 2, 1, 3} << 2LL;
        QTest::newRow("no B-frames") << std::vector<PictureOrder>{{0, true}, {2, false}, {4, false}}
                                     << std::vector<long long>{0, 1, 2} << 0LL;
        // The count starts again at each IDR picture.
        QTest::newRow("two runs") << std::vector<PictureOrder>{{0, true}, {4, false}, {2, false},
                                                               {0, true}, {4, false}, {2, false}}
                                  << std::vector<long long>{0, 2, 1, 3, 5, 4} << 1LL;
        QTest::newRow("one B-frame")
            << std::vector<PictureOrder>{{0, true}, {4, false}, {2, false}, {8, false}, {6, false}}
            << std::vector<long long>{0, 2, 1, 4, 3} << 1LL;
        // No pictures give no indices and a delay of 0.
        QTest::newRow("empty") << std::vector<PictureOrder>{} << std::vector<long long>{} << 0LL;
    }
    void presentationOrder() {
        QFETCH(std::vector<PictureOrder>, pictures);
        QFETCH(std::vector<long long>, presentation);
        QFETCH(long long, delay);
        const mp4creator::PresentationTiming timing = mp4creator::presentationTiming(pictures);
        QCOMPARE(timing.presentationIndex, presentation);
        QCOMPARE(timing.reorderDelay, delay);
    }

    void frameRates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::newRow("PAL") << "25.00" << 25 << 1;
        // The expected values turn the near-NTSC decimals 29.97, 23.976, 23.98 and 59.94 into
        // fractions over 1001.
        QTest::newRow("NTSC") << "29.97" << 30000 << 1001;
        QTest::newRow("film NTSC") << "23.976" << 24000 << 1001;
        QTest::newRow("film NTSC, two decimals") << "23.98" << 24000 << 1001;
        QTest::newRow("fields NTSC") << "59.94" << 60000 << 1001;
        QTest::newRow("whole") << "30" << 30 << 1;
        QTest::newRow("half") << "12.5" << 25 << 2;
        // 14.985 is expected as the exact fraction 2997/200, not one over 1001.
        QTest::newRow("odd") << "14.985" << 2997 << 200;
    }
    void frameRates() {
        QFETCH(QString, text);
        QFETCH(int, num);
        QFETCH(int, den);
        const mp4creator::FrameRate rate = mp4creator::parseFrameRate(text.toStdString());
        QCOMPARE(rate.num, num);
        QCOMPARE(rate.den, den);
    }

    void commandLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("failure"); // empty: accepted
        QTest::newRow("aac") << QStringList{"a.aac", "-aac-profile=4", "o.mp4"} << "";
        QTest::newRow("h264") << QStringList{"a.h264", "-rate=25.00", "o.mp4"} << "";
        // Options may come before, between or after the files; the last file is the output, so
        // every accepted row must give "o.mp4".
        QTest::newRow("options first") << QStringList{"-rate=25", "a.h264", "o.mp4"} << "";
        QTest::newRow("one file") << QStringList{"a.h264"} << "expected a media file and an MP4 file";
        // Two media files with one output are accepted.
        QTest::newRow("two media files") << QStringList{"a.aac", "-rate=25", "b.h264", "o.mp4"} << "";
        QTest::newRow("unknown option") << QStringList{"a", "b", "-fast"} << "unknown option";
        QTest::newRow("bad profile") << QStringList{"a", "b", "-aac-profile=5"}
                                     << "-aac-profile takes 2 or 4";
        QTest::newRow("bad rate") << QStringList{"a", "b", "-rate=fast"} << "-rate takes";
        // Zero and negative rates are refused with the same message as text.
        QTest::newRow("zero rate") << QStringList{"a", "b", "-rate=0"} << "-rate takes";
        QTest::newRow("negative rate") << QStringList{"a", "b", "-rate=-25"} << "-rate takes";
    }
    void commandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, failure);
        std::vector<std::string> plain;
        for (const QString& argument : arguments)
            plain.push_back(argument.toStdString());
        try {
            const mp4creator::CreatorOptions options = mp4creator::parseCreatorOptions(plain);
            QVERIFY2(failure.isEmpty(), "accepted");
            QCOMPARE(QString::fromStdString(options.output), QStringLiteral("o.mp4"));
        } catch (const toolkit::UsageFailure& error) {
            QVERIFY2(!failure.isEmpty() && QString::fromUtf8(error.what()).contains(failure), error.what());
        }
    }

    void parameterSetsOfAnAccessUnit() {
        // An access unit delimiter, SPS, PPS (behind a 3-byte start code) and an IDR slice.
        const QByteArray unit =
            QByteArray::fromHex("00000001091000000001674d401eab0000000168ee3c80000001658880");
        const auto* data = reinterpret_cast<const uint8_t*>(unit.constData());
        // nalUnits splits the data at its start codes, the 4-byte and the 3-byte form alike.
        const auto units = mp4creator::nalUnits(data, static_cast<std::size_t>(unit.size()));
        QCOMPARE(units.size(), std::size_t(4));
        // Type 7 is the sequence parameter set in H.264.
        QCOMPARE(units[1].type, 7);
        QCOMPARE(units[1].size, std::size_t(5)); // the zero before the next start code is not part of it
        // The IDR slice found at the end shows that the search reaches the last unit.
        QVERIFY(
            mp4creator::holdsNalType(data, static_cast<std::size_t>(unit.size()), mp4creator::kNalIdrSlice));
        // parameterSets keeps only the sequence and picture parameter sets, leaving out the
        // delimiter and the slice.
        const std::vector<uint8_t> sets =
            mp4creator::parameterSets(data, static_cast<std::size_t>(unit.size()));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(sets.data()), qsizetype(sets.size())),
                 QByteArray::fromHex("00000001674d401eab0000000168ee3c80"));
    }

    // The application's order: the sound creates the file, the picture is added to it; by two runs, or by
    // one run given both, which makes the same tracks in the same order.
    void soundThenPicture_data() {
        QTest::addColumn<QString>("audioKind");
        QTest::addColumn<bool>("oneRun");
        QTest::newRow("AAC") << "aac" << false;
        QTest::newRow("MP3") << "mp3" << false;
        QTest::newRow("AAC and picture in one run") << "aac" << true;
        QTest::newRow("MP3 and picture in one run") << "mp3" << true;
    }
    void soundThenPicture() {
        QFETCH(QString, audioKind);
        QFETCH(bool, oneRun);
        QTemporaryDir folder;
        // The name holds spaces, a dollar sign and double quotes; the test passes only if
        // mp4creator writes to it unchanged.
        const QString mp4 = folder.filePath(QStringLiteral("my film $1 \"final\".mp4"));
        const bool aac = audioKind == QLatin1String("aac");
        const QStringList sound =
            aac ? QStringList{aac_, QStringLiteral("-aac-profile=4")} : QStringList{mp3_};
        const QStringList picture{h264_, QStringLiteral("-rate=25.00")};
        if (oneRun) {
            // One run gets the sound, then the picture, then the output, in the same order the
            // two-run branch uses.
            const ToolRun::Result both = creator(sound + picture + QStringList{mp4});
            QVERIFY2(both.exitCode == 0, qPrintable(both.standardError));
            // A successful run prints nothing on standard output.
            QVERIFY(both.standardOutput.isEmpty());
        } else {
            const ToolRun::Result first = creator(sound + QStringList{mp4});
            QVERIFY2(first.exitCode == 0, qPrintable(first.standardError));
            // After the first run the new file holds just the sound track.
            QCOMPARE(ToolRun::probe(mp4).value(QStringLiteral("streams")).toArray().size(), 1);
            const ToolRun::Result second = creator(picture + QStringList{mp4});
            QVERIFY2(second.exitCode == 0, qPrintable(second.standardError));
            QVERIFY(first.standardOutput.isEmpty() && second.standardOutput.isEmpty());
        }
        // The MP4 is the only file left in the folder, hidden files included, so no temporary file
        // remains.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

        const QJsonObject probe = ToolRun::probe(mp4);
        const QJsonArray streams = probe.value(QStringLiteral("streams")).toArray();
        QCOMPARE(streams.size(), 2);
        // The sound came first, so it must be the first track.
        QCOMPARE(streams.at(0).toObject().value(QStringLiteral("codec_type")).toString(),
                 QStringLiteral("audio"));
        const QJsonObject audio = ToolRun::streamOf(probe, QStringLiteral("audio"));
        QCOMPARE(audio.value(QStringLiteral("codec_name")).toString(), audioKind);
        QCOMPARE(audio.value(QStringLiteral("channels")).toInt(), 2);
        // The bit rate must be within 10 % of the requested 128 kb/s.
        QVERIFY(qAbs(ToolRun::number(audio, QStringLiteral("bit_rate")) - 128000) < 12800);
        const double audioSeconds = ToolRun::number(audio, QStringLiteral("duration"));
        // The sound must last the source's 4 s within 0.2 s.
        QVERIFY2(qAbs(audioSeconds - 4.0) < 0.2, qPrintable(QString::number(audioSeconds)));
        verifyVideoTrack(mp4, sourcePictures_, 0.04);
        // "-rate=25.00" must give the track a rate of exactly 25/1.
        QCOMPARE(ToolRun::streamOf(probe, QStringLiteral("video"))
                     .value(QStringLiteral("r_frame_rate"))
                     .toString(),
                 QStringLiteral("25/1"));
    }

    // The other way round, the H.264 track already in the file is copied with its order intact.
    void pictureThenSound() {
        QTemporaryDir folder;
        const QString mp4 = folder.filePath(QStringLiteral("out.mp4"));
        // The picture creates the file this time and the sound is added after it.
        QCOMPARE(creator({h264_, QStringLiteral("-rate=25"), mp4}).exitCode, 0);
        QCOMPARE(creator({aac_, QStringLiteral("-aac-profile=4"), mp4}).exitCode, 0);
        QCOMPARE(ToolRun::probe(mp4).value(QStringLiteral("streams")).toArray().size(), 2);
        // The H.264 track already in the file must keep every picture, its order and its timing
        // after the sound is added.
        verifyVideoTrack(mp4, sourcePictures_, 0.04);
    }

    void ntscPictureAlone() {
        QTemporaryDir folder;
        MovieFixtures::MovieSpec request;
        request.rate = QStringLiteral("30000/1001");
        // No sound, so the MP4 made below must hold the picture track alone.
        request.audioRate = 0;
        const QString movie = MovieFixtures::make(folder.path(), request);
        // Two runs of pictures (a key frame each second) to cross the restart of the order count.
        const QString h264 = rawH264(movie, folder.filePath(QStringLiteral("ntsc.h264")),
                                     {QStringLiteral("-g"), QStringLiteral("30")});
        QVERIFY(!h264.isEmpty());
        const QString mp4 = folder.filePath(QStringLiteral("out.mp4"));
        const ToolRun::Result result = creator({h264, QStringLiteral("-rate=29.97"), mp4});
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError));
        const QJsonObject probe = ToolRun::probe(mp4);
        QCOMPARE(probe.value(QStringLiteral("streams")).toArray().size(), 1);
        QCOMPARE(ToolRun::streamOf(probe, QStringLiteral("video"))
                     .value(QStringLiteral("r_frame_rate"))
                     .toString(),
                 QStringLiteral("30000/1001"));
        // Here the reference is the decoding of this run's own raw stream, at 1001/30000 s a
        // picture.
        verifyVideoTrack(mp4, ToolRun::pictureHashes(h264), 1001.0 / 30000.0);
    }

    void badInput_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("missing media") << "missing"
                                       << "No such file or directory" << 1;
        QTest::newRow("garbage media") << "garbage"
                                       << "cannot read" << 1;
        QTest::newRow("media of another kind")
            << "movie"
            << "is not a raw H.264 stream, an AAC (ADTS) file or an MP3 file" << 1;
        QTest::newRow("media is a folder") << "folder"
                                           << "it is a folder" << 1;
        QTest::newRow("unreadable media") << "unreadable"
                                          << "Permission denied" << 1;
        QTest::newRow("output not an MP4 file") << "bad output"
                                                << "cannot add a track to" << 1;
        // The output's parent folder does not exist.
        QTest::newRow("output folder missing") << "no folder"
                                               << "cannot write" << 1;
        QTest::newRow("output is a folder") << "output folder"
                                            << "it is a folder" << 1;
        // With only the media file given, there is no output, which is a usage error with exit
        // code 2.
        QTest::newRow("no output") << "usage"
                                   << "usage: mp4creator" << 2;
    }
    void badInput() {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QFETCH(int, exitCode);
        QTemporaryDir folder;
        QString media = h264_;
        QString mp4 = folder.filePath(QStringLiteral("out.mp4"));
        QByteArray before;
        if (situation == QLatin1String("missing")) {
            media = folder.filePath(QStringLiteral("none.h264"));
        } else if (situation == QLatin1String("garbage")) {
            media = folder.filePath(QStringLiteral("garbage.h264"));
            QFile file(media);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 8192 bytes of one repeated value, which no media reader can parse.
            file.write(QByteArray(8192, '\x5a'));
        } else if (situation == QLatin1String("movie")) {
            media = movie_;
        } else if (situation == QLatin1String("folder")) {
            media = folder.path();
        } else if (situation == QLatin1String("unreadable")) {
            // Permission bits do not stop the super-user, so this row is skipped.
            if (geteuid() == 0)
                QSKIP("the super-user reads every file");
            media = folder.filePath(QStringLiteral("locked.h264"));
            QVERIFY(QFile::copy(h264_, media));
            // Leaves only the owner's write permission, so opening the file for reading fails with
            // "Permission denied".
            QFile::setPermissions(media, QFileDevice::WriteOwner);
        } else if (situation == QLatin1String("bad output")) {
            QFile file(mp4);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // An existing output that is not an MP4 file, whose bytes must survive the failed run
            // unchanged.
            file.write("not a movie at all, and it must stay as it is");
        } else if (situation == QLatin1String("no folder")) {
            mp4 = folder.filePath(QStringLiteral("gone/out.mp4"));
        } else if (situation == QLatin1String("output folder")) {
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("out.mp4")));
        }
        // What the output held before the run; a missing file reads as empty.
        before = contents(mp4);
        const ToolRun::Result result =
            situation == QLatin1String("usage") ? creator({media}) : creator({media, mp4});
        QCOMPARE(result.exitCode, exitCode);
        // Every message begins with the tool's name and a colon.
        QVERIFY2(result.standardError.startsWith(QStringLiteral("mp4creator: ")),
                 qPrintable(result.standardError));
        QVERIFY2(result.standardError.contains(message), qPrintable(result.standardError));
        // A failed run must leave the output's contents as they were.
        QCOMPARE(contents(mp4), before);
        // Except where the output existed before the run, a failure must not create it.
        if (situation != QLatin1String("output folder") && situation != QLatin1String("bad output"))
            QVERIFY(!QFile::exists(mp4));
    }

    // A failing addition leaves the file with the tracks it had, byte for byte, and no temporary file.
    void failedAdditionKeepsTheFile() {
        QTemporaryDir folder;
        const QString mp4 = folder.filePath(QStringLiteral("out.mp4"));
        // The AAC creates the file the failing additions below must leave alone.
        QCOMPARE(creator({aac_, QStringLiteral("-aac-profile=4"), mp4}).exitCode, 0);
        const QByteArray before = contents(mp4);
        const QString truncated = folder.filePath(QStringLiteral("empty.h264"));
        QFile file(truncated);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("0000000109f0")); // an access unit delimiter and nothing else
        file.close();
        // A stream with no picture cannot be added: exit code 1 and a message.
        const ToolRun::Result result = creator({truncated, QStringLiteral("-rate=25"), mp4});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(!result.standardError.isEmpty(), "no message");
        QCOMPARE(contents(mp4), before);
        // Two files remain, the MP4 and the truncated stream, so the failed run left no temporary
        // file.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        // Several media in one run: one that cannot be added adds none of them.
        const ToolRun::Result together = creator({h264_, truncated, QStringLiteral("-rate=25"), mp4});
        QCOMPARE(together.exitCode, 1);
        QCOMPARE(contents(mp4), before);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestMp4Creator)
#include "tst_mp4creator.moc"
