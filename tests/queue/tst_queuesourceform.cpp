// The launch form of a movie queued with the loaded one: the form's output choices with that movie's own
// facts, size, sound and bitrate.
#include "queue/QueueSourceForm.h"
#include "rules/VideoBitrate.h"

#include <QtTest>

namespace {

// The form as the main window leaves it with a 640x360 movie of 2 minutes loaded.
LaunchForm loadedForm() {
    // The output size, 640x352, differs from the 640 x 360 source, so the tests can tell the
    // form's size from the movie's own.
    LaunchForm form;
    form.pathToQTMovie = QStringLiteral("/films/loaded.mov");
    form.dureeField = QStringLiteral("00:02:00");
    form.dimensionsField = QStringLiteral("640 x 360 pixels");
    form.framerateField = QStringLiteral("25.00 fps");
    form.codecField = QStringLiteral("H.264");
    form.dimWidth = QStringLiteral("640");
    form.dimHeight = QStringLiteral("352");
    form.bitrateVideoField = QStringLiteral("1500");
    form.typeFile = 1;
    form.typeFileTitle = QStringLiteral("MP4");
    form.codecVideo = 2;
    form.nbPass = 1;
    form.abitrateTitle = QStringLiteral("128 kbps");
    form.hq = true;
    // A crop is set on the loaded movie so that the queued form can be checked to drop it.
    form.crop = CropAmounts{8, 8, 0, 0};
    form.withAudio = true;
    return form;
}

// A 1280x720 movie of 1 minute, with sound, on which the analysis turns the DV intermediate on.
AnalysedSource otherSource() {
    // Every fact here differs from the loaded form's, so each one copied over can be seen.
    AnalysedSource source;
    source.path = QStringLiteral("/films/other.mov");
    source.dureeField = QStringLiteral("00:01:00");
    source.dimensionsField = QStringLiteral("1280 x 720 pixels");
    source.framerateField = QStringLiteral("29.97 fps");
    source.codecField = QStringLiteral("MJPEG");
    source.hasAudio = true;
    source.HZ48000 = true;
    source.needChangeYuv = true;
    source.dvInter = true;
    return source;
}

} // namespace

class TestQueueSourceForm final : public QObject {
    Q_OBJECT

private slots:
    void sourceFactsReplaced();
    void outputSize_data();
    void outputSize();
    void bitrate_data();
    void bitrate();
    void sound_data();
    void sound();
    void sameSizeRecognised_data();
    void sameSizeRecognised();
};

void TestQueueSourceForm::sourceFactsReplaced() {
    // Default choices: only the source's own facts should change.
    const LaunchForm queued = formForQueuedSource(loadedForm(), {}, otherSource());
    // Path, duration, size, frame rate and codec all come from the queued source, as do its three
    // analysis flags.
    QCOMPARE(queued.pathToQTMovie, QStringLiteral("/films/other.mov"));
    QCOMPARE(queued.dureeField, QStringLiteral("00:01:00"));
    QCOMPARE(queued.dimensionsField, QStringLiteral("1280 x 720 pixels"));
    QCOMPARE(queued.framerateField, QStringLiteral("29.97 fps"));
    QCOMPARE(queued.codecField, QStringLiteral("MJPEG"));
    QVERIFY(queued.HZ48000);
    QVERIFY(queued.needChangeYuv);
    QVERIFY(queued.dvInter);
    // The loaded movie's crop is its own.
    QVERIFY(!queued.crop.has_value());
    // The user's output choices stay.
    QCOMPARE(queued.typeFile, 1);
    QCOMPARE(queued.typeFileTitle, QStringLiteral("MP4"));
    QCOMPARE(queued.codecVideo, 2);
    QCOMPARE(queued.nbPass, 1);
    QVERIFY(queued.hq);
    QCOMPARE(queued.abitrateTitle, QStringLiteral("128 kbps"));
}

void TestQueueSourceForm::outputSize_data() {
    QTest::addColumn<bool>("sameSizeAsSource");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    // With the choice off, the form's 640x352 carries over; with it on, the queued movie's own
    // 1280x720 is used.
    QTest::newRow("the form's size") << false << "640"
                                     << "352";
    QTest::newRow("each movie its own") << true << "1280"
                                        << "720";
}

// Only the size choice is set; everything else stays at its default.
void TestQueueSourceForm::outputSize() {
    QFETCH(bool, sameSizeAsSource);
    QueueFormChoices choices;
    choices.sameSizeAsSource = sameSizeAsSource;
    const LaunchForm queued = formForQueuedSource(loadedForm(), choices, otherSource());
    QTEST(queued.dimWidth, "width");
    QTEST(queued.dimHeight, "height");
}

void TestQueueSourceForm::bitrate_data() {
    QTest::addColumn<std::optional<int>>("megabytes");
    QTest::addColumn<bool>("constantQuality");
    QTest::addColumn<QString>("expected");
    // With no target size the typed 1500 stays.
    QTest::newRow("typed bitrate") << std::optional<int>() << false << "1500";
    // 50 MB over the other movie's 60 s beside 128 kbit/s of sound.
    QTest::newRow("target size") << std::optional<int>(50) << false
                                 << QString::number(videoBitrateForSize(50, 60, 128));
    // Constant quality ignores the target size, so the typed 1500 stays.
    QTest::newRow("constant quality") << std::optional<int>(50) << true << "1500";
}

void TestQueueSourceForm::bitrate() {
    QFETCH(std::optional<int>, megabytes);
    QFETCH(bool, constantQuality);
    // The loaded form is copied so that only the quality flag differs from row to row.
    LaunchForm form = loadedForm();
    form.constantQuality = constantQuality;
    QueueFormChoices choices;
    choices.targetMegabytes = megabytes;
    QTEST(formForQueuedSource(form, choices, otherSource()).bitrateVideoField, "expected");
    // Not the loaded movie's: its 2 minutes would halve the rate.
    if (megabytes && !constantQuality)
        QVERIFY(formForQueuedSource(form, choices, otherSource()).bitrateVideoField !=
                QString::number(videoBitrateForSize(50, 120, 128)));
}

void TestQueueSourceForm::sound_data() {
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<bool>("sourceHasSound");
    QTest::addColumn<bool>("expected");
    // Sound is kept only when it is both wanted and present in the queued source.
    QTest::newRow("wanted, there") << true << true << true;
    QTest::newRow("wanted, none") << true << false << false;
    QTest::newRow("left out") << false << true << false;
}

void TestQueueSourceForm::sound() {
    QFETCH(bool, wanted);
    QFETCH(bool, sourceHasSound);
    AnalysedSource source = otherSource();
    source.hasAudio = sourceHasSound;
    QueueFormChoices choices;
    choices.withAudio = wanted;
    // A target size is set so that the bitrate shows whether room was left for the sound.
    choices.targetMegabytes = 50;
    const LaunchForm queued = formForQueuedSource(loadedForm(), choices, source);
    QTEST(queued.withAudio, "expected");
    // The sound's share of the size goes to the picture when there is none.
    QCOMPARE(queued.bitrateVideoField,
             QString::number(videoBitrateForSize(50, 60, queued.withAudio ? 128 : 0)));
}

void TestQueueSourceForm::sameSizeRecognised_data() {
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("expected");
    // A 640x352 output is recognised as the 640 x 360 source's own size.
    QTest::newRow("rounded source size") << "/films/loaded.mov"
                                         << "640"
                                         << "352" << true;
    // A size unlike the source's is not recognised.
    QTest::newRow("another size") << "/films/loaded.mov"
                                  << "320"
                                  << "240" << false;
    // With no movie loaded, the same numbers are not recognised as anything's size.
    QTest::newRow("nothing loaded") << ""
                                    << "640"
                                    << "352" << false;
}

// The row's path, width and height replace the loaded form's before the check.
void TestQueueSourceForm::sameSizeRecognised() {
    QFETCH(QString, loaded);
    LaunchForm form = loadedForm();
    form.pathToQTMovie = loaded;
    QFETCH(QString, width);
    QFETCH(QString, height);
    form.dimWidth = width;
    form.dimHeight = height;
    QTEST(outputSizeIsSourceSize(form), "expected");
}

QTEST_GUILESS_MAIN(TestQueueSourceForm)
#include "tst_queuesourceform.moc"
