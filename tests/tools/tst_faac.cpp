// faac: "faac IN.wav" writes IN.aac (ADTS AAC) beside the input and prints its progress as " NN%" lines.

#include "AacEncoding.h"
#include "MovieFixtures.h"
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

class TestFaac final : public QObject {
    Q_OBJECT

private:
    // A stereo WAV file of the given rate and length, made by ffmpeg.
    static QString makeWav(const QString& folder, const QString& name, int rate, double seconds = 2.0) {
        MovieFixtures::MovieSpec request;
        request.fileName = name;
        request.audioRate = rate;
        request.seconds = seconds;
        request.extraArguments = {QStringLiteral("-vn"), QStringLiteral("-ac"), QStringLiteral("2")};
        return MovieFixtures::make(folder, request);
    }

    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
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

    void bitrates() {
        QCOMPARE(faac::aacBitrateFor(2), 128000);
        QCOMPARE(faac::aacBitrateFor(1), 64000);
        QCOMPARE(faac::aacBitrateFor(6), 384000);
    }

    void encodesBesideTheInput_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("name");
        QTest::newRow("48 kHz") << 48000 << "sample.wav";
        QTest::newRow("44.1 kHz") << 44100 << "sample.wav";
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
        const QString aac = QString::fromStdString(faac::aacPathFor(wav.toStdString()));
        QVERIFY(QFile::exists(aac));
        // Nothing else is left in the folder (no temporary file).
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

        const QJsonObject probe = ToolRun::probe(aac);
        QCOMPARE(
            probe.value(QStringLiteral("format")).toObject().value(QStringLiteral("format_name")).toString(),
            QStringLiteral("aac"));
        const QJsonObject audio = ToolRun::streamOf(probe, QStringLiteral("audio"));
        QCOMPARE(audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
        QCOMPARE(audio.value(QStringLiteral("channels")).toInt(), 2);
        QCOMPARE(ToolRun::number(audio, QStringLiteral("sample_rate")), double(rate));
        const double bitrate =
            ToolRun::number(probe.value(QStringLiteral("format")).toObject(), QStringLiteral("bit_rate"));
        QVERIFY2(qAbs(bitrate - 128000) <= 12800, qPrintable(QString::number(bitrate)));
        const double duration =
            ToolRun::number(probe.value(QStringLiteral("format")).toObject(), QStringLiteral("duration"));
        QVERIFY2(qAbs(duration - 2.0) < 0.2, qPrintable(QString::number(duration)));
        QVERIFY(ToolRun::decodeComplaints(aac).isEmpty());

        // Progress: whole lines, the three characters before "%" hold the value, rising to 100.
        const QStringList lines = ToolRun::lines(result.standardOutput);
        QVERIFY(lines.size() >= 2);
        double previous = -1;
        for (const QString& line : lines) {
            QVERIFY2(QRegularExpression(QStringLiteral("^[ 0-9]{2}[0-9]%$")).match(line).hasMatch(),
                     qPrintable(line));
            const double value = line.left(line.indexOf(QLatin1Char('%'))).right(3).trimmed().toDouble();
            QVERIFY(value >= previous);
            previous = value;
        }
        QCOMPARE(lines.first(), QStringLiteral("  0%"));
        QCOMPARE(lines.last(), QStringLiteral("100%"));
    }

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
    }
    void badInput() {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QFETCH(int, exitCode);
        QTemporaryDir folder;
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
            request.audioRate = 0;
            arguments = {MovieFixtures::make(folder.path(), request)};
        } else if (situation == QLatin1String("output folder")) {
            QVERIFY(!makeWav(folder.path(), QStringLiteral("in.wav"), 48000).isEmpty());
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("in.aac")));
        } else if (situation == QLatin1String("unreadable")) {
            if (geteuid() == 0)
                QSKIP("the super-user reads every file");
            QVERIFY(!makeWav(folder.path(), QStringLiteral("in.wav"), 48000).isEmpty());
            QFile::setPermissions(arguments[0], QFileDevice::WriteOwner);
        } else if (situation == QLatin1String("no argument")) {
            arguments.clear();
        } else if (situation == QLatin1String("two arguments")) {
            arguments << arguments[0];
        }
        const ToolRun::Result result = ToolRun::run(QStringLiteral("faac"), arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.standardError.contains(message), qPrintable(result.standardError));
        QVERIFY2(result.standardError.startsWith(QStringLiteral("faac: ")), qPrintable(result.standardError));
        if (situation == QLatin1String("output folder"))
            QVERIFY(QFileInfo(aac).isDir());
        else
            QVERIFY(!QFile::exists(aac));
    }

    // A failed encoding leaves an AAC file already there as it was.
    void failureKeepsAnExistingOutput() {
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
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestFaac)
#include "tst_faac.moc"
