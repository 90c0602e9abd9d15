// The main form's output settings as plain values and a preset's settings: each read back as it was
// written, what belongs to the loaded movie left out of the remembered form, and the small decisions the
// form leans on (is the size the source's, which bitrate item is nearest).
#include "queue/PresetCleaning.h"
#include "queue/PresetForm.h"

#include <QJsonDocument>
#include <QtTest>

using namespace Presets;

// Checks that formOfSettings and settingsOfForm undo each other for settings the form can express,
// and checks the two helpers sizeIsSourceSize and nearestItem.
class TestPresetForm final : public QObject {
    Q_OBJECT

private slots:
    // Each row is already in the form's own shape: lower-case ids, numbers as texts, only flags
    // that are on, and at most one of quality, bitrate or size.
    void settingsReadBack_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("quality, width, sound")
            << QByteArray(R"({"container": "mp4", "vcodec": "h264", "quality": "23", "width": "1280",
                              "ratio": "16:9", "acodec": "aac", "abitrate": "128", "channels": "2"})");
        QTest::newRow("two passes to a size, silent, options")
            << QByteArray(R"({"container": "avi", "vcodec": "xvid", "passes": "2", "size": "700",
                              "no-audio": true, "hq": true, "qpel": true, "trell": true, "nr": true,
                              "deinterlace": true, "gray": true, "4mv": true})");
        QTest::newRow("a bitrate, mono, the source's size, a crop adapted, dv")
            << QByteArray(R"({"container": "mkv", "vcodec": "mpeg4", "bitrate": "900", "acodec": "mp3",
                              "abitrate": "96", "channels": "1", "dv": true, "crop": "8,8,16,0", "adapt": true})");
        QTest::newRow("no intermediate movie")
            << QByteArray(R"({"container": "webm", "vcodec": "vp9", "quality": "40", "acodec": "opus",
                              "abitrate": "64", "channels": "2", "no-dv": true})");
    }

    // Turns the settings into a FormOutput and back and expects the same object. Then
    // cleanSettings must keep that object whole with no unusable reason, so what the form writes
    // is a valid preset.
    void settingsReadBack() {
        QFETCH(QByteArray, settings);
        const QJsonObject written = QJsonDocument::fromJson(settings).object();
        QVERIFY(!written.isEmpty());
        QCOMPARE(settingsOfForm(formOfSettings(written)), written);
        // What the form writes is what a preset file keeps.
        const CleanedSettings cleaned = cleanSettings(written);
        QCOMPARE(cleaned.settings, written);
        QVERIFY2(cleaned.unusableReason.isEmpty(), qPrintable(cleaned.unusableReason));
    }

    // Empty settings give the form's defaults: the first container and codec items, a bitrate of
    // 1200, the source's size, sound on with the first sound codec item, channel item 1, no DV
    // intermediate and no crop.
    void defaultsOfWhatIsLeftOut() {
        const FormOutput form = formOfSettings({});
        QCOMPARE(form.container, 0);
        QCOMPARE(form.videoCodec, 0);
        QCOMPARE(form.rate, RateChoice::Bitrate);
        QCOMPARE(form.bitrate, QStringLiteral("1200"));
        QVERIFY(form.sameSizeAsSource);
        QVERIFY(form.withAudio);
        QVERIFY(!form.audioCodec);
        QCOMPARE(form.audioBitrate, 128);
        QCOMPARE(form.channelsItem, 1);
        QVERIFY(!form.dvIntermediate);
        QVERIFY(!form.crop);
    }

    // Passing false to settingsOfForm leaves out dv, no-dv, crop and adapt, which belong to the
    // loaded movie, while the rate is still kept.
    void movieChoicesLeftOutOfTheRememberedForm() {
        FormOutput form = formOfSettings(
            QJsonDocument::fromJson(
                R"({"vcodec": "h264", "quality": "20", "dv": true, "crop": "8,8,0,0", "adapt": true})")
                .object());
        const QJsonObject remembered = settingsOfForm(form, false);
        for (const char* key : {"dv", "no-dv", "crop", "adapt"})
            QVERIFY2(!remembered.contains(QLatin1String(key)), key);
        QCOMPARE(remembered.value("quality").toString(), QStringLiteral("20"));
        // Two passes are no choice beside a constant quality.
        form.twoPasses = true;
        // With a quality set, the passes key is not written even though the form's twoPasses is
        // on.
        QVERIFY(!settingsOfForm(form).contains("passes"));
        // A codec's quality not yet set is its own middle ground.
        form.quality.reset();
        // For h264 that middle value is written as "23".
        QCOMPARE(settingsOfForm(form).value("quality").toString(), QStringLiteral("23"));
    }

    // The arguments are the output width and height as typed, the width item's text, the ratio
    // item index, and the source's size text. For example, a source of 330 x 238 rounds down to
    // multiples of 16 as 320 x 224, which matches the output. When the width item and ratio
    // already give the output size, that size counts as theirs rather than the source's. Ratio
    // item 1 is typed by hand, and "--" means no source is known.
    void sizeIsSourceSize_data() {
        QTest::addColumn<QString>("outputWidth");
        QTest::addColumn<QString>("outputHeight");
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("ratioItem");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("isSource");
        QTest::newRow("the source's, rounded to 16") << "720"
                                                     << "576"
                                                     << "640" << 0 << "720 x 576 pixels" << true;
        QTest::newRow("odd source rounded down") << "320"
                                                 << "224"
                                                 << "640" << 0 << "330 x 238 pixels" << true;
        QTest::newRow("the width and ratio's") << "640"
                                               << "480"
                                               << "640" << 0 << "720 x 576 pixels" << false;
        QTest::newRow("both the same: the width's") << "640"
                                                    << "480"
                                                    << "640" << 0 << "640 x 480 pixels" << false;
        QTest::newRow("typed by hand") << "400"
                                       << "304"
                                       << "640" << 1 << "720 x 576 pixels" << false;
        QTest::newRow("no source") << "640"
                                   << "480"
                                   << "320" << 0 << "--" << false;
    }

    void sizeIsSourceSize() {
        QFETCH(QString, outputWidth);
        QFETCH(QString, outputHeight);
        QFETCH(QString, width);
        QFETCH(int, ratioItem);
        QFETCH(QString, source);
        QFETCH(bool, isSource);
        QCOMPARE(Presets::sizeIsSourceSize(outputWidth, outputHeight, width, ratioItem, source), isSource);
    }

    // The items are 64, 96, 128, 160, 192, 256. 150 is 10 from 160 and 22 from 128, so the answer
    // is index 3. 112 is 16 from both 96 and 128, so the first of the two, index 1, wins. Values
    // outside the list take the end items.
    void nearestItem_data() {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("item");
        QTest::newRow("listed") << 128 << 2;
        QTest::newRow("between, nearer the higher") << 150 << 3;
        QTest::newRow("as near both: the first") << 112 << 1;
        QTest::newRow("below all") << 8 << 0;
        QTest::newRow("above all") << 320 << 5;
    }

    void nearestItem() {
        QFETCH(int, wanted);
        QFETCH(int, item);
        QCOMPARE(Presets::nearestItem({64, 96, 128, 160, 192, 256}, wanted), item);
    }
};

QTEST_GUILESS_MAIN(TestPresetForm)
#include "tst_presetform.moc"
