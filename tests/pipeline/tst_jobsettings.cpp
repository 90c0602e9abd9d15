// The launch checks and the job settings record built from the form.
#include "TestSettings.h"
#include "pipeline/JobSettingsBuilder.h"
#include "pipeline/LaunchChecks.h"
#include "platform/Strings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

// A form filled in as if a movie had been opened, which every test starts from before changing one
// or two fields; the record test shows what it yields: source path, codec mpeg4, framerate 25.00,
// bitrate 1200, dimensions 640x480 from dimWidth and dimHeight rather than from dimensionsField,
// and no audio keys because withAudio is false.
LaunchForm readyForm() {
    LaunchForm form;
    form.pathToQTMovie = QStringLiteral("/Movies/source.mov");
    form.dureeField = QStringLiteral("00:01:30");
    form.dimensionsField = QStringLiteral("720 x 576 pixels");
    form.framerateField = QStringLiteral("25.00 fps");
    form.codecField = QStringLiteral("MPEG4");
    form.dimWidth = QStringLiteral("640");
    form.dimHeight = QStringLiteral("480");
    form.bitrateVideoField = QStringLiteral("1200");
    form.withAudio = false;
    return form;
}

// Joins the texts of the keys with no separator and in list order, so a row's problems must be
// listed in the order readyToLaunch writes them; an empty list gives an empty string, which is
// what a ready form must report.
QString texts(const QStringList& keys) {
    QString joined;
    for (const QString& key : keys)
        joined += Strings::text(key.toLatin1().constData());
    return joined;
}

} // namespace

// Qt Test suite; each slot ending in _data adds rows for the slot of the same name, which reads
// them by column name through QFETCH or QTEST.
class TestJobSettings final : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every other slot; if installing the English strings fails, Qt Test skips
    // the remaining slots, which is wanted because every expected message is looked up through
    // Strings::text.
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
    }

    // Each row replaces source, width, height and bitrate of readyForm and lists the expected
    // problem keys in report order; a row with no keys must come out ready.
    void readyToLaunch_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("bitrate");
        QTest::addColumn<QStringList>("problems");

        const QString movie = QStringLiteral("/Movies/a.mov");
        QTest::newRow("720 x 576 passes") << movie << "720"
                                          << "576"
                                          << "1200" << QStringList{};
        // With an empty width the row expects no KestraneCTRL9, and with an empty height only
        // KestraneCTRL8, so the size check is expected to run only when both dimensions are filled
        // in.
        QTest::newRow("nothing right: size check skipped")
            << QString() << QString() << "480"
            << "0" << QStringList{"KestraneCTRL7", "KestraneCTRL8", "KestraneCTRL10"};
        QTest::newRow("width 700") << movie << "700"
                                   << "576"
                                   << "1200" << QStringList{"KestraneCTRL9"};
        QTest::newRow("height 570") << movie << "720"
                                    << "570"
                                    << "1200" << QStringList{"KestraneCTRL9"};
        QTest::newRow("empty height")
            << movie << "720" << QString() << "1200" << QStringList{"KestraneCTRL8"};
        // Zero and text that is not a number are expected to give the same key as a width of 700.
        QTest::newRow("width 0 makes no picture") << movie << "0"
                                                  << "576"
                                                  << "1200" << QStringList{"KestraneCTRL9"};
        QTest::newRow("width not a number") << movie << "abc"
                                            << "576"
                                            << "1200" << QStringList{"KestraneCTRL9"};
        // Two problems at once: the size key is expected before the bitrate key.
        QTest::newRow("negative bitrate and odd size")
            << movie << "721"
            << "576"
            << "-5" << QStringList{"KestraneCTRL9", "KestraneCTRL10"};
    }

    void readyToLaunch() {
        QFETCH(QString, source);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, bitrate);
        QFETCH(QStringList, problems);
        LaunchForm form = readyForm();
        form.pathToQTMovie = source;
        form.dimWidth = width;
        form.dimHeight = height;
        form.bitrateVideoField = bitrate;
        // The leading :: calls the free function, not this slot of the same name; the same holds
        // for every :: call in this class.
        const LaunchCheck check = ::readyToLaunch(form);
        // ready must be true exactly when the row lists no problem, and the message must be the
        // listed texts joined in order.
        QCOMPARE(check.ready, problems.isEmpty());
        QCOMPARE(check.erreurSettings, texts(problems));
    }

    // The title is the container's name; its lower-case extension is appended after a dot unless
    // the chosen path already ends in that extension, in any case.
    void destinationWithExtension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("destination");
        QTest::newRow("appended") << "/Movies/clip"
                                  << "AVI"
                                  << "/Movies/clip.avi";
        QTest::newRow("already there") << "/Movies/clip.avi"
                                       << "AVI"
                                       << "/Movies/clip.avi";
        // A name typed with the extension in capitals keeps it; another container's extension does not count.
        QTest::newRow("capitals kept") << "/Movies/clip.AVI"
                                       << "AVI"
                                       << "/Movies/clip.AVI";
        QTest::newRow("MP4 in capitals kept") << "/Movies/clip.MP4"
                                              << "MP4"
                                              << "/Movies/clip.MP4";
        QTest::newRow("mixed case kept") << "/Movies/clip.Mp4"
                                         << "MP4"
                                         << "/Movies/clip.Mp4";
        // Traced: clip.avi with MP4 does not end in .mp4, so .mp4 is appended and .avi stays.
        QTest::newRow("mp4") << "/Movies/clip.avi"
                             << "MP4"
                             << "/Movies/clip.avi.mp4";
        // The match needs the dot: clipavi ends in avi but not in .avi, so .avi is added.
        QTest::newRow("extension only as part of the name") << "/Movies/clipavi"
                                                            << "AVI"
                                                            << "/Movies/clipavi.avi";
    }

    void destinationWithExtension() {
        QFETCH(QString, chosen);
        QFETCH(QString, title);
        QFETCH(QString, destination);
        QCOMPARE(::destinationWithExtension(chosen, title), destination);
    }

    // Only a file name is proposed, without the folder: the source's last extension is replaced by
    // the title's lower-case one, so "day 1. beach.dv" keeps its inner dot and only loses ".dv".
    void proposedDestinationName_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("the source's name") << "/Movies/holiday.mov"
                                           << "AVI"
                                           << "holiday.avi";
        QTest::newRow("MP4") << "/Movies/holiday.MOV"
                             << "MP4"
                             << "holiday.mp4";
        QTest::newRow("dots in the name") << "/Movies/day 1. beach.dv"
                                          << "AVI"
                                          << "day 1. beach.avi";
        QTest::newRow("no extension") << "/Movies/holiday"
                                      << "AVI"
                                      << "holiday.avi";
        // A name that is nothing but an extension leaves no base name, and the row expects the
        // same empty result as having no source.
        QTest::newRow("nothing but an extension") << "/Movies/.mov"
                                                  << "AVI" << QString();
        QTest::newRow("no source") << QString() << "AVI" << QString();
    }

    void proposedDestinationName() {
        QFETCH(QString, source);
        QFETCH(QString, title);
        // QTEST compares with the current row's proposed column; QString equality makes a null and
        // an empty result compare equal.
        QTEST(::proposedDestinationName(source, title), "proposed");
    }

    // The folder is /Out and the container MKV; taken lists the paths the lambda reports as
    // existing, so the numbering is tested without touching the disk.
    void destinationInFolder_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("destination");
        QTest::newRow("free") << "/Tapes/holiday.MOV" << QStringList() << "/Out/holiday.mkv";
        QTest::newRow("taken once") << "/Tapes/holiday.mov" << QStringList{"/Out/holiday.mkv"}
                                    << "/Out/holiday 2.mkv";
        // A taken name gets " 2", " 3" and so on before the extension, and the first free number
        // is used: holiday 2 is taken and holiday 3 is not, so it is chosen even though holiday 4
        // exists.
        QTest::newRow("taken twice, a gap after")
            << "/Tapes/holiday.mov"
            << QStringList{"/Out/holiday.mkv", "/Out/holiday 2.mkv", "/Out/holiday 4.mkv"}
            << "/Out/holiday 3.mkv";
        // Spaces, dollar signs and backquotes are expected verbatim in the path, with no quoting.
        QTest::newRow("dots and odd characters")
            << "/Tapes/day 1. $beach `x`.dv" << QStringList() << "/Out/day 1. $beach `x`.mkv";
        // An empty base name falls back to movie.
        QTest::newRow("nothing but an extension") << "/Tapes/.mov" << QStringList() << "/Out/movie.mkv";
    }

    void destinationInFolder() {
        QFETCH(QString, source);
        QFETCH(QStringList, taken);
        // The lambda holds taken by reference; it is only called within this statement, while
        // taken is still alive.
        QTEST(::destinationInFolder(QStringLiteral("/Out"), source, QStringLiteral("MKV"),
                                    [&taken](const QString& path) { return taken.contains(path); }),
              "destination");
    }

    // The expected message is the key's text with its placeholder filled by the folder: a missing
    // folder and a regular file in its place both expect LaunchChecks6, and an unwritable folder
    // expects LaunchChecks7.
    void destinationFolderProblem_data() {
        QTest::addColumn<QString>("destination"); // "TMP" is a fresh writable folder
        QTest::addColumn<QString>("folder");      // the folder named; empty: no problem
        QTest::addColumn<QString>("key");
        QTest::newRow("writable folder") << "TMP/clip.avi" << QString() << QString();
        QTest::newRow("missing folder") << "TMP/gone/clip.avi"
                                        << "TMP/gone"
                                        << "LaunchChecks6";
        QTest::newRow("a file where the folder should be") << "TMP/file.txt/clip.avi"
                                                           << "TMP/file.txt"
                                                           << "LaunchChecks6";
        // Nobody, root included, creates files in /proc.
        QTest::newRow("folder no one writes in") << "/proc/clip.avi"
                                                 << "/proc"
                                                 << "LaunchChecks7";
        QTest::newRow("read-only folder") << "TMP/locked/clip.avi"
                                          << "TMP/locked"
                                          << "LaunchChecks7";
    }

    void destinationFolderProblem() {
        QFETCH(QString, destination);
        QFETCH(QString, folder);
        QFETCH(QString, key);
        // A fresh temporary folder is made for each row, holding a plain file.txt and a locked
        // folder the owner may read and enter but not write in, so every row sees the same layout.
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        QFile file(temporary.filePath(QStringLiteral("file.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString locked = temporary.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(locked));
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        // Root ignores permission bits, so under root the locked row would report no problem; it
        // is skipped.
        if (folder.endsWith(QLatin1String("locked")) && ::geteuid() == 0)
            QSKIP("permission bits do not stop root");
        // TMP is replaced in both the destination and the expected folder, so the message is
        // compared with the real temporary path.
        destination.replace(QLatin1String("TMP"), temporary.path());
        folder.replace(QLatin1String("TMP"), temporary.path());
        const QString expected =
            key.isEmpty() ? QString() : Strings::text(key.toLatin1().constData()).arg(folder);
        // The listing that follows includes hidden entries, so a hidden file left behind by the
        // check would also fail the comparison.
        QCOMPARE(::destinationFolderProblem(destination), expected);
        // The check leaves nothing behind.
        QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"file.txt", "locked"}));
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // Builds one real file and several other paths to it: a symbolic link, a hard link made with
    // POSIX link, and sub/up, a symbolic link back to the folder itself.
    void destinationIsSource() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString source = folder.filePath(QStringLiteral("movie.mov"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("movie");
        file.close();
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(source, folder.filePath(QStringLiteral("link.mov"))));
        QVERIFY(QFile::link(folder.path(), folder.filePath(QStringLiteral("sub/up"))));
        // POSIX link returns 0 on success; encodeName gives the path in the local file-name
        // encoding it expects.
        QCOMPARE(::link(QFile::encodeName(source).constData(),
                        QFile::encodeName(folder.filePath(QStringLiteral("hard.mov"))).constData()),
                 0);

        QVERIFY(::destinationIsSource(source, source));
        QVERIFY(::destinationIsSource(source, folder.filePath(QStringLiteral("link.mov"))));
        // A hard link is a second name for the same file with no link to follow, so the check is
        // expected to compare the files themselves, not the spelling of their paths.
        QVERIFY(::destinationIsSource(source, folder.filePath(QStringLiteral("hard.mov"))));
        QVERIFY(::destinationIsSource(source, folder.filePath(QStringLiteral("sub/../movie.mov"))));
        // sub/up leads back to the folder, so sub/up/movie.mov is the source itself.
        QVERIFY(::destinationIsSource(source, folder.filePath(QStringLiteral("sub/up/movie.mov"))));
        // Neither of these paths exists: one has an extra extension, the other is in sub, which
        // holds only the up link.
        QVERIFY(!::destinationIsSource(source, folder.filePath(QStringLiteral("movie.mov.avi"))));
        QVERIFY(!::destinationIsSource(source, folder.filePath(QStringLiteral("sub/movie.mov"))));
    }

    // Compares the whole record, so any extra key fails too: with no audio, crop or framepump
    // codec, none of their keys may appear.
    void record() {
        // Every key of a plain job, with their exact values.
        LaunchForm form = readyForm();
        form.dureeField = QStringLiteral("01:02:03");
        // duree is in seconds: 01:02:03 is 3600 + 120 + 3 = 3723; the destination gets .avi
        // appended; the default choices give mpeg4, avi, one pass, DV 0 and freq 4.
        const JobSettings expected{{"source", "/Movies/source.mov"},
                                   {"DV", "0"},
                                   {"duree", "3723"},
                                   {"destination", "/Out/clip.avi"},
                                   {"framepump", "0"},
                                   {"filters", ""},
                                   {"videoCodec", "mpeg4"},
                                   {"extension", "avi"},
                                   {"nbPass", "1"},
                                   {"framerate", "25.00"},
                                   {"debitVideo", "1200"},
                                   {"dimensions", "640x480"},
                                   {"freq", "4"}};
        // The third argument is a processor count answer of the form "hw.ncpu: N"; with 1 no
        // threads flag is added, which is why filters is empty.
        QCOMPARE(buildJobSettings(form, QStringLiteral("/Out/clip"), QStringLiteral("hw.ncpu: 1")), expected);
    }

    // The choices are list indices: codecVideo 0, 1, 2, 3 and 5 give mpeg4, xvid, h264, h265 and
    // vp9; typeFile 0 to 3 give avi, mp4, mkv and webm; nbPass 0 gives "1" and 1 gives "2";
    // hz48000 turns freq from 4 to 8.
    void choices_data() {
        QTest::addColumn<int>("codecVideo");
        QTest::addColumn<int>("typeFile");
        QTest::addColumn<int>("nbPass");
        QTest::addColumn<bool>("dvInter");
        QTest::addColumn<bool>("hz48000");
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("passes");
        QTest::addColumn<QString>("dv");
        QTest::addColumn<QString>("freq");
        QTest::newRow("mpeg4 avi") << 0 << 0 << 0 << false << false << "mpeg4"
                                   << "avi"
                                   << "1"
                                   << "0"
                                   << "4";
        QTest::newRow("xvid mp4 two passes") << 1 << 1 << 1 << true << true << "xvid"
                                             << "mp4"
                                             << "2"
                                             << "1"
                                             << "8";
        QTest::newRow("h264") << 2 << 1 << 0 << false << true << "h264"
                              << "mp4"
                              << "1"
                              << "0"
                              << "8";
        QTest::newRow("h265 mkv") << 3 << 2 << 0 << false << false << "h265"
                                  << "mkv"
                                  << "1"
                                  << "0"
                                  << "4";
        QTest::newRow("vp9 webm") << 5 << 3 << 0 << false << false << "vp9"
                                  << "webm"
                                  << "1"
                                  << "0"
                                  << "4";
        // Indices past the known choices are expected to fall back to mpeg4 and avi.
        QTest::newRow("unknown items") << 9 << 7 << 0 << false << false << "mpeg4"
                                       << "avi"
                                       << "1"
                                       << "0"
                                       << "4";
    }

    void choices() {
        QFETCH(int, codecVideo);
        QFETCH(int, typeFile);
        QFETCH(int, nbPass);
        QFETCH(bool, dvInter);
        QFETCH(bool, hz48000);
        LaunchForm form = readyForm();
        form.codecVideo = codecVideo;
        form.typeFile = typeFile;
        form.nbPass = nbPass;
        form.dvInter = dvInter;
        form.HZ48000 = hz48000;
        const JobSettings settings =
            buildJobSettings(form, QStringLiteral("/Out/clip"), QStringLiteral("hw.ncpu: 1"));
        QTEST(settings.value("videoCodec"), "videoCodec");
        QTEST(settings.value("extension"), "extension");
        QTEST(settings.value("nbPass"), "passes");
        QTEST(settings.value("DV"), "dv");
        QTEST(settings.value("freq"), "freq");
    }

    // framepump is "1" only for a codec named exactly DVCPRO or MJPEG when dvInter is false; only
    // then is srcdim present, built from the source's "720 x 576 pixels" field, not from the
    // 640x480 output size.
    void framepump_data() {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<bool>("dvInter");
        QTest::addColumn<QString>("framepump");
        QTest::addColumn<QString>("srcdim"); // empty: absent
        // dvInter takes precedence: DVCPRO with the intermediate gets no framepump.
        QTest::newRow("DVCPRO through the intermediate") << "DVCPRO" << true << "0" << QString();
        QTest::newRow("DVCPRO through framepump") << "DVCPRO" << false << "1"
                                                  << "-w 720 -h 576";
        QTest::newRow("MJPEG through framepump") << "MJPEG" << false << "1"
                                                 << "-w 720 -h 576";
        QTest::newRow("exact names only") << "mjpeg" << false << "0" << QString();
        QTest::newRow("other codec") << "H264" << false << "0" << QString();
    }

    void framepump() {
        QFETCH(QString, codec);
        QFETCH(bool, dvInter);
        QFETCH(QString, srcdim);
        LaunchForm form = readyForm();
        form.codecField = codec;
        form.dvInter = dvInter;
        const JobSettings settings =
            buildJobSettings(form, QStringLiteral("/Out/clip"), QStringLiteral("hw.ncpu: 1"));
        QTEST(settings.value("framepump"), "framepump");
        // The contains check tells an absent srcdim from one present but empty, which comparing
        // values alone would not show.
        QCOMPARE(settings.contains("srcdim"), !srcdim.isEmpty());
        QCOMPARE(settings.value("srcdim"), srcdim);
    }

    // Flags are expected in a fixed order, each with a leading space: bandw gives -gray, mv4 gives
    // -4mv, needChangeYuv gives -pix_fmt yuv420p, and 2 processors add -threads 2.
    void filters() {
        LaunchForm form = readyForm();
        form.hq = form.qpel = form.trell = form.nr = form.deinterlace = form.bandw = form.mv4 = true;
        form.needChangeYuv = true;
        QCOMPARE(buildJobSettings(form, QStringLiteral("/o"), QStringLiteral("hw.ncpu: 2")).value("filters"),
                 QStringLiteral(" -hq -qpel -trell -nr -deinterlace -gray -4mv -pix_fmt yuv420p -threads 2"));
        // With five flags cleared only -qpel -nr -gray remain, and 4 processors add no threads
        // flag.
        form.hq = form.trell = form.deinterlace = form.mv4 = form.needChangeYuv = false;
        QCOMPARE(buildJobSettings(form, QStringLiteral("/o"), QStringLiteral("hw.ncpu: 4")).value("filters"),
                 QStringLiteral(" -qpel -nr -gray"));
    }

    // The threads flag is expected for 2, 12 and 20 processors but not for 1, 4 or 8, so the rule
    // does not simply grow with the count.
    void threadsRule_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("threads");
        QTest::newRow("1") << "hw.ncpu: 1" << false;
        QTest::newRow("2") << "hw.ncpu: 2" << true;
        QTest::newRow("4") << "hw.ncpu: 4" << false;
        QTest::newRow("8") << "hw.ncpu: 8" << false;
        QTest::newRow("12") << "hw.ncpu: 12" << true;
        QTest::newRow("20") << "hw.ncpu: 20" << true;
    }

    void threadsRule() {
        QFETCH(QString, answer);
        QFETCH(bool, threads);
        // readyForm sets no filter flag, so filters holds at most the threads part.
        const QString filters = buildJobSettings(readyForm(), QStringLiteral("/o"), answer).value("filters");
        QCOMPARE(filters, threads ? QStringLiteral(" -threads 2") : QString());
    }

    // With withAudio false none of the audio keys may appear, and withAudio itself is never
    // written as a key.
    void audioKeys() {
        LaunchForm form = readyForm();
        form.withAudio = false;
        JobSettings settings = buildJobSettings(form, QStringLiteral("/o"), QStringLiteral("hw.ncpu: 1"));
        QVERIFY(!settings.contains("codecAudio") && !settings.contains("canaux") &&
                !settings.contains("debitAudio"));
        QVERIFY(!settings.contains("withAudio"));

        form.withAudio = true;
        // acodec 1 gives aac and 0 gives mp3; canaux index 0 gives "1" and 1 gives "2"; debitAudio
        // keeps the leading number of the title, so "128 kbps" gives "128".
        form.acodec = 1;
        form.canaux = 0;
        form.abitrateTitle = QStringLiteral("128 kbps");
        settings = buildJobSettings(form, QStringLiteral("/o"), QStringLiteral("hw.ncpu: 1"));
        QCOMPARE(settings.value("codecAudio"), QStringLiteral("aac"));
        QCOMPARE(settings.value("canaux"), QStringLiteral("1"));
        QCOMPARE(settings.value("debitAudio"), QStringLiteral("128"));

        form.acodec = 0;
        form.canaux = 1;
        form.abitrateTitle = QStringLiteral("192");
        settings = buildJobSettings(form, QStringLiteral("/o"), QStringLiteral("hw.ncpu: 1"));
        QCOMPARE(settings.value("codecAudio"), QStringLiteral("mp3"));
        QCOMPARE(settings.value("canaux"), QStringLiteral("2"));
        QCOMPARE(settings.value("debitAudio"), QStringLiteral("192"));
    }

    // A form that never set crop gets none of the four crop keys; once set, all four are written,
    // a zero included.
    void crop() {
        LaunchForm form = readyForm();
        JobSettings settings = buildJobSettings(form, QStringLiteral("/o"), QStringLiteral("hw.ncpu: 1"));
        for (const char* key : {"cropTop", "cropBottom", "cropLeft", "cropRight"})
            QVERIFY(!settings.contains(QLatin1String(key)));
        // The values map to top, bottom, left and right in that order, and are cut toward zero,
        // not rounded: 7.9 gives 7, 15.99 gives 15.
        form.crop = CropAmounts{7.9f, 8.0f, 0.0f, 15.99f};
        settings = buildJobSettings(form, QStringLiteral("/o"), QStringLiteral("hw.ncpu: 1"));
        QCOMPARE(settings.value("cropTop"), QStringLiteral("7"));
        QCOMPARE(settings.value("cropBottom"), QStringLiteral("8"));
        QCOMPARE(settings.value("cropLeft"), QStringLiteral("0"));
        QCOMPARE(settings.value("cropRight"), QStringLiteral("15"));
    }

    // The number before " fps" is written with two decimals: 25 gives 25.00, 23.976 rounds to
    // 23.98, and "--", not a number, gives 0.00.
    void framerate_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("framerate");
        QTest::newRow("29.97") << "29.97 fps"
                               << "29.97";
        QTest::newRow("25") << "25 fps"
                            << "25.00";
        QTest::newRow("23.976") << "23.976 fps"
                                << "23.98";
        QTest::newRow("no source") << "--"
                                   << "0.00";
    }

    void framerate() {
        QFETCH(QString, field);
        // A French desktop must not write 25,00 into a command line.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        LaunchForm form = readyForm();
        form.framerateField = field;
        const JobSettings settings =
            buildJobSettings(form, QStringLiteral("/o"), QStringLiteral("hw.ncpu: 1"));
        // The locale is restored before QTEST, which returns from the slot on failure, so a
        // failing row cannot leave French as the default for later slots.
        QLocale::setDefault(previous);
        QTEST(settings.value("framerate"), "framerate");
    }
};

// Creates a QCoreApplication, which initTestCase needs through QCoreApplication::instance(), and
// runs the slots; the moc include is needed because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestJobSettings)
#include "tst_jobsettings.moc"
