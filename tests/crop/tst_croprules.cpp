// The crop window's plain rules: where its parts go and how large the picture is shown, even crops, what
// the notifications carry, where the overlay's lines fall, dragging them, and the pop-ups' tables.
#include "crop/CropDrag.h"
#include "crop/CropLayout.h"
#include "crop/CropLines.h"
#include "crop/CropValues.h"

#include <QtTest>
#include <limits>

namespace {

// A screen on which every picture of these tables fits at its real size.
const QSize kLargeScreen(3840, 2160);

// Builds CropValues from a list in top, bottom, left, right order. The list must hold at least
// four entries.
CropValues crops(const QList<int>& topBottomLeftRight) {
    return {topBottomLeftRight[0], topBottomLeftRight[1], topBottomLeftRight[2], topBottomLeftRight[3]};
}

} // namespace

class TestCropRules final : public QObject {
    Q_OBJECT

private slots:
    void windowLayout_data();
    void windowLayout();
    void pictureFitsTheScreen_data();
    void pictureFitsTheScreen();
    void evening_data();
    void evening();
    void cropEffect_data();
    void cropEffect();
    void rectNotificationCrossesLeftAndRight();
    void cropEndedContents_data();
    void cropEndedContents();
    void overlayLines_data();
    void overlayLines();
    void lineUnderThePointer_data();
    void lineUnderThePointer();
    void draggedCrop_data();
    void draggedCrop();
    void distancesFromNotification_data();
    void distancesFromNotification();
    void lineColours_data();
    void lineColours();
    void lineWidths_data();
    void lineWidths();
};

void TestCropRules::windowLayout_data() {
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<int>("groupX");
    // The panel width is the source width plus 40, but never below 480: 440 still gives 480, while
    // 441 gives 481. The panel height is the source height plus 184, for example 240 + 184 = 424.
    // In every row controlGroupX equals the panel width less 460.
    QTest::newRow("320 x 240") << QSize(320, 240) << QSize(480, 424) << 20;
    QTest::newRow("720 x 576") << QSize(720, 576) << QSize(760, 760) << 300;
    QTest::newRow("440 wide") << QSize(440, 240) << QSize(480, 424) << 20;
    QTest::newRow("441 wide") << QSize(441, 240) << QSize(481, 424) << 21;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(1960, 1264) << 1500;
}

void TestCropRules::windowLayout() {
    QFETCH(QSize, source);
    QFETCH(QSize, panel);
    QFETCH(int, groupX);
    // On the large screen nothing is scaled down, so each picture keeps its real size.
    const CropWindowLayout layout = cropWindowLayout(source, kLargeScreen);
    QCOMPARE(layout.panel, panel);
    QCOMPARE(layout.controlGroupX, groupX);
    // The picture at its real size, 20 from the left and 145 above the lower edge.
    QCOMPARE(layout.picture.size(), source);
    QCOMPARE(layout.picture.x(), 20);
    QCOMPARE(panel.height() - (layout.picture.y() + layout.picture.height()), 145);
    QCOMPARE(layout.picture.y(), 39);
    // The band spans the panel less 40 points.
    QCOMPARE(layout.bandWidth, panel.width() - 40);
}

void TestCropRules::pictureFitsTheScreen_data() {
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("screen"); // its available geometry
    QTest::addColumn<QSize>("shown");
    const QSize laptop(1366, 768);
    const QSize fullHd(1920, 1080);
    // The laptop leaves 1310 x 520 for the picture, a full-HD screen 1864 x 832.
    QTest::newRow("1920 x 1080 on 1366 x 768") << QSize(1920, 1080) << laptop << QSize(924, 520);
    QTest::newRow("3840 x 2160 on 1366 x 768") << QSize(3840, 2160) << laptop << QSize(924, 520);
    // 1080 * 520 / 1920 = 292.5, so the shown width is 292.
    QTest::newRow("upright phone on 1366 x 768") << QSize(1080, 1920) << laptop << QSize(292, 520);
    // At height 520, 1024 * 520 / 576 ≈ 924.4, so the shown width is 924.
    QTest::newRow("anamorphic PAL shown 1024 wide on 1366 x 768")
        << QSize(1024, 576) << laptop << QSize(924, 520);
    // 720 * 520 / 576 = 650 exactly.
    QTest::newRow("720 x 576 on 1366 x 768") << QSize(720, 576) << laptop << QSize(650, 520);
    QTest::newRow("160 x 120 on 1366 x 768: not enlarged") << QSize(160, 120) << laptop << QSize(160, 120);
    // The 1864 x 832 room gives 1920 * 832 / 1080 ≈ 1479.1, so 1479.
    QTest::newRow("1920 x 1080 on 1920 x 1080") << QSize(1920, 1080) << fullHd << QSize(1479, 832);
    QTest::newRow("3840 x 2160 on 1920 x 1080") << QSize(3840, 2160) << fullHd << QSize(1479, 832);
    // 1080 * 832 / 1920 = 468.
    QTest::newRow("upright phone on 1920 x 1080") << QSize(1080, 1920) << fullHd << QSize(468, 832);
    QTest::newRow("anamorphic PAL on 1920 x 1080: real size")
        << QSize(1024, 576) << fullHd << QSize(1024, 576);
    QTest::newRow("720 x 576 on 1920 x 1080: real size") << QSize(720, 576) << fullHd << QSize(720, 576);
    QTest::newRow("160 x 120 on 1920 x 1080: not enlarged") << QSize(160, 120) << fullHd << QSize(160, 120);
    // A picture exactly the size of the room is shown at its real size, not shrunk.
    QTest::newRow("exactly the room: real size") << QSize(1310, 520) << laptop << QSize(1310, 520);
    // An invalid screen size leaves the picture at its real size. The test then returns before the
    // fit checks.
    QTest::newRow("no screen: real size") << QSize(1920, 1080) << QSize() << QSize(1920, 1080);
}

void TestCropRules::pictureFitsTheScreen() {
    QFETCH(QSize, source);
    QFETCH(QSize, screen);
    QFETCH(QSize, shown);
    QCOMPARE(cropPictureShownSize(source, screen), shown);
    const CropWindowLayout layout = cropWindowLayout(source, screen);
    QCOMPARE(layout.picture.size(), shown);
    // The shape of the picture is kept to the pixel.
    QVERIFY(qAbs(shown.width() - qreal(shown.height()) * source.width() / source.height()) < 1.0);
    if (!screen.isValid())
        return;
    // The whole window, its title bar and borders included, fits the screen.
    QVERIFY((layout.panel + kWindowDecorationAllowance).width() <= screen.width());
    QVERIFY((layout.panel + kWindowDecorationAllowance).height() <= screen.height());
    // Below the picture, as on any screen: the slider and the control group.
    QCOMPARE(layout.panel.height() - layout.picture.bottom() - 1, kCropPictureBottom);
}

void TestCropRules::evening_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("even");
    // Odd values go up by one, toward positive infinity: 7 becomes 8, -3 becomes -2, -1 becomes 0.
    // Even values stay as they are.
    QTest::newRow("7") << 7 << 8;
    QTest::newRow("8") << 8 << 8;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 2;
    QTest::newRow("-3") << -3 << -2;
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("-4") << -4 << -4;
    QTest::newRow("larger than any picture") << 99999 << 100000;
    // The largest int is odd, and adding one would overflow, so it goes down to max - 1. The
    // smallest int is even and stays.
    QTest::newRow("largest int") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max() - 1;
    QTest::newRow("smallest int") << std::numeric_limits<int>::min() << std::numeric_limits<int>::min();
}

void TestCropRules::evening() {
    QFETCH(int, value);
    QFETCH(int, even);
    QCOMPARE(evenCropValue(value), even);
}

void TestCropRules::cropEffect_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QList<int>>("evened");
    QTest::addColumn<bool>("effect");
    // Each side is evened on its own, so 7 0 3 0 becomes 8 0 4 0.
    QTest::newRow("7 0 3 0") << 7 << 0 << 3 << 0 << QList<int>{8, 0, 4, 0} << true;
    QTest::newRow("all 0") << 0 << 0 << 0 << 0 << QList<int>{0, 0, 0, 0} << false;
    // 3 becomes 4, and 4 + -4 is 0, so there is no effect even though two sides are nonzero. The
    // rows below expect an effect only when the evened sides add up to more than zero. The last
    // row requires that sum to be reached without int overflow.
    QTest::newRow("3 and -4 cancel out") << 3 << -4 << 0 << 0 << QList<int>{4, -4, 0, 0} << false;
    QTest::newRow("negative sum") << -8 << 0 << 2 << 0 << QList<int>{-8, 0, 2, 0} << false;
    QTest::newRow("one side") << 0 << 0 << 0 << 1 << QList<int>{0, 0, 0, 2} << true;
    QTest::newRow("sum beyond int") << std::numeric_limits<int>::max() - 1 << 2 << 0 << 0
                                    << QList<int>{std::numeric_limits<int>::max() - 1, 2, 0, 0} << true;
}

void TestCropRules::cropEffect() {
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QList<int>, evened);
    QFETCH(bool, effect);
    const CropValues even = evenCropValues({top, bottom, left, right});
    QCOMPARE((QList<int>{even.top, even.bottom, even.left, even.right}), evened);
    QCOMPARE(cropHasEffect(even), effect);
}

void TestCropRules::rectNotificationCrossesLeftAndRight() {
    CropValues values;
    values.top = 10;
    values.bottom = 20;
    values.left = 40;
    values.right = 30;
    // The notification swaps sides: the left crop goes under the "right" key and the right crop
    // under the "left" key.
    const UserInfo info = rectHasChanged2Info(values);
    QCOMPARE(info, (UserInfo{{"top", "10"}, {"bottom", "20"}, {"left", "30"}, {"right", "40"}}));

    // Through the overlay the lines land on their own sides: the right crop 30 from the right edge, the
    // left crop 40 from the left edge.
    const auto lines = cropOverlayLines(QSizeF(720, 576), overlayDistancesFromUserInfo(info));
    QCOMPARE(lines[1].x1(), 720.0 - 30);
    QCOMPARE(lines[3].x1(), 40.0);
}

void TestCropRules::cropEndedContents_data() {
    QTest::addColumn<bool>("adapt");
    QTest::addColumn<bool>("haveCrop");
    QTest::addColumn<UserInfo>("info");
    // adapt is always present, as 1 or 0. crop appears, as 1, only when there is a crop.
    QTest::newRow("crop, adapt") << true << true << UserInfo{{"adapt", "1"}, {"crop", "1"}};
    QTest::newRow("crop, keep the size") << false << true << UserInfo{{"adapt", "0"}, {"crop", "1"}};
    QTest::newRow("no crop, adapt ticked") << true << false << UserInfo{{"adapt", "1"}};
    QTest::newRow("no crop") << false << false << UserInfo{{"adapt", "0"}};
}

void TestCropRules::cropEndedContents() {
    QFETCH(bool, adapt);
    QFETCH(bool, haveCrop);
    QFETCH(UserInfo, info);
    QCOMPARE(cropEndedInfo(adapt, haveCrop), info);
}

void TestCropRules::overlayLines_data() {
    QTest::addColumn<QSizeF>("bounds");
    QTest::addColumn<QSizeF>("source");
    QTest::addColumn<QList<int>>("distances"); // top, bottom, left (from the right), right (from the left)
    QTest::addColumn<QList<QLineF>>("lines");
    QTest::newRow("720 x 576, 10 20 30 40")
        << QSizeF(720, 576) << QSizeF(720, 576) << QList<int>{10, 20, 30, 40}
        << QList<QLineF>{QLineF(0, 10, 720, 10), QLineF(690, 0, 690, 576), QLineF(720, 556, 0, 556),
                         QLineF(40, 0, 40, 576)};
    QTest::newRow("all 0: on the edges") << QSizeF(320, 240) << QSizeF(320, 240) << QList<int>{0, 0, 0, 0}
                                         << QList<QLineF>{QLineF(0, 0, 320, 0), QLineF(320, 0, 320, 240),
                                                          QLineF(320, 240, 0, 240), QLineF(0, 0, 0, 240)};
    // Values outside the picture are drawn where they fall: -6 above the top, 720 - 1000 = -280,
    // and 576 - 1000 = -424.
    QTest::newRow("beyond and negative: no clamping")
        << QSizeF(720, 576) << QSizeF(720, 576) << QList<int>{-6, 1000, 1000, -2}
        << QList<QLineF>{QLineF(0, -6, 720, -6), QLineF(-280, 0, -280, 576), QLineF(720, -424, 0, -424),
                         QLineF(-2, 0, -2, 576)};
    // An invalid source size gives a scale of one point per pixel.
    QTest::newRow("unknown source size: one point a pixel")
        << QSizeF(720, 576) << QSizeF() << QList<int>{10, 20, 30, 40}
        << QList<QLineF>{QLineF(0, 10, 720, 10), QLineF(690, 0, 690, 576), QLineF(720, 556, 0, 556),
                         QLineF(40, 0, 40, 576)};
    // 100 source pixels are 50 points of a 1920 x 1080 picture shown at 960 x 540.
    QTest::newRow("1920 x 1080 shown at half size, 100 200 300 400")
        << QSizeF(960, 540) << QSizeF(1920, 1080) << QList<int>{100, 200, 300, 400}
        << QList<QLineF>{QLineF(0, 50, 960, 50), QLineF(810, 0, 810, 540), QLineF(960, 440, 0, 440),
                         QLineF(200, 0, 200, 540)};
}

void TestCropRules::overlayLines() {
    QFETCH(QSizeF, bounds);
    QFETCH(QSizeF, source);
    QFETCH(QList<int>, distances);
    QFETCH(QList<QLineF>, lines);
    OverlayDistances d;
    d.top = distances[0];
    d.bottom = distances[1];
    d.left = distances[2];
    d.right = distances[3];
    const auto drawn = cropOverlayLines(bounds, d, viewScale(bounds, source));
    QCOMPARE(QList<QLineF>(drawn.begin(), drawn.end()), lines);
}

void TestCropRules::lineUnderThePointer_data() {
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QList<int>>("crop"); // top, bottom, left, right, in source pixels
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<int>("edge");           // -1: none
    const QSize shown(960, 540);             // 1920 x 1080 at half size
    const QList<int> crop{100, 40, 200, 60}; // lines at y 50 and 520, x 100 and 930
    // The top line is at 100 / 2 = 50. A pointer 4 points away still catches it, but 4.5 points
    // away does not.
    QTest::newRow("on the top line") << shown << crop << QPointF(400, 50) << int(CropEdge::Top);
    QTest::newRow("4 points above the top line") << shown << crop << QPointF(400, 46) << int(CropEdge::Top);
    QTest::newRow("4.5 points below the top line") << shown << crop << QPointF(400, 54.5) << -1;
    QTest::newRow("near the bottom line") << shown << crop << QPointF(400, 522) << int(CropEdge::Bottom);
    QTest::newRow("near the left line") << shown << crop << QPointF(97, 300) << int(CropEdge::Left);
    QTest::newRow("near the right line") << shown << crop << QPointF(933, 300) << int(CropEdge::Right);
    QTest::newRow("inside the crop, far from every line") << shown << crop << QPointF(480, 270) << -1;
    // At y 100, where an unscaled top crop would lie, nothing is found, which proves the crop is
    // scaled.
    QTest::newRow("where the top source pixels 100 would lie unscaled")
        << shown << crop << QPointF(400, 100) << -1;
    // At (101, 52) the left line at x 100 is 1 away and the top line at y 50 is 2 away, so the
    // nearer left line wins.
    QTest::newRow("corner: the nearer line") << shown << crop << QPointF(101, 52) << int(CropEdge::Left);
    // With no crop, the top and left lines meet at (0, 0). From (2, 2) both are 2 away, and the
    // top line is chosen.
    QTest::newRow("no crop: lines on the edges, top first")
        << shown << QList<int>{0, 0, 0, 0} << QPointF(2, 2) << int(CropEdge::Top);
    QTest::newRow("no crop: the right edge")
        << shown << QList<int>{0, 0, 0, 0} << QPointF(958, 300) << int(CropEdge::Right);
    // Shown at 1920 x 1080, the top line stays at y 100, so a pointer at 101 finds it.
    QTest::newRow("real size") << QSize(1920, 1080) << crop << QPointF(400, 101) << int(CropEdge::Top);
}

void TestCropRules::lineUnderThePointer() {
    QFETCH(QSize, view);
    QFETCH(QList<int>, crop);
    QFETCH(QPointF, pointer);
    QFETCH(int, edge);
    // The source is fixed at 1920 x 1080 for every row.
    const std::optional<CropEdge> found = cropLineAt(pointer, QSizeF(view), QSize(1920, 1080), crops(crop));
    QCOMPARE(found ? int(*found) : -1, edge);
}

void TestCropRules::draggedCrop_data() {
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QList<int>>("crop"); // top, bottom, left, right before the drag
    QTest::addColumn<int>("edge");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<int>("value");
    const QSize laptop(924, 520); // 1920 x 1080 on a 1366 x 768 screen: 0.48125 x 0.48148
    const QSize fullHd(1920, 1080);
    const QList<int> none{0, 0, 0, 0};
    // 48.15 * 1080 / 520 ≈ 100.0. 48.6 gives ≈ 100.9, which rounds to 101 and evens to 102. 48.0
    // gives ≈ 99.7, which rounds to 100.
    QTest::newRow("top, at 100 source pixels")
        << laptop << fullHd << none << int(CropEdge::Top) << QPointF(400, 48.15) << 100;
    QTest::newRow("top, 101 made even as typed: 102")
        << laptop << fullHd << none << int(CropEdge::Top) << QPointF(400, 48.6) << 102;
    QTest::newRow("top, 99.7 rounds to 100")
        << laptop << fullHd << none << int(CropEdge::Top) << QPointF(400, 48.0) << 100;
    // 24.07 * 1080 / 520 ≈ 50.0, measured up from the lower edge.
    QTest::newRow("bottom, from the lower edge")
        << laptop << fullHd << none << int(CropEdge::Bottom) << QPointF(400, 520 - 24.07) << 50;
    // 96.25 * 1920 / 924 = 200 exactly. In the next row 48.125 from the right edge gives 100.
    QTest::newRow("left, from the left edge")
        << laptop << fullHd << none << int(CropEdge::Left) << QPointF(96.25, 300) << 200;
    QTest::newRow("right, from the right edge")
        << laptop << fullHd << none << int(CropEdge::Right) << QPointF(924 - 48.125, 300) << 100;
    // The top stops 2 pixels short of the opposite crop: 1080 - 100 - 2 = 978. The bottom row
    // likewise gives 1080 - 300 - 2 = 778.
    QTest::newRow("top past the bottom line stops short of it")
        << laptop << fullHd << QList<int>{0, 100, 0, 0} << int(CropEdge::Top) << QPointF(400, 519) << 978;
    QTest::newRow("bottom past the top line stops short of it")
        << laptop << fullHd << QList<int>{300, 0, 0, 0} << int(CropEdge::Bottom) << QPointF(400, 0) << 778;
    // 1920 - 200 - 2 = 1718, the same whether left chases right or right chases left.
    QTest::newRow("left past the right line stops short of it")
        << laptop << fullHd << QList<int>{0, 0, 0, 200} << int(CropEdge::Left) << QPointF(923, 300) << 1718;
    QTest::newRow("right past the left line stops short of it")
        << laptop << fullHd << QList<int>{0, 0, 200, 0} << int(CropEdge::Right) << QPointF(-50, 300) << 1718;
    // A pointer outside the picture clamps the value to 0.
    QTest::newRow("top above the picture: 0")
        << laptop << fullHd << none << int(CropEdge::Top) << QPointF(400, -30) << 0;
    QTest::newRow("right beyond the picture: 0")
        << laptop << fullHd << none << int(CropEdge::Right) << QPointF(950, 300) << 0;
    // The negative -40 is taken as 0, so the limit becomes 1080 - 2 = 1078.
    QTest::newRow("a negative opposite crop counts as 0")
        << laptop << fullHd << QList<int>{0, -40, 0, 0} << int(CropEdge::Top) << QPointF(400, 600) << 1078;
    // An opposite crop of 2000 already exceeds the 1080 height, so the top can only be 0.
    QTest::newRow("an opposite crop beyond the picture leaves 0")
        << laptop << fullHd << QList<int>{0, 2000, 0, 0} << int(CropEdge::Top) << QPointF(400, 100) << 0;
    // 577 - 2 = 575 is odd. The limit is lowered to 574, so rounding up to even cannot carry the
    // value past it.
    QTest::newRow("odd height: the limit is even")
        << QSize(720, 577) << QSize(720, 577) << none << int(CropEdge::Top) << QPointF(300, 577) << 574;
    QTest::newRow("real size: 33 made even")
        << QSize(720, 576) << QSize(720, 576) << none << int(CropEdge::Top) << QPointF(300, 33) << 34;
    // The view is 292 x 520 for a 1080 x 1920 source, about 0.27 points a pixel, so 27.04 points
    // is about 100 pixels.
    QTest::newRow("upright phone, left")
        << QSize(292, 520) << QSize(1080, 1920) << none << int(CropEdge::Left) << QPointF(27.04, 100) << 100;
}

void TestCropRules::draggedCrop() {
    QFETCH(QSize, view);
    QFETCH(QSize, source);
    QFETCH(QList<int>, crop);
    QFETCH(int, edge);
    QFETCH(QPointF, pointer);
    QFETCH(int, value);
    const int dragged = draggedCropValue(CropEdge(edge), pointer, QSizeF(view), source, crops(crop));
    QCOMPARE(dragged, value);
    // Whatever the pointer does, the value is one the fields keep as it is.
    QCOMPARE(evenCropValue(dragged), dragged);
}

void TestCropRules::distancesFromNotification_data() {
    QTest::addColumn<UserInfo>("info");
    QTest::addColumn<QList<int>>("distances"); // top, bottom, left, right
    QTest::newRow("numbers") << UserInfo{{"top", "10"}, {"bottom", "20"}, {"left", "30"}, {"right", "40"}}
                             << QList<int>{10, 20, 30, 40};
    // Each value is read as its leading integer, after any spaces and an optional sign. Anything
    // unreadable, empty or missing counts as 0, so "4.9" gives 4 and " 6 7" gives 6.
    QTest::newRow("letters only") << UserInfo{{"top", "abc"}, {"bottom", "20"}, {"left", "x1"}, {"right", ""}}
                                  << QList<int>{0, 20, 0, 0};
    QTest::newRow("spaces, signs, trailing text")
        << UserInfo{{"top", "  -12"}, {"bottom", "+8px"}, {"left", "4.9"}, {"right", " 6 7"}}
        << QList<int>{-12, 8, 4, 6};
    QTest::newRow("missing keys") << UserInfo{{"top", "2"}} << QList<int>{2, 0, 0, 0};
}

void TestCropRules::distancesFromNotification() {
    QFETCH(UserInfo, info);
    QFETCH(QList<int>, distances);
    const OverlayDistances d = overlayDistancesFromUserInfo(info);
    QCOMPARE((QList<int>{d.top, d.bottom, d.left, d.right}), distances);
}

void TestCropRules::lineColours_data() {
    QTest::addColumn<int>("stored"); // -100: nothing stored
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("set");
    // Nothing stored gives red, like index 0. Only indexes 0 to 4 give a colour.
    QTest::newRow("nothing stored") << -100 << QColor(255, 0, 0) << true;
    QTest::newRow("0 red") << 0 << QColor(255, 0, 0) << true;
    QTest::newRow("1 yellow") << 1 << QColor(255, 255, 0) << true;
    QTest::newRow("2 green") << 2 << QColor(0, 255, 0) << true;
    QTest::newRow("3 white") << 3 << QColor(255, 255, 255) << true;
    QTest::newRow("4 blue") << 4 << QColor(0, 0, 255) << true;
    QTest::newRow("5") << 5 << QColor() << false;
    QTest::newRow("7") << 7 << QColor() << false;
    QTest::newRow("-1") << -1 << QColor() << false;
}

void TestCropRules::lineColours() {
    QFETCH(int, stored);
    QFETCH(QColor, colour);
    QFETCH(bool, set);
    const std::optional<QColor> result =
        cropLineColour(stored == -100 ? std::nullopt : std::optional(stored));
    QCOMPARE(result.has_value(), set);
    if (set)
        QCOMPARE(result->rgb(), colour.rgb());
    // Every index of the pop-up has a colour, and nothing beyond it.
    QCOMPARE(stored >= 0 && stored < kCropLineColourCount, stored != -100 && set);
}

void TestCropRules::lineWidths_data() {
    QTest::addColumn<int>("stored"); // -100: nothing stored
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("set");
    // Nothing stored gives 1.5, like index 1. Only 0 to 2 give a width.
    QTest::newRow("nothing stored") << -100 << 1.5 << true;
    QTest::newRow("0") << 0 << 1.0 << true;
    QTest::newRow("1") << 1 << 1.5 << true;
    QTest::newRow("2") << 2 << 2.0 << true;
    QTest::newRow("3") << 3 << 0.0 << false;
    QTest::newRow("-1") << -1 << 0.0 << false;
}

void TestCropRules::lineWidths() {
    QFETCH(int, stored);
    QFETCH(qreal, width);
    QFETCH(bool, set);
    const std::optional<qreal> result = cropLineWidth(stored == -100 ? std::nullopt : std::optional(stored));
    QCOMPARE(result.has_value(), set);
    if (set)
        QCOMPARE(*result, width);
    // Likewise, kCropLineWeightCount must equal the number of indexes that give a width.
    QCOMPARE(stored >= 0 && stored < kCropLineWeightCount, stored != -100 && set);
}

// None of these rules builds a widget, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestCropRules)
#include "tst_croprules.moc"
