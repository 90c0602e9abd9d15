// Reframer: "-i IN -o OUT -s SETTINGS -f mov|wav" re-saves a movie as a DV or intermediate movie or writes
// its sound as WAV; "-i IN -o OUT -f same" copies a reference movie's media into one self-contained file. It
// prints "Exportation en cours : N" as it works.

#include "CodecFixtures.h"
#include "ExportPlan.h"
#include "ExportSettings.h"
#include "MovieFixtures.h"
#include "PictureQuality.h"
#include "ReferenceMovie.h"
#include "ToolFailure.h"
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

// Qt Test suite that runs the Reframer program as a separate process and judges it from outside:
// its exit code, its standard error text, its progress lines and the probed streams of what it
// writes. It also calls the settings parser and the DV helpers directly. The four shared fixture
// movies are made once in initTestCase and read by every slot that needs them; each slot writes
// into its own QTemporaryDir.
class TestReframer final : public QObject {
    Q_OBJECT

private:
    // Holds the shared fixture movies for the whole run, so the four paths below stay valid in
    // every slot; QTemporaryDir removes the folder when the test object is destroyed.
    QTemporaryDir sources_;
    // initTestCase fails the whole run if any of these four paths comes back empty.
    QString pal_;    // 25 fps, 48 kHz stereo
    QString ntsc_;   // 29.97 fps, 44.1 kHz stereo
    QString wide_;   // 16:9, 25 fps
    QString silent_; // no sound

    // Resolves a settings file name through ToolRun::toolPath, the same lookup stoppedWhileWorking
    // uses to find the Reframer program itself.
    static QString settings(const QString& name) { return ToolRun::toolPath(name); }

    // Runs Reframer to completion; the slots read exitCode, standardOutput and standardError from
    // the returned Result.
    static ToolRun::Result reframer(const QStringList& arguments) {
        return ToolRun::run(QStringLiteral("Reframer"), arguments);
    }

    // Gives an empty array when the file cannot be opened, so a vanished output compares unequal
    // instead of stopping the slot.
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Reads a probed stream's "duration" field as a number; all duration checks below go through
    // this.
    static double durationOf(const QJsonObject& stream) {
        return ToolRun::number(stream, QStringLiteral("duration"));
    }

    // The progress as the application reads it: the four characters after the marker, as a number.
    static void verifyProgress(const QByteArray& output) {
        // Every line of standard output must begin with this marker, including its trailing space.
        const QString marker = QStringLiteral("Exportation en cours : ");
        const QStringList lines = ToolRun::lines(output);
        // At least two lines are needed because the first must read 0.0% and the last 100.0%, and
        // one line cannot be both.
        QVERIFY(lines.size() >= 2);
        // Starts below zero so that the first value, 0, passes the non-decreasing check.
        double previous = -1;
        for (const QString& line : lines) {
            // Any stdout line that is not a progress line fails the slot, so the tool may print
            // nothing else there.
            QVERIFY2(line.startsWith(marker), qPrintable(line));
            // Takes four characters after the marker and drops a percent sign. For example "45.5%"
            // gives "45.5", so 45.5; "7.5%" gives "7.5%", so 7.5; "100.0%" gives "100.", so 100.
            const double value = line.mid(marker.size(), 4).remove(QLatin1Char('%')).toDouble();
            // Values may repeat but may never go down or pass 100.
            QVERIFY2(value >= previous && value <= 100, qPrintable(line));
            previous = value;
        }
        QCOMPARE(lines.first(), marker + QStringLiteral("0.0%"));
        QCOMPARE(lines.last(), marker + QStringLiteral("100.0%"));
    }

    // Builds a fixture movie in the given folder at the given frame rate (a string such as "25" or
    // "30000/1001") and sound rate; an audioRate of 0 makes the movie with no sound, which is how
    // silent_ is made.
    static QString movie(const QString& folder, const QString& name, const QString& rate, int audioRate,
                         int width = 320, int height = 240) {
        MovieFixtures::MovieSpec request;
        request.fileName = name;
        request.rate = rate;
        request.audioRate = audioRate;
        request.width = width;
        request.height = height;
        // Two channels are asked for only when there is sound; the exports later expect two
        // channels in every output.
        if (audioRate > 0)
            request.extraArguments = {QStringLiteral("-ac"), QStringLiteral("2")};
        return MovieFixtures::make(folder, request);
    }

private slots:
    // Runs once before every other slot; if it fails, QtTest runs none of them.
    void initTestCase() {
        QVERIFY(sources_.isValid());
        pal_ = movie(sources_.path(), QStringLiteral("pal.mov"), QStringLiteral("25"), 48000);
        // "30000/1001" is 29.97 fps, the r_frame_rate that exportsDv and exportsIntermediate
        // expect back from this source.
        ntsc_ = movie(sources_.path(), QStringLiteral("ntsc.mov"), QStringLiteral("30000/1001"), 44100);
        wide_ = movie(sources_.path(), QStringLiteral("wide.mov"), QStringLiteral("25"), 48000, 640, 360);
        silent_ = movie(sources_.path(), QStringLiteral("silent.mov"), QStringLiteral("25"), 0);
        QVERIFY(!pal_.isEmpty() && !ntsc_.isEmpty() && !wide_.isEmpty() && !silent_.isEmpty());
    }

    // Loads each settings file that ships with the tool and pins what it must carry. DV.set fixes
    // the sound at 48000. sv3.set and the wav files leave audioRate or audioChannels at 0; the
    // export slots show the output then keeping the source's value (44100 from ntsc_, two
    // channels).
    void shippedSettings() {
        const reframer::ExportSettings dv =
            reframer::loadExportSettings(settings(QStringLiteral("DV.set")).toStdString());
        QCOMPARE(dv.output, std::string("mov"));
        QCOMPARE(dv.videoCodec, std::string("dvvideo"));
        QVERIFY(dv.dvStandard);
        QCOMPARE(dv.audioRate, 48000);
        const reframer::ExportSettings sv3 =
            reframer::loadExportSettings(settings(QStringLiteral("sv3.set")).toStdString());
        QCOMPARE(sv3.output, std::string("mov"));
        QCOMPARE(sv3.videoCodec, std::string("mjpeg"));
        QCOMPARE(sv3.videoQuality, 1);
        QCOMPARE(sv3.videoPixelFormat, std::string("yuv420p"));
        QCOMPARE(sv3.videoStrict, std::string("unofficial"));
        QVERIFY(!sv3.dvStandard);
        QCOMPARE(sv3.audioRate, 0);
        // The digits in the file name map to a rate: 44 to 44100 and 48 to 48000.
        for (const int rate : {44, 48}) {
            const reframer::ExportSettings wav =
                reframer::loadExportSettings(settings(QStringLiteral("wav%1.set").arg(rate)).toStdString());
            QCOMPARE(wav.output, std::string("wav"));
            QCOMPARE(wav.audioCodec, std::string("pcm_s16le"));
            QCOMPARE(wav.audioRate, rate == 44 ? 44100 : 48000);
            QCOMPARE(wav.audioChannels, 0);
        }
    }

    void wrongSettings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown key") << "output = wav\naudio.codec = pcm_s16le\naudio.bits = 16\n"
                                     << "line 3: unknown setting \"audio.bits\"";
        QTest::newRow("no equals sign") << "output wav\n"
                                        << "line 1: expected \"key = value\"";
        QTest::newRow("twice") << "output = wav\noutput = mov\n"
                               << "line 2: \"output\" is given twice";
        QTest::newRow("fractional rate") << "output = wav\naudio.codec = pcm_s16le\naudio.rate = 44.1\n"
                                         << "line 3: \"44.1\" is neither \"source\" nor a whole number";
        QTest::newRow("no channels") << "output = wav\naudio.codec = pcm_s16le\naudio.channels = 0\n"
                                     << "line 3:";
        QTest::newRow("other output") << "output = avi\n"
                                      << "output must be mov or wav";
        QTest::newRow("no output") << "# nothing\naudio.codec = pcm_s16le\n"
                                   << "does not say which output";
        QTest::newRow("no sound codec") << "output = wav\n"
                                        << "audio.codec is missing";
        QTest::newRow("no picture codec") << "output = mov\naudio.codec = pcm_s16le\n"
                                          << "video.codec is missing";
        QTest::newRow("picture in wav") << "output = wav\naudio.codec = pcm_s16le\nvideo.codec = dvvideo\n"
                                        << "a wav output has no picture";
        QTest::newRow("odd name") << "output = mov\nvideo.codec = dv video\n"
                                  << "is not a valid name";
        QTest::newRow("standard") << "output = mov\nvideo.standard = pal\n"
                                  << "video.standard must be dv or source";
        QTest::newRow("strictness")
            << "output = mov\nvideo.strict = lax\n"
            << "video.strict must be very, strict, normal, unofficial or experimental";
    }
    // Parsing must throw toolkit::ToolFailure, and its message must contain both the expected
    // fragment and the file name given as the second argument, so every settings error names the
    // file it came from.
    void wrongSettings() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            reframer::parseExportSettings(text.toStdString(), "x.set");
            // Reached only if parsing returned normally; QFAIL then ends the slot.
            QFAIL("accepted");
        } catch (const toolkit::ToolFailure& failure) {
            const QString what = QString::fromUtf8(failure.what());
            QVERIFY2(what.contains(message) && what.contains(QLatin1String("x.set")), qPrintable(what));
        }
    }

    // Pins which of the two standards each frame rate picks: 29.97, 30, 59.94 and 15 give NTSC,
    // while 25, 50, 12.5, 24, 23.976 and an unknown rate of 0 give PAL.
    void dvStandard_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("standard");
        QTest::newRow("25") << 25.0 << "PAL";
        QTest::newRow("50") << 50.0 << "PAL";
        QTest::newRow("12.5") << 12.5 << "PAL";
        QTest::newRow("24") << 24.0 << "PAL";
        QTest::newRow("23.976") << 23.976 << "PAL";
        QTest::newRow("29.97") << 29.97 << "NTSC";
        QTest::newRow("30") << 30.0 << "NTSC";
        QTest::newRow("59.94") << 59.94 << "NTSC";
        QTest::newRow("15") << 15.0 << "NTSC";
        QTest::newRow("unknown") << 0.0 << "PAL";
    }
    void dvStandard() {
        QFETCH(double, rate);
        QFETCH(QString, standard);
        QCOMPARE(QString::fromLatin1(reframer::dvStandardFor(rate).name), standard);
    }

    // The result is the display shape of width times sample aspect over height. 720 × 64/45 =
    // 1024, and 1024/576 ≈ 1.78, so 16/9. 720 × 16/15 = 768, and 768/576 ≈ 1.33, so 4/3. A zero
    // size falls back to 4/3.
    void dvAspect() {
        QCOMPARE(reframer::dvDisplayAspect(320, 240, 1.0), std::string("4/3"));
        QCOMPARE(reframer::dvDisplayAspect(1280, 720, 1.0), std::string("16/9"));
        QCOMPARE(reframer::dvDisplayAspect(720, 576, 64.0 / 45.0), std::string("16/9"));
        QCOMPARE(reframer::dvDisplayAspect(720, 576, 16.0 / 15.0), std::string("4/3"));
        QCOMPARE(reframer::dvDisplayAspect(0, 0, 1.0), std::string("4/3"));
    }

    // Output height follows the standard: 576 for the 25 fps sources and 480 for the 29.97 fps
    // one. Pixel format differs too (yuv420p against yuv411p). The 640×360 source comes out 16:9
    // and the 320×240 sources 4:3.
    void exportsDv_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("pixelFormat");
        QTest::addColumn<QString>("aspect");
        QTest::newRow("PAL, 48 kHz") << "pal" << 576 << "25/1"
                                     << "yuv420p"
                                     << "4:3";
        QTest::newRow("NTSC, 44.1 kHz") << "ntsc" << 480 << "30000/1001"
                                        << "yuv411p"
                                        << "4:3";
        QTest::newRow("wide PAL") << "wide" << 576 << "25/1"
                                  << "yuv420p"
                                  << "16:9";
    }
    void exportsDv() {
        QFETCH(QString, source);
        QFETCH(int, height);
        QFETCH(QString, rate);
        QFETCH(QString, pixelFormat);
        QFETCH(QString, aspect);
        QTemporaryDir folder;
        // Any source name other than "pal" or "ntsc" selects wide_.
        const QString input = source == QLatin1String("pal")    ? pal_
                              : source == QLatin1String("ntsc") ? ntsc_
                                                                : wide_;
        const QString output = folder.filePath(QStringLiteral("sample.mov"));
        const ToolRun::Result result =
            reframer({QStringLiteral("-i"), input, QStringLiteral("-o"), output, QStringLiteral("-s"),
                      settings(QStringLiteral("DV.set")), QStringLiteral("-f"), QStringLiteral("mov")});
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError));
        verifyProgress(result.standardOutput);
        // Hidden entries count too, so a leftover temporary or side file next to sample.mov fails
        // the slot.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("sample.mov")});

        const QJsonObject probe = ToolRun::probe(output);
        const QJsonObject video = ToolRun::streamOf(probe, QStringLiteral("video"));
        QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("dvvideo"));
        // Every source, whatever its size, is scaled to a width of 720.
        QCOMPARE(video.value(QStringLiteral("width")).toInt(), 720);
        QCOMPARE(video.value(QStringLiteral("height")).toInt(), height);
        QCOMPARE(video.value(QStringLiteral("r_frame_rate")).toString(), rate);
        QCOMPARE(video.value(QStringLiteral("pix_fmt")).toString(), pixelFormat);
        QCOMPARE(video.value(QStringLiteral("display_aspect_ratio")).toString(), aspect);
        const QJsonObject audio = ToolRun::streamOf(probe, QStringLiteral("audio"));
        QCOMPARE(audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("pcm_s16le"));
        // Always 48000, even from the 44100 Hz NTSC fixture, because DV.set fixes the sound rate.
        QCOMPARE(audio.value(QStringLiteral("sample_rate")).toString(), QStringLiteral("48000"));
        QCOMPARE(audio.value(QStringLiteral("channels")).toInt(), 2);
        // The fixtures last about two seconds; picture and sound must each land within 0.2 s of
        // that and within 0.2 s of each other.
        QVERIFY2(qAbs(durationOf(video) - 2.0) < 0.2, qPrintable(QString::number(durationOf(video))));
        QVERIFY(qAbs(durationOf(audio) - 2.0) < 0.2);
        QVERIFY(qAbs(durationOf(audio) - durationOf(video)) < 0.2);
        // An empty string from decodeComplaints means the output decoded without complaint.
        QCOMPARE(ToolRun::decodeComplaints(output), QString());
    }

    void exportsIntermediate_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("sampleRate");
        QTest::newRow("PAL, 48 kHz") << "pal"
                                     << "25/1"
                                     << "48000";
        QTest::newRow("NTSC, 44.1 kHz") << "ntsc"
                                        << "30000/1001"
                                        << "44100";
    }
    // Same export path as exportsDv but with sv3.set. The picture keeps its 320×240 size and frame
    // rate, and the sound keeps the source's rate.
    void exportsIntermediate() {
        QFETCH(QString, source);
        QFETCH(QString, rate);
        QFETCH(QString, sampleRate);
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("sample.mov"));
        const ToolRun::Result result =
            reframer({QStringLiteral("-i"), source == QLatin1String("pal") ? pal_ : ntsc_,
                      QStringLiteral("-o"), output, QStringLiteral("-s"), settings(QStringLiteral("sv3.set")),
                      QStringLiteral("-f"), QStringLiteral("mov")});
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError));
        verifyProgress(result.standardOutput);
        // The second argument is given wherever nb_read_frames is read afterward; the probes that
        // skip it never read a frame count.
        const QJsonObject probe = ToolRun::probe(output, true);
        const QJsonObject video = ToolRun::streamOf(probe, QStringLiteral("video"));
        QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("mjpeg"));
        QCOMPARE(video.value(QStringLiteral("pix_fmt")).toString(), QStringLiteral("yuv420p"));
        // "tv" is limited (video) range, the range the intermediate must end in.
        QCOMPARE(video.value(QStringLiteral("color_range")).toString(), QStringLiteral("tv"));
        QCOMPARE(video.value(QStringLiteral("width")).toInt(), 320);
        QCOMPARE(video.value(QStringLiteral("height")).toInt(), 240);
        QCOMPARE(video.value(QStringLiteral("r_frame_rate")).toString(), rate);
        // Exactly 50 frames at 25 fps or 60 at 30000/1001 fps, so no frame is dropped or
        // duplicated.
        QCOMPARE(ToolRun::number(video, QStringLiteral("nb_read_frames")),
                 source == QLatin1String("pal") ? 50.0 : 60.0);
        const QJsonObject audio = ToolRun::streamOf(probe, QStringLiteral("audio"));
        QCOMPARE(audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("pcm_s16le"));
        QCOMPARE(audio.value(QStringLiteral("sample_rate")).toString(), sampleRate);
        QCOMPARE(audio.value(QStringLiteral("channels")).toInt(), 2);
        QVERIFY(qAbs(durationOf(video) - 2.0) < 0.2 && qAbs(durationOf(audio) - 2.0) < 0.2);
        QCOMPARE(ToolRun::decodeComplaints(output), QString());
    }

    // The codecs that go through the intermediate movie. It holds the picture as ffmpeg shows the source:
    // turned upright where a display matrix says so (and no matrix left to turn it again), every frame, in
    // the 4:2:0 video range each conversion ends in, with no loss that shows; the sound keeps its length.
    void intermediateOfOtherCodecs_data() {
        // One row per codec that CodecFixtures lists, named after the codec.
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("encoder");
        for (const CodecFixtures::Codec& codec : CodecFixtures::codecs())
            QTest::newRow(qPrintable(codec.name)) << codec.name << codec.encoder;
    }
    void intermediateOfOtherCodecs() {
        QFETCH(QString, codec);
        QFETCH(QString, encoder);
        // Rows whose encoder the installed ffmpeg lacks are skipped rather than failed.
        if (!CodecFixtures::hasEncoder(encoder))
            QSKIP(qPrintable(QStringLiteral("this ffmpeg has no %1 encoder to make the movie").arg(encoder)));
        QTemporaryDir folder;
        const QString source = CodecFixtures::make(folder.path(), {codec, encoder});
        QVERIFY(!source.isEmpty());
        const QString output = folder.filePath(QStringLiteral("sample.mov"));
        const ToolRun::Result result =
            reframer({QStringLiteral("-i"), source, QStringLiteral("-o"), output, QStringLiteral("-s"),
                      settings(QStringLiteral("sv3.set")), QStringLiteral("-f"), QStringLiteral("mov")});
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError));
        verifyProgress(result.standardOutput);

        const QJsonObject sourceProbe = ToolRun::probe(source, true);
        const QJsonObject sourceVideo = ToolRun::streamOf(sourceProbe, QStringLiteral("video"));
        const QJsonObject sourceAudio = ToolRun::streamOf(sourceProbe, QStringLiteral("audio"));
        const QJsonObject probe = ToolRun::probe(output, true);
        const QJsonObject video = ToolRun::streamOf(probe, QStringLiteral("video"));
        const QJsonObject audio = ToolRun::streamOf(probe, QStringLiteral("audio"));

        // Reads the rotation from the source's first side-data entry. With no side data, the
        // missing array entry and key turn into 0 through QJsonValue's defaults.
        const int turn = sourceVideo.value(QStringLiteral("side_data_list"))
                             .toArray()
                             .at(0)
                             .toObject()
                             .value(QStringLiteral("rotation"))
                             .toInt();
        // Only ±90 swaps the sides; 180 or 0 leaves the stored width and height as they are.
        const bool quarterTurn = qAbs(turn) == 90;
        // Exactly the fixtures whose name contains "phone" must carry a quarter turn, so a fixture
        // that loses its matrix cannot pass unnoticed.
        QCOMPARE(quarterTurn, codec.contains(QLatin1String("phone")));
        // Expected size is the upright one. For example, a stored 640×360 picture with rotation 90
        // is expected as 360 wide and 640 high.
        const int width = sourceVideo.value(QLatin1String(quarterTurn ? "height" : "width")).toInt();
        const int height = sourceVideo.value(QLatin1String(quarterTurn ? "width" : "height")).toInt();
        QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("mjpeg"));
        QCOMPARE(video.value(QStringLiteral("pix_fmt")).toString(), QStringLiteral("yuv420p"));
        QCOMPARE(video.value(QStringLiteral("color_range")).toString(), QStringLiteral("tv"));
        QCOMPARE(video.value(QStringLiteral("width")).toInt(), width);
        QCOMPARE(video.value(QStringLiteral("height")).toInt(), height);
        // No side data may remain on the output, so nothing turns the already upright picture
        // again; on failure the leftover side data is printed.
        QVERIFY2(!video.contains(QStringLiteral("side_data_list")),
                 QJsonDocument(video.value(QStringLiteral("side_data_list")).toArray()).toJson().constData());
        // Compared as raw JSON values, so the rate string must match exactly, such as "25/1".
        QCOMPARE(video.value(QStringLiteral("r_frame_rate")),
                 sourceVideo.value(QStringLiteral("r_frame_rate")));
        QCOMPARE(ToolRun::number(video, QStringLiteral("nb_read_frames")),
                 ToolRun::number(sourceVideo, QStringLiteral("nb_read_frames")));
        // Length must match the source within a millisecond.
        QVERIFY(qAbs(durationOf(video) - durationOf(sourceVideo)) < 0.001);

        QCOMPARE(audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("pcm_s16le"));
        QCOMPARE(audio.value(QStringLiteral("sample_rate")),
                 sourceAudio.value(QStringLiteral("sample_rate")));
        QCOMPARE(audio.value(QStringLiteral("channels")), sourceAudio.value(QStringLiteral("channels")));
        // Sound and picture must start at the same time in the output.
        QCOMPARE(ToolRun::number(audio, QStringLiteral("start_time")),
                 ToolRun::number(video, QStringLiteral("start_time")));
        // Sound length may differ from the source's by under 50 ms; on failure both lengths are
        // printed.
        QVERIFY2(qAbs(durationOf(audio) - durationOf(sourceAudio)) < 0.05,
                 qPrintable(QStringLiteral("%1 s of sound from %2 s")
                                .arg(durationOf(audio))
                                .arg(durationOf(sourceAudio))));

        // Picture and sound keep their places on the timeline.
        const CodecFixtures::Cues sourceCues = CodecFixtures::cuesOf(source);
        // Each Cues holds optional times for the picture cue and the sound cue; they are checked
        // for presence before being dereferenced.
        const CodecFixtures::Cues cues = CodecFixtures::cuesOf(output);
        QVERIFY(sourceCues.picture && sourceCues.sound && cues.picture && cues.sound);
        // Picture cues must match within 1 ms and sound cues within 2 ms, so neither stream shifts
        // against the other.
        QVERIFY2(qAbs(*cues.picture - *sourceCues.picture) < 0.001 &&
                     qAbs(*cues.sound - *sourceCues.sound) < 0.002,
                 qPrintable(QStringLiteral("picture at %1 s, sound at %2 s; in the source %3 s and %4 s")
                                .arg(*cues.picture)
                                .arg(*cues.sound)
                                .arg(*sourceCues.picture)
                                .arg(*sourceCues.sound)));

        // Against the source as ffmpeg shows it; the 4:2:2 full-range intermediate at quantiser 2 lost up
        // to 13 dB of colour on 4:2:0 sources.
        const auto psnr = PictureQuality::psnr(output, source, width, height);
        // No result means the comparison could not be made, which fails before the thresholds are
        // read.
        QVERIFY(psnr);
        // Measured at the upright width and height computed above: luma needs at least 48 dB and
        // each colour plane 46.5 dB.
        QVERIFY2(psnr->y >= 48 && psnr->u >= 46.5 && psnr->v >= 46.5,
                 qPrintable(QStringLiteral("PSNR y %1 u %2 v %3 dB").arg(psnr->y).arg(psnr->u).arg(psnr->v)));
        QCOMPARE(ToolRun::decodeComplaints(output), QString());
    }

    // All four pairings of source rate and settings file, including 44100→48000 and 48000→44100;
    // the output rate follows the settings file, not the source.
    void writesWav_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("settingsFile");
        QTest::addColumn<QString>("sampleRate");
        QTest::newRow("48 kHz source, wav48") << "pal"
                                              << "wav48.set"
                                              << "48000";
        QTest::newRow("44.1 kHz source, wav44") << "ntsc"
                                                << "wav44.set"
                                                << "44100";
        QTest::newRow("44.1 kHz source, wav48") << "ntsc"
                                                << "wav48.set"
                                                << "48000";
        QTest::newRow("48 kHz source, wav44") << "pal"
                                              << "wav44.set"
                                              << "44100";
    }
    void writesWav() {
        QFETCH(QString, source);
        QFETCH(QString, settingsFile);
        QFETCH(QString, sampleRate);
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("sample.wav"));
        const ToolRun::Result result =
            reframer({QStringLiteral("-i"), source == QLatin1String("pal") ? pal_ : ntsc_,
                      QStringLiteral("-o"), output, QStringLiteral("-s"), settings(settingsFile),
                      QStringLiteral("-f"), QStringLiteral("wav")});
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError));
        verifyProgress(result.standardOutput);
        const QJsonObject probe = ToolRun::probe(output);
        QCOMPARE(
            probe.value(QStringLiteral("format")).toObject().value(QStringLiteral("format_name")).toString(),
            QStringLiteral("wav"));
        // Exactly one stream: the picture is dropped from a WAV.
        QCOMPARE(probe.value(QStringLiteral("streams")).toArray().size(), 1);
        const QJsonObject audio = ToolRun::streamOf(probe, QStringLiteral("audio"));
        QCOMPARE(audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("pcm_s16le"));
        QCOMPARE(audio.value(QStringLiteral("sample_rate")).toString(), sampleRate);
        QCOMPARE(audio.value(QStringLiteral("channels")).toInt(), 2);
        // A 50 ms tolerance, tighter than the 0.2 s of the movie exports.
        QVERIFY(qAbs(durationOf(audio) - 2.0) < 0.05);
    }

    // Builds a reference movie that points at media.mov, then checks that both an export and a
    // "same" copy read through to that media.
    void selfContainedCopy() {
        QTemporaryDir folder;
        const QString media = movie(folder.path(), QStringLiteral("media.mov"), QStringLiteral("25"), 48000);
        const QString reference = folder.filePath(QStringLiteral("reference.mov"));
        QVERIFY(ReferenceMovie::make(media, reference));
        // The reference movie holds no media of its own: read plainly, it yields no packet.
        QVERIFY(QFileInfo(reference).size() < 16 * 1024);
        QVERIFY(ToolRun::packetHashes(reference).isEmpty());
        const QStringList mediaPackets = ToolRun::packetHashes(media);
        // More than 100 packets, so that the equality checks below compare a real packet list.
        QVERIFY(mediaPackets.size() > 100);

        // The exports read a reference movie's media too.
        const QString wav = folder.filePath(QStringLiteral("sample.wav"));
        // Even read through the reference, the WAV export gets the media's full two seconds of
        // sound.
        QCOMPARE(
            reframer({QStringLiteral("-i"), reference, QStringLiteral("-o"), wav, QStringLiteral("-s"),
                      settings(QStringLiteral("wav48.set")), QStringLiteral("-f"), QStringLiteral("wav")})
                .exitCode,
            0);
        QVERIFY(qAbs(durationOf(ToolRun::streamOf(ToolRun::probe(wav), QStringLiteral("audio"))) - 2.0) <
                0.05);

        const QString copy = folder.filePath(QStringLiteral("reference (copy).mov"));
        // The copy kind takes no -s; only input, output and -f same are given.
        const ToolRun::Result result = reframer({QStringLiteral("-i"), reference, QStringLiteral("-o"), copy,
                                                 QStringLiteral("-f"), QStringLiteral("same")});
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError));
        verifyProgress(result.standardOutput);
        // The same packets, not re-encoded, and they stay when the media file goes.
        QCOMPARE(ToolRun::packetHashes(copy), mediaPackets);
        // Removing the media proves the copy no longer depends on it; the hashes must be unchanged
        // afterward.
        QVERIFY(QFile::remove(media));
        QCOMPARE(ToolRun::packetHashes(copy), mediaPackets);
        QCOMPARE(ToolRun::decodeComplaints(copy), QString());
        const QJsonObject probe = ToolRun::probe(copy);
        // The container's own duration, read from "format" rather than from a stream, stays near
        // two seconds.
        QVERIFY(qAbs(ToolRun::number(probe.value(QStringLiteral("format")).toObject(),
                                     QStringLiteral("duration")) -
                     2.0) < 0.2);
    }

    // With the referenced media deleted first, the copy must fail with exit code 1, say the media
    // cannot be found and leave no copy behind.
    void copyWithoutTheReferencedMedia() {
        QTemporaryDir folder;
        const QString media = movie(folder.path(), QStringLiteral("media.mov"), QStringLiteral("25"), 48000);
        const QString reference = folder.filePath(QStringLiteral("reference.mov"));
        QVERIFY(ReferenceMovie::make(media, reference));
        QVERIFY(QFile::remove(media));
        const QString copy = folder.filePath(QStringLiteral("copy.mov"));
        const ToolRun::Result result = reframer({QStringLiteral("-i"), reference, QStringLiteral("-o"), copy,
                                                 QStringLiteral("-f"), QStringLiteral("same")});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.standardError.contains(QLatin1String("refers to cannot be found")),
                 qPrintable(result.standardError));
        // Only the reference remains; no partial copy.mov is left.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("reference.mov")});
    }

    // Each row names a situation set up in badInput, the -f kind, a fragment of the error text and
    // the exit code. Code 1 is for inputs, outputs or settings that fail; code 2 is for bad
    // command lines (unknown kind, no -s, an extra argument). The "No such file or directory" and
    // "Permission denied" fragments are the system's own error texts.
    void badInput_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("missing input") << "missing"
                                       << "mov"
                                       << "No such file or directory" << 1;
        QTest::newRow("missing input, copy") << "missing"
                                             << "same"
                                             << "No such file or directory" << 1;
        QTest::newRow("garbage input") << "garbage"
                                       << "mov"
                                       << "cannot read" << 1;
        QTest::newRow("garbage input, copy") << "garbage"
                                             << "same"
                                             << "cannot read" << 1;
        QTest::newRow("input is a folder") << "folder"
                                           << "wav"
                                           << "it is a folder" << 1;
        QTest::newRow("unreadable input") << "unreadable"
                                          << "mov"
                                          << "Permission denied" << 1;
        QTest::newRow("no sound for wav") << "silent"
                                          << "wav"
                                          << "has no sound" << 1;
        QTest::newRow("output folder missing") << "no folder"
                                               << "mov"
                                               << "cannot write" << 1;
        QTest::newRow("output folder missing, copy") << "no folder"
                                                     << "same"
                                                     << "cannot write" << 1;
        QTest::newRow("output is a folder") << "output folder"
                                            << "wav"
                                            << "it is a folder" << 1;
        QTest::newRow("missing settings") << "no settings"
                                          << "mov"
                                          << "No such file or directory" << 1;
        QTest::newRow("settings of the other kind") << "other settings"
                                                    << "mov"
                                                    << "not a mov file" << 1;
        QTest::newRow("kind unknown") << "fine"
                                      << "avi"
                                      << "usage: Reframer" << 2;
        QTest::newRow("no settings given") << "no -s"
                                           << "mov"
                                           << "usage: Reframer" << 2;
        QTest::newRow("stray argument") << "stray"
                                        << "mov"
                                        << "unexpected argument" << 2;
    }
    // Starts from a working command (pal_ in, out.mov or out.wav in a fresh folder, settings
    // matching the kind) and spoils exactly one part per situation.
    void badInput() {
        QFETCH(QString, situation);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(int, exitCode);
        QTemporaryDir folder;
        QString input = pal_;
        // Every kind except wav, including "same" and "avi", writes out.mov.
        QString output =
            folder.filePath(QStringLiteral("out.") + (kind == QLatin1String("wav") ? "wav" : "mov"));
        // DV.set for every kind except wav, so "other settings" can swap in a wav file against a
        // mov kind.
        QString settingsFile =
            settings(kind == QLatin1String("wav") ? QStringLiteral("wav48.set") : QStringLiteral("DV.set"));
        if (situation == QLatin1String("missing")) {
            input = folder.filePath(QStringLiteral("none.mov"));
        } else if (situation == QLatin1String("garbage")) {
            input = folder.filePath(QStringLiteral("garbage.mov"));
            QFile file(input);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 8192 identical bytes give a file that exists and is not empty but is not a movie.
            file.write(QByteArray(8192, '\x01'));
        } else if (situation == QLatin1String("folder")) {
            input = folder.path();
        } else if (situation == QLatin1String("unreadable")) {
            // The super-user ignores permission bits, so the read would succeed and the row would
            // fail for the wrong reason.
            if (geteuid() == 0)
                QSKIP("the super-user reads every file");
            input = folder.filePath(QStringLiteral("locked.mov"));
            QVERIFY(QFile::copy(pal_, input));
            // Leaves only the owner's write permission, so the file exists but cannot be read.
            QFile::setPermissions(input, QFileDevice::WriteOwner);
        } else if (situation == QLatin1String("silent")) {
            input = silent_;
        } else if (situation == QLatin1String("no folder")) {
            // The output's parent folder "gone" is never created.
            output = folder.filePath(QStringLiteral("gone/out.mov"));
        } else if (situation == QLatin1String("output folder")) {
            // A folder takes the output's place; the final check lists only files, so this folder
            // is not counted as a leftover.
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("out.wav")));
        } else if (situation == QLatin1String("no settings")) {
            settingsFile = folder.filePath(QStringLiteral("none.set"));
        } else if (situation == QLatin1String("other settings")) {
            // A wav settings file given with -f mov must be refused as not a mov file.
            settingsFile = settings(QStringLiteral("wav44.set"));
        }
        QStringList arguments{QStringLiteral("-i"), input, QStringLiteral("-o"), output};
        // For "no -s" the settings pair is left out entirely.
        if (situation != QLatin1String("no -s"))
            arguments << QStringLiteral("-s") << settingsFile;
        arguments << QStringLiteral("-f") << kind;
        // The extra word comes after the last option, where no option expects a value.
        if (situation == QLatin1String("stray"))
            arguments << QStringLiteral("extra");
        const ToolRun::Result result = reframer(arguments);
        QCOMPARE(result.exitCode, exitCode);
        // Every error message starts with the program name and a colon.
        QVERIFY2(result.standardError.startsWith(QStringLiteral("Reframer: ")),
                 qPrintable(result.standardError));
        QVERIFY2(result.standardError.contains(message), qPrintable(result.standardError));
        const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        // filter matches by substring, so any file with "out." in its name, partial or complete,
        // fails the slot.
        QVERIFY2(left.filter(QStringLiteral("out.")).isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    }

    // A failed export leaves a file already at the destination as it was.
    void failureKeepsAnExistingOutput() {
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("sample.wav"));
        QFile existing(output);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("earlier");
        existing.close();
        // silent_ has no sound, so a WAV export of it must fail.
        const ToolRun::Result result =
            reframer({QStringLiteral("-i"), silent_, QStringLiteral("-o"), output, QStringLiteral("-s"),
                      settings(QStringLiteral("wav44.set")), QStringLiteral("-f"), QStringLiteral("wav")});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(contents(output), QByteArray("earlier"));
        // A single file: no temporary file is left beside the untouched output.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // Stopped while it works (the application's Cancel), it takes its ffmpeg along and leaves no partial
    // file.
    void stoppedWhileWorking() {
        QTemporaryDir folder;
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("long.mov");
        // Forty seconds at 640×480 keeps the export running long enough to be stopped partway.
        request.seconds = 40;
        request.width = 640;
        request.height = 480;
        const QString input = MovieFixtures::make(folder.path(), request);
        QVERIFY(!input.isEmpty());
        // A QProcess rather than ToolRun::run, because the slot must signal the program while it
        // is still running.
        QProcess process;
        process.start(ToolRun::toolPath(QStringLiteral("Reframer")),
                      {QStringLiteral("-i"), input, QStringLiteral("-o"),
                       folder.filePath(QStringLiteral("out.mov")), QStringLiteral("-s"),
                       settings(QStringLiteral("DV.set")), QStringLiteral("-f"), QStringLiteral("mov")});
        QVERIFY(process.waitForStarted());
        QByteArray output;
        // Reads until a progress line starting with 1 appears, the process ends, or 20 s pass with
        // no output.
        while (!output.contains("Exportation en cours : 1") && process.state() == QProcess::Running &&
               process.waitForReadyRead(20000))
            output += process.readAllStandardOutput();
        // If the export finished first, nothing was stopped and the slot cannot judge the cleanup.
        QVERIFY2(process.state() == QProcess::Running, "the export ended before it could be stopped");
        // Two files, the input and the output being written, so there is a partial file to clean
        // up.
        QVERIFY2(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size() == 2,
                 "no file being written");
        // On Unix QProcess::terminate sends SIGTERM.
        process.terminate();
        QVERIFY(process.waitForFinished(10000));
        // The program must end by the signal, not by returning an exit code.
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        // Only the input remains; the partial output has been removed.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("long.mov")});
        // No ffmpeg is left writing into the folder.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Scans every process's command line under /proc; any that still names this folder
                // means a child was left behind. The check is retried for up to 5000 ms.
                for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
                    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
                    if (commandLine.open(QIODevice::ReadOnly) &&
                        commandLine.readAll().contains(folder.path().toUtf8()))
                        return false;
                }
                return true;
            }(),
            5000);
    }
};

// Builds a QCoreApplication with no GUI and runs every private slot in declaration order.
QTEST_GUILESS_MAIN(TestReframer)
#include "tst_reframer.moc"
