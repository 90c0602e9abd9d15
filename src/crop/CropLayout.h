#pragma once

#include <QRect>
#include <QSize>

// Where the crop window puts its parts for a source of W x H pixels, in widget coordinates (origin at the
// top-left corner, y downward). The picture is shown at its real size when the window then fits the screen,
// so the window grows with the source; a larger picture is shown scaled down to fit (see
// cropPictureShownSize). The window is never narrower than 480 so that the controls fit, and the control
// group follows the picture's right edge once the picture is wider than the group. Below, w x h is the size
// the picture is shown at.
struct CropWindowLayout {
    QSize panel;           // max(w + 40, 480) by h + 184
    QRect picture;         // w by h at x 20, its lower edge 145 above the panel's lower edge
    int controlGroupX = 0; // max(w - 420, 20)
    int bandWidth = 0;     // the text above the picture and the slider below it: the panel less its margins
};

// Distances of the picture from the panel's edges.
inline constexpr int kCropPictureLeft = 20;
inline constexpr int kCropPictureBottom = 145;
// What the window needs around the picture: the margins beside it, the text above it, the slider and the
// control group below it.
inline constexpr QSize kCropRoomAroundPicture(2 * kCropPictureLeft, 184);
// Room a window's title bar and borders take on the screen.
inline constexpr QSize kWindowDecorationAllowance(16, 64);

// The size the picture of a `source` is shown at on a screen whose available geometry is `available`: the
// source's own size when the whole window then fits, else the source scaled down, keeping its aspect ratio,
// to the room the screen leaves once the decorations and the controls are counted. Never larger than the
// source. An invalid `available` (no screen) leaves the source's size.
QSize cropPictureShownSize(const QSize& source, const QSize& available);

// The layout for a source of `source` pixels on a screen whose available geometry is `available`.
CropWindowLayout cropWindowLayout(const QSize& source, const QSize& available);

// The top y of a rectangle of `height` whose lower edge lies `distanceFromBottom` above the lower edge of a
// container of `containerHeight`.
int topForDistanceFromBottom(int containerHeight, int distanceFromBottom, int height);
