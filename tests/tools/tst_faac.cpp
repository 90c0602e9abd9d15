// faac: "faac [-b KBPS] [--channels N] IN.wav" writes IN.aac (ADTS AAC) beside the input and prints its
// progress as " NN%" lines.

#include "AacEncoding.h"
#include "MovieFixtures.h"
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

// Tests faac's helpers directly: the output name, argument parsing and the ffmpeg arguments. It
// then runs the built tool on WAV files made by ffmpeg and checks the AAC it writes with ffprobe
// and ffmpeg.
class TestFaac final : public QObject {
    Q_OBJECT

private:
    // A stereo WAV file of the given rate and length, made by ffmpeg.
    static QString makeWav(const QString& folder, const QString& name, int rate, double seconds = 2.0,
                           int channels = 2) {
        // MovieFixtures builds the file: -vn leaves video out so only sound is written, and -ac
        // sets the channel count. Callers treat an empty path as a failure to make it.
        MovieFixtures::MovieSpec request;
        request.fileName = name;
        request.audioRate = rate;
        request.seconds = seconds;
        request.extraArguments = {QStringLiteral("-vn"), QStringLiteral("-ac"), QString::number(channels)};
        return MovieFixtures::make(folder, request);
    }

    // Returns an empty array when the file cannot be opened, so a missing file compares unequal to
    // real content.
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Only a real extension is replaced. A dot in a folder name or the leading dot of a hidden
    // file does not count, so "/p/.wav" gains ".aac". An upper-case ".WAV" is replaced too.
    void outputNames_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("wav") << "/p/sample.wav"
                             << "/p/sample.aac";
        QTest::newRow("capitals") << "/p/Take.WAV"
                                  << "/p/Take.aac";
        QTest::newRow("no extension") << "/p.d/sample"
                                      << "/p.d/sample.aac";
        QTest::newRow("two dots") << "film.v2.wav"
                                  << "film.v2.aac";
        QTest::newRow("hidden file") << "/p/.wav"
                                     << "/p/.wav.aac";
    }
    void outputNames() {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(QString::fromStdString(faac::aacPathFor(input.toStdString())), output);
    }

    void commandLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("kbps"); // 0: not given
        QTest::addColumn<int>("channels");
        QTest::newRow("the input alone") << QStringList{"in.wav"} << "in.wav" << 0 << 0;
        // Options may come before or after the input, and a path with a space stays one argument.
        QTest::newRow("bitrate and channels first")
            << QStringList{"-b", "96", "--channels", "1", "in.wav"} << "in.wav" << 96 << 1;
        QTest::newRow("options after the input")
            << QStringList{"in.wav", "--channels", "2", "-b", "160"} << "in.wav" << 160 << 2;
        QTest::newRow("bitrate only") << QStringList{"-b", "8", "a b.wav"} << "a b.wav" << 8 << 0;
    }
    void commandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(int, kbps);
        QFETCH(int, channels);
        std::vector<std::string> words;
        for (const QString& argument : arguments)
            words.push_back(argument.toStdString());
        const faac::Request request = faac::parseArguments(words);
        QCOMPARE(QString::fromStdString(request.input), input);
        // An option that was left out stays an empty optional, which is compared here as 0.
        QCOMPARE(request.totalKbps.value_or(0), kbps);
        QCOMPARE(request.channels.value_or(0), channels);
    }

    // The ffmpeg run: -b is the bitrate of all channels together; without it, 64 kbit/s per written channel.
    void encoderArguments_data() {
        QTest::addColumn<int>("kbps");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("sourceChannels");
        QTest::addColumn<QString>("expected");
        // With neither option, the source's channel count sets the rate: 2 channels × 64 = 128000
        // bit/s, and 6 channels give 384000.
        QTest::newRow("as before") << 0 << 0 << 2 << "-i in -map 0:1 -vn -c:a aac -b:a 128000 -f adts out";
        QTest::newRow("5.1 as before: 64 per channel")
            << 0 << 0 << 6 << "-i in -map 0:1 -vn -c:a aac -b:a 384000 -f adts out";
        // -ac appears only when --channels is given, and -b 96 is the whole rate, 96000, not a
        // rate per channel.
        QTest::newRow("mono at 96") << 96 << 1 << 2
                                    << "-i in -map 0:1 -vn -ac 1 -c:a aac -b:a 96000 -f adts out";
        QTest::newRow("mono by default rate")
            << 0 << 1 << 2 << "-i in -map 0:1 -vn -ac 1 -c:a aac -b:a 64000 -f adts out";
        QTest::newRow("source channels at 160")
            << 160 << 0 << 2 << "-i in -map 0:1 -vn -c:a aac -b:a 160000 -f adts out";
    }
    void encoderArguments() {
        QFETCH(int, kbps);
        QFETCH(int, channels);
        QFETCH(int, sourceChannels);
        QFETCH(QString, expected);
        faac::Request request;
        if (kbps > 0)
            request.totalKbps = kbps;
        if (channels > 0)
            request.channels = channels;
        QStringList words;
        // The 1 is the source stream index, which appears as -map 0:1.
        for (const std::string& word : faac::aacArguments("in", 1, sourceChannels, request, "out"))
            words << QString::fromStdString(word);
        QCOMPARE(words.join(QLatin1Char(' ')), expected);
    }

    // A real encoding writes the channels and (within 10 %) the bitrate asked for.
    void encodesAsAsked_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("sourceChannels");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("kbps");
        // Each row gives the options, the WAV's channel count, and the channels and kbit/s the AAC
        // must have.
        QTest::newRow("mono at 96") << QStringList{"-b", "96", "--channels", "1"} << 2 << 1 << 96;
        QTest::newRow("stereo at 160") << QStringList{"-b", "160", "--channels", "2"} << 2 << 2 << 160;
        QTest::newRow("mono, 64 per channel") << QStringList{"--channels", "1"} << 2 << 1 << 64;
        // The input alone: its own channels at 64 kbit/s each, as faac has always encoded.
        QTest::newRow("stereo input alone") << QStringList{} << 2 << 2 << 128;
    }
    void encodesAsAsked() {
        QFETCH(QStringList, options);
        QFETCH(int, sourceChannels);
        QFETCH(int, channels);
        QFETCH(int, kbps);
        QTemporaryDir folder;
        // Writes a four-second WAV at 48 kHz with the row's channel count.
        const QString wav = makeWav(folder.path(), QStringLiteral("in.wav"), 48000, 4.0, sourceChannels);
        QVERIFY(!wav.isEmpty());
        // options << wav puts the input after any options.
        const ToolRun::Result result = ToolRun::run(QStringLiteral("faac"), options << wav);
        QVERIFY2(result.exitCode == 0 && !result.crashed, qPrintable(result.standardError));
        const QJsonObject probe = ToolRun::probe(folder.filePath(QStringLiteral("in.aac")));
        QCOMPARE(ToolRun::streamOf(probe, QStringLiteral("audio")).value(QStringLiteral("channels")).toInt(),
                 channels);
        const double bitrate =
            ToolRun::number(probe.value(QStringLiteral("format")).toObject(), QStringLiteral("bit_rate"));
        // The format's overall rate must be within 10 % of the target, so for 96 it must lie
        // between 86400 and 105600 bit/s.
        QVERIFY2(qAbs(bitrate - kbps * 1000) <= kbps * 100, qPrintable(QString::number(bitrate)));
    }

    void encodesBesideTheInput_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("name");
        QTest::newRow("48 kHz") << 48000 << "sample.wav";
        QTest::newRow("44.1 kHz") << 44100 << "sample.wav";
        // A name with a dollar sign, quotes, backticks, spaces and accented letters must reach the
        // tool and come back in the output name unchanged.
        QTest::newRow("odd name") << 44100 << QStringLiteral("my $ \"take\" `1` été.wav");
    }
    void encodesBesideTheInput() {
        QFETCH(int, rate);
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString wav = makeWav(folder.path(), name, rate);
        QVERIFY(!wav.isEmpty());

        const ToolRun::Result result = ToolRun::run(QStringLiteral("faac"), {wav});
        QVERIFY2(result.exitCode == 0 && !result.crashed, qPrintable(result.standardError));
        // The expected path comes from faac::aacPathFor(), which outputNames tests, so this checks
        // that the file lands beside the input.
        const QString aac = QString::fromStdString(faac::aacPathFor(wav.toStdString()));
        QVERIFY(QFile::exists(aac));
        // Nothing else is left in the folder (no temporary file).
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

        // The output must be a raw ADTS stream, which ffprobe reports as format "aac".
        const QJsonObject probe = ToolRun::probe(aac);
        QCOMPARE(
            probe.value(QStringLiteral("format")).toObject().value(QStringLiteral("format_name")).toString(),
            QStringLiteral("aac"));
        const QJsonObject audio = ToolRun::streamOf(probe, QStringLiteral("audio"));
        QCOMPARE(audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
        QCOMPARE(audio.value(QStringLiteral("channels")).toInt(), 2);
        // The encoding keeps the input's sample rate.
        QCOMPARE(ToolRun::number(audio, QStringLiteral("sample_rate")), double(rate));
        const double bitrate =
            ToolRun::number(probe.value(QStringLiteral("format")).toObject(), QStringLiteral("bit_rate"));
        // The default is stereo at 2 × 64 = 128000 bit/s, with 10 % allowed either way.
        QVERIFY2(qAbs(bitrate - 128000) <= 12800, qPrintable(QString::number(bitrate)));
        const double duration =
            ToolRun::number(probe.value(QStringLiteral("format")).toObject(), QStringLiteral("duration"));
        // The WAV was made two seconds long, and the AAC must come within 0.2 s of that.
        QVERIFY2(qAbs(duration - 2.0) < 0.2, qPrintable(QString::number(duration)));
        // decodeComplaints() already drops the note about estimating a raw stream's duration, so
        // any line left fails the test.
        QVERIFY(ToolRun::decodeComplaints(aac).isEmpty());

        // Progress: whole lines, the three characters before "%" hold the value, rising to 100.
        const QStringList lines = ToolRun::lines(result.standardOutput);
        // Needs at least the "  0%" and "100%" lines.
        QVERIFY(lines.size() >= 2);
        double previous = -1;
        for (const QString& line : lines) {
            // Each line is three right-aligned characters and "%", as in "  0%", " 42%" or "100%",
            // and the last of the three must be a digit.
            QVERIFY2(QRegularExpression(QStringLiteral("^[ 0-9]{2}[0-9]%$")).match(line).hasMatch(),
                     qPrintable(line));
            // Parses the three characters before "%"; a value may repeat but must never fall.
            const double value = line.left(line.indexOf(QLatin1Char('%'))).right(3).trimmed().toDouble();
            QVERIFY(value >= previous);
            previous = value;
        }
        QCOMPARE(lines.first(), QStringLiteral("  0%"));
        QCOMPARE(lines.last(), QStringLiteral("100%"));
    }

    // Sixty seconds of sound give the tool time to report values between 0 and 100, so more than
    // two lines are required.
    void progressOnALongerFile() {
        QTemporaryDir folder;
        const QString wav = makeWav(folder.path(), QStringLiteral("long.wav"), 48000, 60.0);
        QVERIFY(!wav.isEmpty());
        const ToolRun::Result result = ToolRun::run(QStringLiteral("faac"), {wav});
        QCOMPARE(result.exitCode, 0);
        // Something between the ends is reported while it works.
        const QStringList lines = ToolRun::lines(result.standardOutput);
        QVERIFY2(lines.size() > 2, qPrintable(lines.join(QLatin1Char('|'))));
    }

    // Exit code 1 marks a file that cannot be encoded and 2 a command line that cannot be parsed.
    // Each message must appear on standard error, which must begin with "faac: ".
    void badInput_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("missing") << "missing"
                                 << "No such file or directory" << 1;
        QTest::newRow("not sound") << "garbage"
                                   << "not a movie or sound file" << 1;
        QTest::newRow("a folder") << "folder"
                                  << "it is a folder" << 1;
        QTest::newRow("no sound") << "silent"
                                  << "has no sound" << 1;
        QTest::newRow("output is a folder") << "output folder"
                                            << "cannot write" << 1;
        QTest::newRow("unreadable") << "unreadable"
                                    << "Permission denied" << 1;
        QTest::newRow("no argument") << "no argument"
                                     << "usage: faac" << 2;
        QTest::newRow("two arguments") << "two arguments"
                                       << "usage: faac" << 2;
        QTest::newRow("bitrate without a value") << "-b"
                                                 << "-b needs a value" << 2;
        QTest::newRow("bitrate of 0") << "-b 0"
                                      << "-b takes a whole number" << 2;
        QTest::newRow("bitrate not a number") << "-b 96k"
                                              << "-b takes a whole number" << 2;
        QTest::newRow("nine channels") << "--channels 9"
                                       << "--channels takes a whole number from 1 to 8" << 2;
        QTest::newRow("unknown option") << "-q 100"
                                        << "unknown option \"-q\"" << 2;
    }
    void badInput() {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QFETCH(int, exitCode);
        QTemporaryDir folder;
        // Every situation starts from in.wav in the temporary folder, which does not exist yet;
        // "missing" uses that path as it is.
        QStringList arguments{folder.filePath(QStringLiteral("in.wav"))};
        const QString aac = folder.filePath(QStringLiteral("in.aac"));
        if (situation == QLatin1String("garbage")) {
            QFile file(arguments[0]);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        } else if (situation == QLatin1String("folder")) {
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("in.wav")));
        } else if (situation == QLatin1String("silent")) {
            MovieFixtures::MovieSpec request;
            request.fileName = QStringLiteral("in.mov");
            // With audioRate 0 the movie is expected to have no sound stream, which is the "has no
            // sound" case.
            request.audioRate = 0;
            arguments = {MovieFixtures::make(folder.path(), request)};
        } else if (situation == QLatin1String("output folder")) {
            QVERIFY(!makeWav(folder.path(), QStringLiteral("in.wav"), 48000).isEmpty());
            // A folder at the path where in.aac would go makes the write fail, and the check after
            // the run expects it to still be a folder.
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("in.aac")));
        } else if (situation == QLatin1String("unreadable")) {
            // A process running as root reads files whatever their permissions, so this case
            // cannot fail there and is skipped.
            if (geteuid() == 0)
                QSKIP("the super-user reads every file");
            QVERIFY(!makeWav(folder.path(), QStringLiteral("in.wav"), 48000).isEmpty());
            // Leaves only the owner's write permission, so reading the file is refused.
            QFile::setPermissions(arguments[0], QFileDevice::WriteOwner);
        } else if (situation == QLatin1String("no argument")) {
            arguments.clear();
        } else if (situation == QLatin1String("two arguments")) {
            // The same path twice counts as two inputs, which is a usage error.
            arguments << arguments[0];
        } else if (situation.startsWith(QLatin1Char('-'))) {
            QVERIFY(!makeWav(folder.path(), QStringLiteral("in.wav"), 48000).isEmpty());
            // Situations that start with "-" are option words added after a valid input, so only
            // the options can cause the error.
            arguments += situation.split(QLatin1Char(' ')); // options may follow the input
        }
        const ToolRun::Result result = ToolRun::run(QStringLiteral("faac"), arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.standardError.contains(message), qPrintable(result.standardError));
        QVERIFY2(result.standardError.startsWith(QStringLiteral("faac: ")), qPrintable(result.standardError));
        // Unless a folder was put there, a failed run must leave no output file.
        if (situation == QLatin1String("output folder"))
            QVERIFY(QFileInfo(aac).isDir());
        else
            QVERIFY(!QFile::exists(aac));
    }

    // A failed encoding leaves an AAC file already there as it was.
    void failureKeepsAnExistingOutput() {
        // 4096 bytes of 'x' are not a media file, so the encoding fails with exit code 1.
        QTemporaryDir folder;
        const QString wav = folder.filePath(QStringLiteral("in.wav"));
        QFile garbage(wav);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
        garbage.close();
        const QString aac = folder.filePath(QStringLiteral("in.aac"));
        QFile existing(aac);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("earlier");
        existing.close();
        QCOMPARE(ToolRun::run(QStringLiteral("faac"), {wav}).exitCode, 1);
        QCOMPARE(contents(aac), QByteArray("earlier"));
        // Two entries, the input and the old output, show that no temporary file was left behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestFaac)
#include "tst_faac.moc"
