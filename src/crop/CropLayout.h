#pragma once

#include <QRect>
#include <QSize>

// Where the crop window puts its parts for a source of W x H pixels, in widget coordinates (origin at the
// top-left corner, y downward). The picture is shown at its real size, so the window grows with the source;
// it is never narrower than 480 so that the controls fit, and the control group follows the picture's
// right edge once the picture is wider than the group.
struct CropWindowLayout {
    QSize panel;           // max(W + 40, 480) by H + 184
    QRect picture;         // W by H at x 20, its lower edge 145 above the panel's lower edge
    int controlGroupX = 0; // max(W - 420, 20)
    int bandWidth = 0;     // the text above the picture and the slider below it: the panel less its margins
};

// Distances of the picture from the panel's edges.
inline constexpr int kCropPictureLeft = 20;
inline constexpr int kCropPictureBottom = 145;

CropWindowLayout cropWindowLayout(const QSize& source);

// The top y of a rectangle of `height` whose lower edge lies `distanceFromBottom` above the lower edge of a
// container of `containerHeight`.
int topForDistanceFromBottom(int containerHeight, int distanceFromBottom, int height);
