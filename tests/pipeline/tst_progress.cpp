// Progress read from the tools' output.
#include "pipeline/ProgressReading.h"

#include <QtTest>

class TestProgress final : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a tool line, the movie's duration in seconds, and the percent expected. -1
    // means no reading at all, while 0.0 is a reading of zero. For example, 123.45 s of 600 is
    // 20.575 %, and the expected 20.5 keeps one decimal without rounding up.
    void lines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("duree");
        QTest::addColumn<double>("expected"); // -1: no reading
        QTest::newRow("seconds") << "time=123.45" << 600 << 20.5;
        // A time beyond the duration gives 100, not more.
        QTest::newRow("capped") << "time=1234.5" << 600 << 100.0;
        QTest::newRow("ffmpeg 5.1 clock")
            << "frame=   50 fps=0.0 q=2.0 size=     256kB time=00:02:03.45 bitrate= 1.1kbits/s speed=2x"
            << 600 << 20.5;
        QTest::newRow("hours") << "time=01:00:00.00" << 7200 << 50.0;
        QTest::newRow("long movie") << "time=12345.00" << 24690 << 50.0;
        // A clock of N/A still yields a reading, at zero.
        QTest::newRow("not yet known") << "size=0kB time=N/A bitrate=N/A" << 600 << 0.0;
        QTest::newRow("negative start") << "time=-00:00:00.04" << 600 << 0.0;
        QTest::newRow("case-insensitive") << "TIME=60" << 600 << 10.0;
        // With a duration of 0, any time past zero reads as finished.
        QTest::newRow("no duration, some time") << "time=5.00" << 0 << 100.0;
        QTest::newRow("no duration, no time") << "time=00:00:00.00" << 0 << 0.0;
        QTest::newRow("export") << "Exportation en cours : 45.2" << 600 << 45.2;
        QTest::newRow("export with percent sign") << "Exportation en cours : 7%" << 600 << 7.0;
        QTest::newRow("export capped") << "Exportation en cours : 250" << 600 << 100.0;
        QTest::newRow("percent") << "( 27%)" << 600 << 27.0;
        QTest::newRow("percent with decimals") << "12.5%" << 600 << 12.5;
        QTest::newRow("percent without number") << "100 %" << 600 << 0.0;
        // When both markers are on one line, the time marker is the one used.
        QTest::newRow("time wins over percent") << "x 80% time=60" << 600 << 10.0;
        QTest::newRow("nothing") << "Stream #0:0: Video: mpeg4" << 600 << -1.0;
        // Times no movie has, from a damaged file or a tool gone wrong: read without overflowing.
        QTest::newRow("huge clock") << "time=999999999:59:59.99" << 600 << 100.0;
        QTest::newRow("huge negative clock") << "time=-999999999:00:00.00" << 600 << 0.0;
        QTest::newRow("huge seconds") << "time=99999999999999999999.5" << 600 << 100.0;
        QTest::newRow("huge negative seconds") << "time=-99999999999999999999" << 600 << 0.0;
        QTest::newRow("more digits than a double holds")
            << QStringLiteral("time=") + QString(400, QLatin1Char('9')) << 600 << 100.0;
        QTest::newRow("huge export") << "Exportation en cours : 1e308" << 600 << 1.0;
        QTest::newRow("huge percent") << QString(400, QLatin1Char('9')) + QStringLiteral("%") << 600 << 100.0;
    }

    // A reading exists exactly when the row's expected value is not negative, and its percent is
    // compared only then.
    void lines() {
        QFETCH(QString, line);
        QFETCH(int, duree);
        QFETCH(double, expected);
        const auto reading = readingOfLine(line, duree);
        QCOMPARE(reading.has_value(), expected >= 0);
        if (reading)
            QCOMPARE(reading->percent, expected);
    }

    void chunks() {
        // The argument is the duration in seconds, so time=00:00:20.00 gives 20 %. feed returns a
        // reading only when the chunk completes a line that holds one.
        ToolOutputReader reader(100);
        // ffmpeg ends its progress lines in "\r"; the last one of a chunk counts.
        auto reading = reader.feed("Input #0\nframe=1 time=00:00:10.00 x\rframe=2 time=00:00:20.00 x\r");
        QVERIFY(reading);
        QCOMPARE(reading->percent, 20.0);
        // A marker cut between two chunks is still read.
        QVERIFY(!reader.feed("frame=3 ti"));
        reading = reader.feed("me=00:00:30.00 x\r");
        QVERIFY(reading);
        QCOMPARE(reading->percent, 30.0);
        // ffmpeg's closing statistics hold percentages that are not progress.
        QVERIFY(
            !reader.feed("[libx264 @ 0x1] mb I  I16..4: 28.6% 47.5% 23.9%\nmuxing overhead: 0.817160%\n"));
        // The unfinished last line is read at the end.
        QVERIFY(!reader.feed("frame=4 time=00:00:40.00"));
        // finish reads the line still held without an ending.
        reading = reader.finish();
        QVERIFY(reading);
        QCOMPARE(reading->percent, 40.0);
    }

    // Bare percentages and export lines are also read from a stream of chunks, not only from
    // single lines.
    void percentTools() {
        ToolOutputReader reader(100);
        auto reading = reader.feed(" 12%\r 27%\r");
        QVERIFY(reading);
        QCOMPARE(reading->percent, 27.0);
        reading = reader.feed("Exportation en cours : 50\r");
        QVERIFY(reading);
        QCOMPARE(reading->percent, 50.0);
    }

    void utf8AcrossChunks() {
        ToolOutputReader reader(10);
        const QByteArray text = QStringLiteral("Input #0, from '/Films/Été.mov':\n").toUtf8();
        // Adding one puts the cut just after the first byte of a two-byte character, so the reader
        // must hold that byte until the next chunk.
        const qsizetype cut = text.indexOf("\xc3") + 1; // inside the two bytes of É
        reader.feed(text.left(cut));
        reader.feed(text.mid(cut));
        QCOMPARE(reader.lastLines(1), QStringList{QStringLiteral("Input #0, from '/Films/Été.mov':")});
        // Bytes that are no UTF-8 do not stop the reading.
        reader.feed("\xff\xfe broken\n");
        // With the duration of 10 seconds given to the reader, time=5 reads as 50 %.
        const auto reading = reader.feed("time=5\n");
        QVERIFY(reading);
        QCOMPARE(reading->percent, 50.0);
    }

    // Odd lines end in "\r\n" and even ones in "\n\n". The expected tail shows that "\r\n" counts
    // as one break and that blank lines are not kept.
    void lastLines() {
        ToolOutputReader reader(10);
        for (int i = 1; i <= 20; ++i)
            reader.feed(QByteArray("line ") + QByteArray::number(i) + (i % 2 ? "\r\n" : "\n\n"));
        QCOMPARE(reader.lastLines(3), (QStringList{"line 18", "line 19", "line 20"}));
        // Only 12 lines are kept, however many are asked for.
        QCOMPARE(reader.lastLines(100).size(), 12);
    }

    void toolMessages() {
        // framepump fails at the head of a pipe; ffmpeg goes on printing long after.
        ToolOutputReader reader(10, {QStringLiteral("framepump")});
        reader.feed("Input #0, yuv4mpegpipe, from 'fd:':\nframe=    1 time=00:00:00.04\r");
        reader.feed("framepump: cannot read /m/a.mov: Invalid data found when processing input\n");
        reader.feed("framepumps: no tool of ours\nfilm: framepump: quoted by someone else\n");
        for (int i = 1; i <= 20; ++i)
            reader.feed(QByteArray("frame=    ") + QByteArray::number(i) + " time=00:00:01.00\r");
        QCOMPARE(reader.lastToolMessage(),
                 QStringLiteral("framepump: cannot read /m/a.mov: Invalid data found when processing input"));
        // The twenty progress lines push the message out of the kept tail, yet lastToolMessage
        // still holds it.
        QVERIFY(!reader.lastLines(12).contains(reader.lastToolMessage()));
        // A reader that saw no message from a named tool gives an empty string.
        QCOMPARE(ToolOutputReader(10).lastToolMessage(), QString());
    }
};

QTEST_GUILESS_MAIN(TestProgress)
#include "tst_progress.moc"
