// The rules that keep the main form consistent, as plain functions.
#include "app/SystemNotice.h"
#include "rules/Compatibility.h"
#include "rules/DurationText.h"
#include "rules/NameText.h"
#include "rules/OutputDimensions.h"
#include "rules/VideoBitrate.h"

#include <QtTest>
#include <limits>

// Run by QTEST_APPLESS_MAIN: the rules are plain functions and need no application object.
class TestFormRules final : public QObject {
    Q_OBJECT

private slots:
    void durationText_data();
    void durationText();
    void durationParsing_data();
    void durationParsing();
    void videoBitrate_data();
    void videoBitrate();
    void leadingIntegerOfTitles_data();
    void leadingIntegerOfTitles();
    void heightForWidth_data();
    void heightForWidth();
    void sameAsSource_data();
    void sameAsSource();
    void adaptToCrop_data();
    void adaptToCrop();
    void audioCodecs_data();
    void audioCodecs();
    void audioSelectionAfterRebuild_data();
    void audioSelectionAfterRebuild();
    void compatibilityImage_data();
    void compatibilityImage();
    void explanationKeys_data();
    void explanationKeys();
    void shortenedNames_data();
    void shortenedNames();
    void systemNotice_data();
    void systemNotice();
    void toolkitScale_data();
    void toolkitScale();
};

// Hours have no upper bound: 360000 s is 100 h, shown as "100:00:00".
void TestFormRules::durationText_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "00:00:00";
    QTest::newRow("59 s") << 59 << "00:00:59";
    QTest::newRow("ten seconds keeps two digits") << 10 << "00:00:10";
    QTest::newRow("3723 s") << 3723 << "01:02:03";
    QTest::newRow("one and a half hours") << 5400 << "01:30:00";
    QTest::newRow("hours beyond two digits") << 360000 << "100:00:00";
}

void TestFormRules::durationText() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    // Each row must survive the round trip: seconds to text, then back to the same seconds.
    QCOMPARE(secondesToMencoderFormat(seconds), text);
    QCOMPARE(retourEnSeconde(text), seconds);
}

// Reading goes left to right and stops at the first part that is not a number. For "2:x:30" only
// the hours count: 2 × 3600 = 7200. For "0:5" the missing seconds count as 0, giving 5 × 60 = 300.
// "--" and "" give 0.
void TestFormRules::durationParsing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::newRow("padded") << "01:02:03" << 3723;
    QTest::newRow("unpadded") << "1:2:3" << 3723;
    QTest::newRow("white space") << " 1 : 2 : 3" << 3723;
    QTest::newRow("no source") << "--" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("minutes missing stop the reading") << "2:x:30" << 7200;
    QTest::newRow("seconds missing") << "0:5" << 300;
    QTest::newRow("trailing text ignored") << "00:00:07 remaining" << 7;
}

void TestFormRules::durationParsing() {
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QCOMPARE(retourEnSeconde(text), seconds);
}

// Audio is taken from the total: 1074 without audio, less 128, gives 946. A result below zero is
// 0, a zero duration gives 0 rather than dividing, and sizes whose bit count passes 32 bits must
// still be exact. A result too large for an int is clamped to the largest int.
void TestFormRules::videoBitrate_data() {
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("audio");
    QTest::addColumn<int>("bitrate");
    QTest::newRow("700 MB, 1h30, 128 k of audio") << 700 << 5400 << 128 << 946;
    QTest::newRow("same without audio") << 700 << 5400 << 0 << 1074;
    QTest::newRow("audio alone exceeds the budget") << 10 << 3600 << 128 << 0;
    QTest::newRow("no duration never divides by zero") << 700 << 0 << 128 << 0;
    QTest::newRow("size of 0") << 0 << 60 << 0 << 0;
    QTest::newRow("past 32 bits: 259,046 MB for an hour") << 259046 << 3600 << 128 << 596397;
    QTest::newRow("2 TB over a day") << 2000000 << 86400 << 0 << 191898;
    QTest::newRow("beyond any bitrate: the largest") << 300000 << 1 << 0 << std::numeric_limits<int>::max();
}

void TestFormRules::videoBitrate() {
    QFETCH(int, megabytes);
    QFETCH(int, seconds);
    QFETCH(int, audio);
    QFETCH(int, bitrate);
    QCOMPARE(videoBitrateForSize(megabytes, seconds, audio), bitrate);
}

// The integer a title starts with, leading spaces skipped; 0 when there is none.
void TestFormRules::leadingIntegerOfTitles_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("value");
    QTest::newRow("bitrate title") << "128 kbit/s" << 128;
    QTest::newRow("bare number") << "64" << 64;
    QTest::newRow("leading spaces") << "  96 k" << 96;
    QTest::newRow("no number") << "Unknown" << 0;
    QTest::newRow("bitrate field") << "1523 kbit/s" << 1523;
}

void TestFormRules::leadingIntegerOfTitles() {
    QFETCH(QString, title);
    QFETCH(int, value);
    QCOMPARE(leadingInteger(title), value);
}

// Ratio item 0 is 4:3, any other is 16:9. The height is rounded down to a multiple of 16. For
// example, 720 × 3 / 4 = 540 becomes 528, and 720 × 9 / 16 = 405 becomes 400. 480 and 240 are
// already multiples and stay.
void TestFormRules::heightForWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("height");
    QTest::newRow("720 at 4:3") << 720 << 0 << 528;
    QTest::newRow("720 at 16:9") << 720 << 1 << 400;
    QTest::newRow("640 at 4:3") << 640 << 0 << 480;
    QTest::newRow("640 at 16:9") << 640 << 1 << 352;
    QTest::newRow("320 at 4:3") << 320 << 0 << 240;
    QTest::newRow("320 at 16:9") << 320 << 1 << 176;
    QTest::newRow("any other ratio item is 16:9") << 640 << 5 << 352;
    QTest::newRow("width 0") << 0 << 0 << 0;
}

void TestFormRules::heightForWidth() {
    QFETCH(int, width);
    QFETCH(int, ratio);
    QFETCH(int, height);
    QCOMPARE(::heightForWidth(width, ratio), height);
}

// The source text "W x H pixels" is read and the height rounded down to a multiple of 16: 360 →
// 352, 1080 → 1072. The widths shown are already multiples. "--" gives 0 × 0.
void TestFormRules::sameAsSource_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QSize>("output");
    QTest::newRow("PAL") << "720 x 576 pixels" << QSize(720, 576);
    QTest::newRow("640 x 360") << "640 x 360 pixels" << QSize(640, 352);
    QTest::newRow("1440 x 1080") << "1440 x 1080 pixels" << QSize(1440, 1072);
    QTest::newRow("no source") << "--" << QSize(0, 0);
}

void TestFormRules::sameAsSource() {
    QFETCH(QString, source);
    QFETCH(QSize, output);
    QCOMPARE(sameAsSourceSize(source), output);
}

// The output keeps the share of the source left after cropping, then rounds down to a multiple of
// 16. Half-scale 360 × 288 with 36 off each edge: (720 − 72) / 720 = 0.9 gives 324 → 320; (576 −
// 72) / 576 = 0.875 gives 252 → 240. With no crop, 722 × 581 only rounds to 720 × 576.
void TestFormRules::adaptToCrop_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QSize>("output");
    QTest::addColumn<float>("edge");
    QTest::addColumn<QSize>("adapted");
    QTest::newRow("8 pixels at every edge")
        << "720 x 576 pixels" << QSize(720, 576) << 8.0f << QSize(704, 560);
    QTest::newRow("no crop only rounds down")
        << "720 x 576 pixels" << QSize(722, 581) << 0.0f << QSize(720, 576);
    QTest::newRow("scaled output keeps the share")
        << "720 x 576 pixels" << QSize(360, 288) << 36.0f << QSize(320, 240);
    QTest::newRow("source of 0 leaves the size")
        << "0 x 0 pixels" << QSize(640, 480) << 8.0f << QSize(640, 480);
}

void TestFormRules::adaptToCrop() {
    QFETCH(QString, source);
    QFETCH(QSize, output);
    QFETCH(float, edge);
    QFETCH(QSize, adapted);
    const CropAmounts crop{edge, edge, edge, edge};
    QCOMPARE(adaptDimensionsToCrop(source, float(output.width()), float(output.height()), crop), adapted);
}

// Container 0 offers MP3 alone, except none for video codecs 3 and 5. Container 1 offers all three
// except for codec 5. Container 2 offers all three. Container 3 offers Opus for codecs 4 and 5 and
// nothing for codec 2. Codec 6 lies outside the table and gets nothing.
void TestFormRules::audioCodecs_data() {
    QTest::addColumn<int>("videoCodec");
    QTest::addColumn<int>("container");
    QTest::addColumn<QStringList>("items");
    const QStringList mp3{"MP3"};
    const QStringList all{"MP3", "AAC", "Opus"};
    const QStringList opus{"Opus"};
    QTest::newRow("AVI MPEG-4") << 0 << 0 << mp3;
    QTest::newRow("AVI XviD") << 1 << 0 << mp3;
    QTest::newRow("AVI H.264") << 2 << 0 << mp3;
    QTest::newRow("AVI H.265: none") << 3 << 0 << QStringList();
    QTest::newRow("AVI VP9: none") << 5 << 0 << QStringList();
    QTest::newRow("MP4 MPEG-4") << 0 << 1 << all;
    QTest::newRow("MP4 XviD") << 1 << 1 << all;
    QTest::newRow("MP4 H.264") << 2 << 1 << all;
    QTest::newRow("MP4 H.265") << 3 << 1 << all;
    QTest::newRow("MP4 AV1") << 4 << 1 << all;
    QTest::newRow("MP4 VP9: none") << 5 << 1 << QStringList();
    QTest::newRow("MKV MPEG-4") << 0 << 2 << all;
    QTest::newRow("MKV VP9") << 5 << 2 << all;
    QTest::newRow("WebM VP9") << 5 << 3 << opus;
    QTest::newRow("WebM AV1") << 4 << 3 << opus;
    QTest::newRow("WebM H.264: none") << 2 << 3 << QStringList();
    QTest::newRow("outside the table") << 6 << 1 << QStringList();
}

void TestFormRules::audioCodecs() {
    QFETCH(int, videoCodec);
    QFETCH(int, container);
    QFETCH(QStringList, items);
    QCOMPARE(audioCodecItems(videoCodec, container), items);
}

// The previous choice is found again by title, not by index: Opus was item 0 in WebM's list and
// becomes item 2 in the full list. A title the new list lacks, or no previous choice, selects item
// 0.
void TestFormRules::audioSelectionAfterRebuild_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("previousTitle");
    QTest::addColumn<int>("previousIndex");
    QTest::addColumn<int>("selected");
    const QStringList mp3{"MP3"};
    const QStringList all{"MP3", "AAC", "Opus"};
    QTest::newRow("AAC chosen, AVI offers MP3 alone") << mp3 << "AAC" << 1 << 0;
    QTest::newRow("back to MP4: MP3 stays") << all << "MP3" << 0 << 0;
    QTest::newRow("AAC kept from MP4 to MKV") << all << "AAC" << 1 << 1;
    QTest::newRow("Opus from WebM to MKV") << all << "Opus" << 0 << 2;
    QTest::newRow("WebM offers Opus alone") << QStringList{"Opus"} << "AAC" << 1 << 0;
    QTest::newRow("nothing chosen before") << all << "" << -1 << 0;
}

void TestFormRules::audioSelectionAfterRebuild() {
    QFETCH(QStringList, items);
    QFETCH(QString, previousTitle);
    QFETCH(int, previousIndex);
    QTEST(audioCodecSelectionAfterRebuild(items, previousTitle, previousIndex), "selected");
}

// The result is one of the image names "qtyes", "qtno" or "qtif".
void TestFormRules::compatibilityImage_data() {
    QTest::addColumn<int>("videoCodec");
    QTest::addColumn<int>("container");
    QTest::addColumn<int>("audioCodec"); // the item of the list the output offers
    QTest::addColumn<bool>("withAudio");
    QTest::addColumn<QString>("image");
    QTest::newRow("AVI MPEG-4, audio") << 0 << 0 << 0 << true << "qtif";
    QTest::newRow("AVI XviD, no audio") << 1 << 0 << 0 << false << "qtif";
    QTest::newRow("AVI H.264") << 2 << 0 << 0 << true << "qtno";
    QTest::newRow("AVI H.264, no audio") << 2 << 0 << 0 << false << "qtno";
    QTest::newRow("MP4 MPEG-4, audio") << 0 << 1 << 0 << true << "qtno";
    // The audio item only matters when the output has audio: MP4 MPEG-4 with MP3 is "qtno" with
    // sound and "qtyes" without it.
    QTest::newRow("MP4 MPEG-4, no audio") << 0 << 1 << 0 << false << "qtyes";
    QTest::newRow("MP4 MPEG-4 AAC") << 0 << 1 << 1 << true << "qtyes";
    QTest::newRow("MP4 H.264 AAC") << 2 << 1 << 1 << true << "qtyes";
    QTest::newRow("MP4 H.264 MP3, audio") << 2 << 1 << 0 << true << "qtno";
    QTest::newRow("MP4 H.264 MP3, no audio") << 2 << 1 << 0 << false << "qtyes";
    QTest::newRow("MP4 H.264 Opus") << 2 << 1 << 2 << true << "qtno";
    QTest::newRow("MP4 H.265 AAC") << 3 << 1 << 1 << true << "qtyes";
    QTest::newRow("MP4 AV1 AAC") << 4 << 1 << 1 << true << "qtno";
    QTest::newRow("MP4 AV1, no audio") << 4 << 1 << 1 << false << "qtno";
    QTest::newRow("MKV H.264 AAC") << 2 << 2 << 1 << true << "qtno";
    QTest::newRow("MKV MPEG-4, no audio") << 0 << 2 << 0 << false << "qtno";
    QTest::newRow("WebM VP9 Opus") << 5 << 3 << 0 << true << "qtno";
}

void TestFormRules::compatibilityImage() {
    QFETCH(int, videoCodec);
    QFETCH(int, container);
    QFETCH(int, audioCodec);
    QFETCH(bool, withAudio);
    QFETCH(QString, image);
    QCOMPARE(compatibilityImageName(videoCodec, container, audioCodec, withAudio), image);
}

// Each image name maps to a pair of string keys. Any name other than "qtyes" or "qtno" gets the
// same pair as "qtif".
void TestFormRules::explanationKeys_data() {
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("informative");
    QTest::newRow("yes") << "qtyes"
                         << "KestraneCTRL27"
                         << "KestraneCTRL31";
    QTest::newRow("no") << "qtno"
                        << "KestraneCTRL28"
                        << "KestraneCTRL30";
    QTest::newRow("if") << "qtif"
                        << "KestraneCTRL26"
                        << "KestraneCTRL29";
    QTest::newRow("anything else") << ""
                                   << "KestraneCTRL26"
                                   << "KestraneCTRL29";
}

void TestFormRules::explanationKeys() {
    QFETCH(QString, image);
    QFETCH(QString, message);
    QFETCH(QString, informative);
    const ExplanationKeys keys = compatibilityExplanation(image);
    QCOMPARE(QLatin1String(keys.message), message);
    QCOMPARE(QLatin1String(keys.informative), informative);
}

// Names of up to 17 characters are shown whole. Longer ones keep their first 7 and last 7
// characters around "...", 17 in all: "abcdefg" + "..." + "lmn.mov". The count is in characters,
// not UTF-8 bytes, so 15 é plus ".dv" is shortened the same way.
void TestFormRules::shortenedNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("17 characters whole") << "abcdefghijklm.mov"
                                         << "abcdefghijklm.mov";
    QTest::newRow("18 characters shortened") << "abcdefghijklmn.mov"
                                             << "abcdefg...lmn.mov";
    QTest::newRow("short") << "a.dv"
                           << "a.dv";
    QTest::newRow("non-ASCII counted as characters")
        << QString::fromUtf8("ééééééééééééééé.dv") << QString::fromUtf8("ééééééé...éééé.dv");
}

void TestFormRules::shortenedNames() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(shortenedName(name), shown);
}

// A 743.x toolkit needs the notice whatever the processor. A ppc750 processor needs it only with
// toolkit 824. The processor text is matched case-sensitively, so "PPC750" does not count.
void TestFormRules::systemNotice_data() {
    QTest::addColumn<double>("toolkit");
    QTest::addColumn<QString>("processor");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<bool>("noticeWithoutProcessor"); // the processor description could not be read
    QTest::addColumn<bool>("noticeWithoutToolkit");   // the toolkit version could not be read
    QTest::newRow("743.x, other processor")
        << 743.14 << "model name : Intel(R) Xeon(R)" << true << true << false;
    QTest::newRow("824, ppc7450") << 824.0 << "cpu : ppc7450" << false << false << false;
    QTest::newRow("824, ppc750") << 824.0 << "cpu : ppc750" << true << false << true;
    QTest::newRow("upper case does not match") << 824.0 << "cpu : PPC750" << false << false << false;
    QTest::newRow("modern") << 1004.0 << "model name : AMD EPYC" << false << false << false;
}

void TestFormRules::systemNotice() {
    QFETCH(double, toolkit);
    QFETCH(QString, processor);
    QTEST(systemNoticeNeeded(toolkit, processor), "notice");
    // A fact that cannot be read never adds a notice by itself.
    QTEST(systemNoticeNeeded(toolkit, std::nullopt), "noticeWithoutProcessor");
    QTEST(systemNoticeNeeded(std::nullopt, processor), "noticeWithoutToolkit");
    // With neither fact readable, no notice is ever needed.
    QVERIFY(!systemNoticeNeeded(std::nullopt, std::nullopt));
}

// The Qt version is first turned into a number on the same scale as the toolkit values above; the
// processor is an empty string, not an unknown one.
void TestFormRules::toolkitScale_data() {
    QTest::addColumn<QString>("qt");
    QTest::addColumn<bool>("notice");
    QTest::newRow("6.2 is older than supported") << "6.2.4" << true;
    QTest::newRow("6.4.2 as on Debian 12") << "6.4.2" << false;
    QTest::newRow("6.8") << "6.8.0" << false;
}

void TestFormRules::toolkitScale() {
    QFETCH(QString, qt);
    QFETCH(bool, notice);
    QCOMPARE(systemNoticeNeeded(toolkitVersionNumber(QVersionNumber::fromString(qt)), QString()), notice);
}

QTEST_APPLESS_MAIN(TestFormRules)
#include "tst_formrules.moc"
