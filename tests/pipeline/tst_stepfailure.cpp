// Which tool of a failed step is named, and which of its lines are shown.
#include "pipeline/ProgressReading.h"
#include "pipeline/StepFailure.h"

#include <QtTest>

// Checks which tool of a step is blamed for its failure, and which output lines are shown with it.
class TestStepFailure final : public QObject {
    Q_OBJECT

private slots:
    // stepTools lists the tools of a step in pipe order. lastToolMessage is what a
    // ToolOutputReader kept from them.
    void failedTool_data() {
        QTest::addColumn<QStringList>("stepTools");
        QTest::addColumn<QString>("lastToolMessage");
        QTest::addColumn<QString>("failedTool");
        const QStringList pumped{"framepump", "ffmpeg"};
        QTest::newRow("ffmpeg") << QStringList{"ffmpeg"} << ""
                                << "ffmpeg";
        // A message starting with the first tool's name blames that tool, though ffmpeg after it
        // in the pipe also failed.
        QTest::newRow("framepump said why, ffmpeg failed after it")
            << pumped << "framepump: cannot read x.mov: not a movie or sound file that can be read"
            << "framepump";
        // Killed, or ffmpeg failed alone: the pipe's status does not tell which.
        QTest::newRow("neither said why") << pumped << ""
                                          << "framepump | ffmpeg";
        // A message from ffmpeg blames ffmpeg alone, not the whole pipe.
        QTest::newRow("ffmpeg could not start")
            << pumped << "ffmpeg: error while loading shared libraries: libavdevice.so.59"
            << "ffmpeg";
        QTest::newRow("Reframer") << QStringList{"Reframer"} << "Reframer: ffmpeg failed: moov atom not found"
                                  << "Reframer";
        // A step with a single tool names it even with no message.
        QTest::newRow("Reframer killed before a word") << QStringList{"Reframer"} << ""
                                                       << "Reframer";
        QTest::newRow("faac") << QStringList{"faac"} << "faac: cannot read sample.wav"
                              << "faac";
        QTest::newRow("mp4creator") << QStringList{"mp4creator"} << ""
                                    << "mp4creator";
    }
    void failedTool() {
        QFETCH(QStringList, stepTools);
        QFETCH(QString, lastToolMessage);
        QTEST(StepFailure::failedTool(stepTools, lastToolMessage), "failedTool");
    }

    // framepump fails at once; ffmpeg then prints its banner and its own complaint about the empty stream.
    void toolMessageOutlivesAFlood() {
        // The reader watches both tools' names, so ffmpeg's own lines could also count as
        // messages.
        ToolOutputReader reader(10, {"framepump", "ffmpeg"});
        QByteArray output = "framepump: cannot read x.mov: not a movie or sound file that can be read\n"
                            "ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2026 the FFmpeg developers\n";
        // These twelve version lines, with the two lines after them, push the first message out of
        // the 6-line tail.
        for (int i = 0; i < 12; ++i)
            output += "  libavsomething     5" + QByteArray::number(i) + ". 28.100\n";
        // The "\r" splits this into two lines, so the tail ends with "pipe:: Invalid argument".
        output += "[yuv4mpegpipe @ 0x561db87f4840] Header too large.\rpipe:: Invalid argument\n";
        reader.feed(output);
        reader.finish();
        const QString message =
            QStringLiteral("framepump: cannot read x.mov: not a movie or sound file that can be read");
        QCOMPARE(reader.lastToolMessage(), message);
        const QStringList tail = reader.lastLines(6);
        QVERIFY(!tail.contains(message));
        // linesToShow puts the message ahead of the tail, giving 6 + 1 = 7 lines with the message
        // first.
        const QStringList shown = StepFailure::linesToShow(tail, reader.lastToolMessage());
        QCOMPARE(shown.size(), 7);
        QCOMPARE(shown.first(), message);
        QCOMPARE(shown.last(), QStringLiteral("pipe:: Invalid argument"));
        // Already among the last lines, it is not shown twice.
        QCOMPARE(StepFailure::linesToShow({"a", message}, message), (QStringList{"a", message}));
    }
};

QTEST_GUILESS_MAIN(TestStepFailure)
#include "tst_stepfailure.moc"
