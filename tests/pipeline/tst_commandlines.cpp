// The command lines of the steps as written, the quoting of paths, and what each step runs.
#include "pipeline/MuxCommands.h"
#include "pipeline/PrepCommands.h"
#include "pipeline/ShellQuoting.h"
#include "pipeline/SingleRunCommand.h"
#include "pipeline/StepCommand.h"
#include "pipeline/VideoCommand.h"

#include <QProcess>
#include <QtTest>

namespace {

// Tools resolve under /R, so every expected line names "/R/ffmpeg", "/R/faac", "/R/mp4creator" and
// so on.
const ToolPaths kTools{QStringLiteral("/R")};
// The project folder that takes the intermediate files (sample.avi, sample.wav, sample.h264,
// encodage.log) in the expected lines.
const QString kProject = QStringLiteral("/Out/KestrTMP20070412153005.kestrtmp");

// A job without audio: mpeg4 in avi, one pass, 1200 kbit/s, 25.00 fps, 640x480, -hq and -4mv.
JobSettings example() {
    // "filters" begins with a space: it is pasted as it stands after the -s option, which gives
    // "-s 640x480 -hq -4mv" in the expected lines.
    return {{"source", "/In/S.mov"},
            {"DV", "0"},
            {"duree", "3"},
            {"destination", "/Out/D.avi"},
            {"framepump", "0"},
            {"filters", " -hq -4mv"},
            {"videoCodec", "mpeg4"},
            {"extension", "avi"},
            {"nbPass", "1"},
            {"framerate", "25.00"},
            {"debitVideo", "1200"},
            {"dimensions", "640x480"},
            {"freq", "8"}};
}

// Works on a copy, so example() stays silent. The 2 channels and 128 kbit/s show up as "-ab 128
// -ac 2" for ffmpeg and "-b 128 --channels 2" for faac.
JobSettings withAudio(JobSettings settings, const QString& codec) {
    settings.insert("codecAudio", codec);
    settings.insert("canaux", "2");
    settings.insert("debitAudio", "128");
    return settings;
}

// The shell parses the quoted word just as it would in a step's line. printf %s adds no newline,
// so the output must equal the path exactly. Any $, backquote or quote left unescaped would change
// what is printed.
QString shellEcho(const QString& word) {
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf %s ") + word});
    shell.waitForFinished();
    return QString::fromUtf8(shell.readAllStandardOutput());
}

} // namespace

class TestCommandLines final : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the settings, the pass as a string ("0" for a single pass, "1" or "2" for two
    // passes) and the whole expected line.
    void videoLines_data() {
        QTest::addColumn<JobSettings>("settings");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("line");

        // Every ffmpeg line starts with the quoted program, -y to overwrite, and the quoted
        // source.
        const QString head = QStringLiteral("\"/R/ffmpeg\" -y -i \"/In/S.mov\"");
        // mpeg4 in AVI gets the DX50 tag. Without audio the video writes the destination itself,
        // so -an comes right before it.
        QTest::newRow("the example")
            << example() << "0"
            << head + " -f avi -vcodec mpeg4 -vtag DX50 -b 1200 -r 25.00 -s 640x480 -hq -4mv "
                      "-an \"/Out/D.avi\"";

        JobSettings twoPass = example();
        twoPass.insert("nbPass", "2");
        // The first pass leaves out " -hq -4mv" and adds -pass 1 with the log in the project
        // folder. Both passes still name the destination.
        QTest::newRow("first pass: no filters")
            << twoPass << "1"
            << head +
                   " -f avi -vcodec mpeg4 -vtag DX50 -b 1200 -r 25.00 -s 640x480"
                   " -pass 1 -passlogfile \"" +
                   kProject + "/encodage.log\" -an \"/Out/D.avi\"";
        QTest::newRow("second pass: filters and log")
            << twoPass << "2"
            << head +
                   " -f avi -vcodec mpeg4 -vtag DX50 -b 1200 -r 25.00 -s 640x480 -hq -4mv -pass 2 "
                   "-passlogfile \"" +
                   kProject + "/encodage.log\" -an \"/Out/D.avi\"";

        // Xvid in MP4 has no -vtag. The empty filters leave no extra space: "-s 640x480 -an".
        JobSettings xvidMp4 = example();
        xvidMp4.insert("videoCodec", "xvid");
        xvidMp4.insert("extension", "mp4");
        xvidMp4.insert("destination", "/Out/D.mp4");
        xvidMp4.insert("filters", "");
        QTest::newRow("xvid in mp4: no tag; empty filters")
            << xvidMp4 << "0" << head + " -f mp4 -vcodec xvid -b 1200 -r 25.00 -s 640x480 -an \"/Out/D.mp4\"";

        // The same Xvid codec in AVI gets the XVID tag, so the tag depends on the container as
        // well as the codec.
        JobSettings xvidAvi = example();
        xvidAvi.insert("videoCodec", "xvid");
        QTest::newRow("xvid in avi")
            << xvidAvi << "0"
            << head + " -f avi -vcodec xvid -vtag XVID -b 1200 -r 25.00 -s 640x480 -hq -4mv "
                      "-an \"/Out/D.avi\"";

        // H.264 in AVI gets no tag and still writes the destination directly.
        JobSettings h264Avi = example();
        h264Avi.insert("videoCodec", "h264");
        QTest::newRow("H.264 in avi writes the destination")
            << h264Avi << "0"
            << head + " -f avi -vcodec h264 -b 1200 -r 25.00 -s 640x480 -hq -4mv -an \"/Out/D.avi\"";

        // In MP4, H.264 is written as a raw stream (-f h264) to sample.h264 in the project, which
        // the muxing step wraps with mp4creator.
        JobSettings h264Mp4 = h264Avi;
        h264Mp4.insert("extension", "mp4");
        h264Mp4.insert("filters", "");
        QTest::newRow("H.264 in MP4: raw stream in the project")
            << h264Mp4 << "0"
            << head + " -f h264 -vcodec h264 -b 1200 -r 25.00 -s 640x480 -an \"" + kProject +
                   "/sample.h264\"";

        // With sound, the video goes to sample.<extension> in the project instead of the
        // destination and keeps -an. The muxing joins the sound later.
        QTest::newRow("audio: video in the project")
            << withAudio(example(), "mp3") << "0"
            << head + " -f avi -vcodec mpeg4 -vtag DX50 -b 1200 -r 25.00 -s 640x480 -hq -4mv -an \"" +
                   kProject + "/sample.avi\"";

        // The crop options come after -r and before -s, in the order top, bottom, left, right.
        JobSettings cropped = example();
        cropped.insert("cropTop", "8");
        cropped.insert("cropBottom", "6");
        cropped.insert("cropLeft", "4");
        cropped.insert("cropRight", "2");
        QTest::newRow("crop")
            << cropped << "0"
            << head + " -f avi -vcodec mpeg4 -vtag DX50 -b 1200 -r 25.00 -croptop 8 -cropbottom 6"
                      " -cropleft 4 -cropright 2 -s 640x480 -hq -4mv -an \"/Out/D.avi\"";

        JobSettings framepump = example();
        framepump.insert("framepump", "1");
        framepump.insert("srcdim", "-w 720 -h 576");
        // framepump reads the source and pipes it to ffmpeg, which reads yuv4mpegpipe from
        // standard input ("-i -"). srcdim is inserted as it stands. The spacing is compared
        // character by character.
        QTest::newRow("framepump: two spaces, a bar, two spaces before -f")
            << framepump << "0"
            << "\"/R/framepump\"  -w 720 -h 576 -F 25:1 -a 4:3 -f -s \"/In/S.mov\"| \"/R/ffmpeg\" -f "
               "yuv4mpegpipe -y"
               " -i -  -f avi -vcodec mpeg4 -vtag DX50 -b 1200 -r 25.00 -s 640x480 -hq -4mv -an "
               "\"/Out/D.avi\"";
    }

    void videoLines() {
        QFETCH(JobSettings, settings);
        QFETCH(QString, pass);
        // QTEST compares the built line with the "line" column of the current row.
        QTEST(videoCommandLine(settings, pass, kProject, kTools), "line");
    }

    // Jobs of one ffmpeg run per pass: picture, sound and metadata together, the encoder's speed preset,
    // passes and constant quality in the encoder's own terms, the MP4 index in front.
    void singleRunLines_data() {
        // Each row gives the settings, the pass and the whole expected line, as for videoLines.
        QTest::addColumn<JobSettings>("settings");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("line");

        // Each line starts by mapping only the first video stream of the first input. Sound is
        // mapped separately, and only when the pass writes it.
        const QString head = QStringLiteral("\"/R/ffmpeg\" -y -i \"/In/S.mov\" -map 0:V:0");
        const QString log = kProject + QStringLiteral("/encodage.log");

        // Two passes of H.265 to MP4 with AAC sound. The pass number and stats file go into
        // -x265-params rather than ffmpeg's -pass and -passlogfile.
        JobSettings h265 = withAudio(example(), "aac");
        h265.insert("videoCodec", "h265");
        h265.insert("extension", "mp4");
        h265.insert("destination", "/Out/D.mp4");
        h265.insert("filters", "");
        h265.insert("nbPass", "2");
        // The first pass writes to /dev/null with -f null and drops sound, subtitles and data. It
        // still carries -vtag hvc1 and the bitrate.
        QTest::newRow("H.265 MP4, first pass: statistics only, no sound, nothing written")
            << h265 << "1"
            << head +
                   " -map_metadata 0 -f null -vcodec libx265 -vtag hvc1 -preset veryfast -b 1200 -r 25.00"
                   " -s 640x480 -x265-params \"pass=1:stats=" +
                   log + "\" -an -sn -dn /dev/null";
        // The second pass adds -map 0:a:0 and the AAC options. It writes the destination with
        // -movflags +faststart.
        QTest::newRow("H.265 MP4, second pass: sound, tag and index in front")
            << h265 << "2"
            << head +
                   " -map 0:a:0 -map_metadata 0 -f mp4 -vcodec libx265 -vtag hvc1 -preset veryfast -b 1200"
                   " -r 25.00 -s 640x480 -x265-params \"pass=2:stats=" +
                   log + "\" -acodec aac -ab 128 -ac 2 -sn -dn -movflags +faststart \"/Out/D.mp4\"";

        // VP9 in WebM with Opus sound, one pass.
        JobSettings vp9 = withAudio(example(), "opus");
        vp9.insert("videoCodec", "vp9");
        vp9.insert("extension", "webm");
        vp9.insert("destination", "/Out/D.webm");
        vp9.insert("filters", "");
        // A single pass uses the real-time deadline. The two-pass row below switches to "good" and
        // uses ffmpeg's own -pass and -passlogfile.
        QTest::newRow("VP9 WebM, one pass: the real-time preset")
            << vp9 << "0"
            << head + " -map 0:a:0 -map_metadata 0 -f webm -vcodec libvpx-vp9 -deadline realtime -cpu-used 5"
                      " -row-mt 1 -b 1200 -r 25.00 -s 640x480 -acodec libopus -ab 128 -ac 2 -sn -dn"
                      " \"/Out/D.webm\"";
        JobSettings vp9Passes = vp9;
        vp9Passes.insert("nbPass", "2");
        QTest::newRow("VP9 WebM, second of two passes: the good preset, which keeps statistics")
            << vp9Passes << "2"
            << head +
                   " -map 0:a:0 -map_metadata 0 -f webm -vcodec libvpx-vp9 -deadline good -cpu-used 5"
                   " -row-mt 1 -b 1200 -r 25.00 -s 640x480 -pass 2 -passlogfile \"" +
                   log + "\" -acodec libopus -ab 128 -ac 2 -sn -dn \"/Out/D.webm\"";
        // Setting "quality" to 31 replaces "-b 1200" with "-crf 31 -b 0", so the bitrate sets no
        // ceiling.
        JobSettings vp9Quality = vp9;
        vp9Quality.insert("quality", "31");
        QTest::newRow("VP9 at constant quality: no bitrate ceiling")
            << vp9Quality << "0"
            << head + " -map 0:a:0 -map_metadata 0 -f webm -vcodec libvpx-vp9 -deadline realtime -cpu-used 5"
                      " -row-mt 1 -crf 31 -b 0 -r 25.00 -s 640x480 -acodec libopus -ab 128 -ac 2 -sn -dn"
                      " \"/Out/D.webm\"";

        // H.264 at quality 20 in MKV gets "-crf 20" and no -b at all. The mkv extension gives the
        // matroska format, and the " -hq -4mv" filters still follow -s.
        JobSettings h264Quality = example();
        h264Quality.insert("videoCodec", "h264");
        h264Quality.insert("extension", "mkv");
        h264Quality.insert("destination", "/Out/D.mkv");
        h264Quality.insert("quality", "20");
        QTest::newRow("H.264 MKV at constant quality, silent, with the encoder options")
            << h264Quality << "0"
            << head + " -map_metadata 0 -f matroska -vcodec libx264 -crf 20 -r 25.00 -s 640x480 -hq -4mv -an"
                      " -sn -dn \"/Out/D.mkv\"";
    }

    void singleRunLines() {
        QFETCH(JobSettings, settings);
        QFETCH(QString, pass);
        // Takes the same arguments as videoCommandLine.
        QTEST(singleRunCommandLine(settings, pass, kProject, kTools), "line");
    }

    // Inside double quotes only the double quote, $, backquote and backslash get a backslash.
    // Single quotes and non-ASCII letters pass unchanged. For example, /a"b.mov becomes
    // "/a\"b.mov".
    void quoting_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "/Movies/My Movie.mov"
                               << "\"/Movies/My Movie.mov\"";
        QTest::newRow("non-ASCII") << "/Films/Été à Paris.mov"
                                   << "\"/Films/Été à Paris.mov\"";
        QTest::newRow("double quote") << "/a\"b.mov"
                                      << "\"/a\\\"b.mov\"";
        QTest::newRow("dollar") << "/$HOME/x.mov"
                                << "\"/\\$HOME/x.mov\"";
        QTest::newRow("backquote") << "/`id`.mov"
                                   << "\"/\\`id\\`.mov\"";
        QTest::newRow("backslash") << "/a\\b.mov"
                                   << "\"/a\\\\b.mov\"";
        // The $ before "(touch x)" is escaped, so the shell prints the text instead of running
        // touch. The single quote needs nothing inside double quotes.
        QTest::newRow("single quote and command") << "/it's $(touch x).mov"
                                                  << "\"/it's \\$(touch x).mov\"";
    }

    void quoting() {
        QFETCH(QString, path);
        QFETCH(QString, quoted);
        // Three checks on each path: the exact quoted text, the shell reading it back as one word
        // with nothing run, and unquotedWord undoing quotedPath.
        QCOMPARE(quotedPath(path), quoted);
        // The shell reads back exactly the path, as one word, and runs nothing.
        QCOMPARE(shellEcho(quotedPath(path)), path);
        QCOMPARE(unquotedWord(quotedPath(path)), path);
    }

    // The quoted word with an escaped quote and a bar inside stays one word. A ";" glued to "-"
    // still splits off as an operator. The double space yields no empty token. Each token's begin
    // and end are offsets into the line that give back its text.
    void tokens() {
        const QString line = QStringLiteral("\"/R/a b\"  -w 1 \"x\\\"|y\"| \"/R/f\" -i -; z");
        const QList<ShellToken> tokens = shellTokens(line);
        QStringList texts;
        for (const ShellToken& token : tokens) {
            texts << token.text;
            QCOMPARE(line.mid(token.begin, token.end - token.begin), token.text);
        }
        QCOMPARE(texts,
                 (QStringList{"\"/R/a b\"", "-w", "1", "\"x\\\"|y\"", "|", "\"/R/f\"", "-i", "-", ";", "z"}));
        // Token 4 is the bare bar, an operator; token 3 is the quoted word that contains a bar, a
        // word.
        QCOMPARE(tokens.at(4).kind, ShellToken::Kind::Operator);
        QCOMPARE(tokens.at(3).kind, ShellToken::Kind::Word);
    }

    // The MP3 sound is encoded by ffmpeg from the extracted sample.wav to sample.mp3 in the
    // project, with -vn dropping any picture.
    void audioLines() {
        const JobSettings mp3 = withAudio(example(), "mp3");
        QCOMPARE(audioEncodingCommandLine(mp3, kProject, kTools),
                 "\"/R/ffmpeg\" -y -i \"" + kProject + "/sample.wav\" -vn -acodec mp3 -ab 128 -ac 2 \"" +
                     kProject + "/sample.mp3\"");
    }

    // faac is told the chosen bitrate and channels, which the size target has counted.
    void aacLines_data() {
        // Each row gives the bitrate and channel settings and the options expected between
        // "/R/faac" and the input.
        QTest::addColumn<QString>("debitAudio");
        QTest::addColumn<QString>("canaux");
        QTest::addColumn<QString>("options");
        QTest::newRow("stereo 128") << "128"
                                    << "2"
                                    << " -b 128 --channels 2";
        QTest::newRow("mono 64") << "64"
                                 << "1"
                                 << " -b 64 --channels 1";
        QTest::newRow("stereo 160") << "160"
                                    << "2"
                                    << " -b 160 --channels 2";
        // Empty settings leave both options out, so faac uses its own defaults.
        QTest::newRow("no bitrate or channels: faac decides") << ""
                                                              << ""
                                                              << "";
        // A bitrate that is not a number and zero channels give no options at all, so nothing from
        // the settings reaches the shell.
        QTest::newRow("nonsense is not passed on") << "x; rm"
                                                   << "0"
                                                   << "";
    }
    void aacLines() {
        QFETCH(QString, debitAudio);
        QFETCH(QString, canaux);
        QFETCH(QString, options);
        JobSettings aac = withAudio(example(), "aac");
        aac.insert("debitAudio", debitAudio);
        aac.insert("canaux", canaux);
        // faac gets no output option here; the line ends with the quoted sample.wav.
        QCOMPARE(audioEncodingCommandLine(aac, kProject, kTools),
                 "\"/R/faac\"" + options + " \"" + kProject + "/sample.wav\"");
    }

    // A DV setting of 1 picks DV.set; 0 or no value picks sv3.set.
    void prepArguments() {
        QCOMPARE(exportSettingsFile(1), QStringLiteral("DV.set"));
        QCOMPARE(exportSettingsFile(0), QStringLiteral("sv3.set"));
        QCOMPARE(exportSettingsFile(std::nullopt), QStringLiteral("sv3.set"));
        // The export writes sample.mov into the project as a mov, with the settings file after -s.
        QCOMPARE(
            exportArguments("/In/S.mov", kProject, "/R/DV.set"),
            (QStringList{"-i", "/In/S.mov", "-o", kProject + "/sample.mov", "-s", "/R/DV.set", "-f", "mov"}));
        JobSettings settings = example();
        // freq "8" picks wav48.set and "4" picks wav44.set. The extraction writes sample.wav in
        // the project.
        QCOMPARE(extractionSettingsFile(settings), QStringLiteral("wav48.set"));
        settings.insert("freq", "4");
        QCOMPARE(extractionSettingsFile(settings), QStringLiteral("wav44.set"));
        QCOMPARE(extractionArguments(settings, kProject, "/R/wav44.set"),
                 (QStringList{"-i", "/In/S.mov", "-o", kProject + "/sample.wav", "-s", "/R/wav44.set", "-f",
                              "wav"}));
    }

    void muxing() {
        const JobSettings mp3Avi = withAudio(example(), "mp3");
        // For MP3 in AVI, ffmpeg copies both streams. "-f avi" sits before the first input so that
        // it applies to the video file.
        QCOMPARE(ffmpegMuxArguments(mp3Avi, kProject),
                 (QStringList{"-y", "-f", "avi", "-i", kProject + "/sample.avi", "-i",
                              kProject + "/sample.mp3", "-vcodec", "copy", "-acodec", "copy", "/Out/D.avi"}));

        JobSettings h264Mp4 = example();
        h264Mp4.insert("videoCodec", "h264");
        h264Mp4.insert("extension", "mp4");
        h264Mp4.insert("destination", "/Out/D.mp4");
        // mp4creator takes the raw H.264 with -rate taken from the framerate setting, 25.00.
        const QString video = "\"/R/mp4creator\" \"" + kProject + "/sample.h264\" -rate=25.00 \"/Out/D.mp4\"";
        QCOMPARE(mp4creatorCommandLine(h264Mp4, kProject, kTools), video);
        // With sound, the audio line comes first and the video line follows after "; ". AAC adds
        // -aac-profile=4 and MP3 adds nothing.
        QCOMPARE(mp4creatorCommandLine(withAudio(h264Mp4, "aac"), kProject, kTools),
                 "\"/R/mp4creator\" \"" + kProject + "/sample.aac\" -aac-profile=4 \"/Out/D.mp4\"; " + video);
        QCOMPARE(mp4creatorCommandLine(withAudio(h264Mp4, "mp3"), kProject, kTools),
                 "\"/R/mp4creator\" \"" + kProject + "/sample.mp3\" \"/Out/D.mp4\"; " + video);
        // AC3 sound is muxed from sample.mp3, as the expected path shows.
        QCOMPARE(muxAudioPath(withAudio(h264Mp4, "ac3"), kProject), kProject + "/sample.mp3");

        // The step runs one mp4creator adding both tracks, in the written order.
        const StepCommand step =
            buildStepCommand({Etape::Muxing, {}}, withAudio(h264Mp4, "aac"), kProject, kTools, {});
        // The written line keeps the two mp4creator commands. The line actually run is a single
        // mp4creator with the AAC first and the H.264 second, given to the shell as its last
        // argument.
        QCOMPARE(step.writtenCommandLine, mp4creatorCommandLine(withAudio(h264Mp4, "aac"), kProject, kTools));
        QCOMPARE(step.commandLine, "\"/R/mp4creator\" \"" + kProject + "/sample.aac\" -aac-profile=4 \"" +
                                       kProject + "/sample.h264\" -rate=25.00 \"/Out/D.mp4\"");
        QCOMPARE(step.arguments.last(), step.commandLine);
        // Without sound, the run line is just the video's mp4creator line.
        QCOMPARE(buildStepCommand({Etape::Muxing, {}}, h264Mp4, kProject, kTools, {}).commandLine,
                 "\"/R/mp4creator\" \"" + kProject + "/sample.h264\" -rate=25.00 \"/Out/D.mp4\"");
    }

    // A two-pass job whose sound ffmpeg joins: the second pass copies the encoded sound in, as a second
    // input right after the movie's (options before an input would apply to it), and the muxing only moves
    // the movie into place. The line as written keeps its -an.
    void soundJoinedInSecondPass_data() {
        // Two passes with MP3 are joined, whether in AVI, from framepump or with Xvid in MP4. One
        // pass, no sound, and H.264 in MP4 are not.
        QTest::addColumn<JobSettings>("settings");
        QTest::addColumn<bool>("joined");
        JobSettings twoPasses = withAudio(example(), "mp3");
        twoPasses.insert("nbPass", "2");
        QTest::newRow("MP3 in AVI, two passes") << twoPasses << true;
        JobSettings framepump = twoPasses;
        framepump.insert("framepump", "1");
        framepump.insert("srcdim", "-w 720 -h 576");
        QTest::newRow("from framepump's stream") << framepump << true;
        JobSettings xvidMp4 = twoPasses;
        xvidMp4.insert("videoCodec", "xvid");
        xvidMp4.insert("extension", "mp4");
        xvidMp4.insert("destination", "/Out/D.mp4");
        QTest::newRow("MP3 with Xvid in MP4") << xvidMp4 << true;
        QTest::newRow("one pass: the sound is not ready") << withAudio(example(), "mp3") << false;
        JobSettings silent = example();
        silent.insert("nbPass", "2");
        QTest::newRow("no sound") << silent << false;
        JobSettings h264Mp4 = withAudio(twoPasses, "aac");
        h264Mp4.insert("videoCodec", "h264");
        h264Mp4.insert("extension", "mp4");
        QTest::newRow("H.264 in MP4: mp4creator joins") << h264Mp4 << false;
    }

    void soundJoinedInSecondPass() {
        QFETCH(JobSettings, settings);
        QFETCH(bool, joined);
        QCOMPARE(joinsSoundInSecondPass(settings), joined);
        const StepCommand pass = buildStepCommand({Etape::SecondPass, "2"}, settings, kProject, kTools, {});
        const StepCommand mux = buildStepCommand({Etape::Muxing, {}}, settings, kProject, kTools, {});
        // When the sound is not joined, the second pass maps no streams and the muxing is not a
        // move.
        if (!joined) {
            QVERIFY(!pass.commandLine.contains(QStringLiteral("-map")));
            QVERIFY(mux.program != QStringLiteral("/bin/mv"));
            return;
        }
        // The line as written still ends with -an and the project's sample.<extension>.
        QVERIFY(pass.writtenCommandLine.endsWith(" -an \"" + kProject + "/sample." +
                                                 settings.value("extension") + "\""));
        const QString sound = "-i \"" + kProject + "/sample.mp3\" ";
        // With framepump the movie arrives on standard input, so the sound input follows "-i - ".
        const QString input = settings.value("framepump") == "1" ? QStringLiteral("-i - ")
                                                                 : QStringLiteral("-i \"/In/S.mov\" ");
        QVERIFY2(pass.commandLine.contains(input + sound), qPrintable(pass.commandLine));
        // The first input's video and the second input's first audio are mapped, and the sound is
        // copied without re-encoding. The pass writes into the project, never the destination.
        QVERIFY2(pass.commandLine.endsWith(" -map 0:V:0 -map 1:a:0 -acodec copy \"" + kProject + "/sample." +
                                           settings.value("extension") + "\""),
                 qPrintable(pass.commandLine));
        QVERIFY(!pass.commandLine.contains(QStringLiteral(" -an ")));
        QVERIFY(!pass.writesDestination);
        QCOMPARE(mux.program, QStringLiteral("/bin/mv"));
        // The muxing moves the finished file onto the destination. "--" ends mv's options, so a
        // path that starts with "-" is not read as one. The move needs no tool from the resources.
        QCOMPARE(mux.arguments, (QStringList{"-f", "--", kProject + "/sample." + settings.value("extension"),
                                             settings.value("destination")}));
        QVERIFY(mux.writesDestination);
        QVERIFY(mux.tools.isEmpty());
        // The first pass runs beside the sound's steps, before the sound exists.
        const StepCommand first = buildStepCommand({Etape::VideoPass, "1"}, settings, kProject, kTools, {});
        // The first pass runs beside the sound's steps, so its line must not name the sound file.
        QVERIFY(!first.commandLine.contains(QStringLiteral("sample.mp3")));
    }

    // A DV job with AAC sound and H.264 in MP4 plans five steps: export, extraction, faac, video,
    // and mp4creator muxing.
    void stepCommands() {
        // A DV job with audio: the export's movie replaces the source for the later steps.
        JobSettings settings = withAudio(example(), "aac");
        settings.insert("DV", "1");
        settings.insert("videoCodec", "h264");
        settings.insert("extension", "mp4");
        const QList<StepCommand> commands = plannedCommands(settings, kProject, kTools, 1);
        QCOMPARE(commands.size(), 5);

        QCOMPARE(commands[0].program, QStringLiteral("/R/Reframer"));
        // Index 5 is the settings file, by the order -i, source, -o, output, -s, settings.
        QCOMPARE(commands[0].arguments.at(5), QStringLiteral("/R/DV.set"));
        // newSource makes the later steps read the exported sample.mov instead of the original
        // source.
        QCOMPARE(commands[0].newSource, kProject + "/sample.mov");
        QVERIFY(!commands[0].writesDestination);

        QCOMPARE(commands[1].program, QStringLiteral("/R/Reframer"));
        // The extraction's input, right after -i, is the exported movie.
        QCOMPARE(commands[1].arguments.at(1), kProject + "/sample.mov");

        // bash with pipefail: a failure anywhere in a pipe or a list fails the step.
        QCOMPARE(commands[2].program, QStringLiteral("/bin/bash"));
        // The faac line is the -c script. Its 128 and 2 come from withAudio.
        QCOMPARE(commands[2].arguments,
                 (QStringList{"-o", "pipefail", "-e", "-c",
                              "\"/R/faac\" -b 128 --channels 2 \"" + kProject + "/sample.wav\""}));
        // A resource tool's step gets the resources' library path and lists the tool by name.
        QVERIFY(commands[2].resourcesLibraryPath);
        QCOMPARE(commands[2].tools, QStringList{"faac"});

        QCOMPARE(commands[3].program, QStringLiteral("/bin/bash"));
        // The written line keeps "-f h264 -vcodec h264 -b 1200", while the line run names libx264,
        // sets -pix_fmt yuv420p and writes the bitrate as "-b:v 1200k". The two lines differ on
        // purpose.
        QVERIFY(commands[3].writtenCommandLine.contains(" -i \"" + kProject +
                                                        "/sample.mov\" -f h264 -vcodec h264 -b 1200"));
        QCOMPARE(commands[3].arguments.last(), commands[3].commandLine);
        QVERIFY(commands[3].commandLine.contains(" -vcodec libx264 -pix_fmt yuv420p -b:v 1200k "));
        QVERIFY(!commands[3].writesDestination);

        QCOMPARE(commands[4].tools, QStringList{"mp4creator"});
        // Only the muxing writes the destination, and it removes any old file there first.
        QVERIFY(commands[4].writesDestination && commands[4].removesDestinationFirst &&
                commands[4].resourcesLibraryPath);

        // Without audio and not H.264 in MP4, the video writes the destination; the muxing runs ffmpeg
        // itself.
        const StepCommand video = buildStepCommand({Etape::VideoPass, "0"}, example(), kProject, kTools, {});
        QVERIFY(video.writesDestination);
        QCOMPARE(video.tools, QStringList{"ffmpeg"});
        const StepCommand mux =
            buildStepCommand({Etape::Muxing, {}}, withAudio(example(), "mp3"), kProject, kTools, {});
        QCOMPARE(mux.program, QStringLiteral("/R/ffmpeg"));
        QCOMPARE(mux.arguments.first(), QStringLiteral("-y"));
        // In logLine the arguments are joined with single spaces and only the program is quoted,
        // so the project paths appear unquoted.
        QCOMPARE(mux.logLine(), "\"/R/ffmpeg\" -y -f avi -i " + kProject + "/sample.avi -i " + kProject +
                                    "/sample.mp3 -vcodec copy -acodec copy /Out/D.avi");

        // ffmpeg gives H.264 read from an AVI no presentation times: the muxing makes them.
        JobSettings h264AviMp3 = withAudio(example(), "mp3");
        h264AviMp3.insert("videoCodec", "h264");
        // "-fflags +genpts" comes before "-f avi" and the video input, so it applies to reading
        // that AVI.
        QCOMPARE(buildStepCommand({Etape::Muxing, {}}, h264AviMp3, kProject, kTools, {}).logLine(),
                 "\"/R/ffmpeg\" -y -fflags +genpts -f avi -i " + kProject + "/sample.avi -i " + kProject +
                     "/sample.mp3 -vcodec copy -acodec copy /Out/D.avi");

        JobSettings framepump = example();
        framepump.insert("framepump", "1");
        framepump.insert("srcdim", "-w 720 -h 576");
        // A framepump step lists both tools in the pipe's order.
        QCOMPARE(buildStepCommand({Etape::VideoPass, "0"}, framepump, kProject, kTools, {}).tools,
                 (QStringList{"framepump", "ffmpeg"}));
    }
};

QTEST_GUILESS_MAIN(TestCommandLines)
#include "tst_commandlines.moc"
