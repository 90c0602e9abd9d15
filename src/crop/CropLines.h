#pragma once

#include "platform/NotificationCenter.h"

#include <QColor>
#include <QLineF>
#include <QSizeF>
#include <array>
#include <optional>

// What the crop overlay draws: four lines at the crop distances and, in its own drawing, a black frame.
// Distances are in source pixels; a picture shown scaled places them at distance x scale.
struct OverlayDistances {
    int top = 0;    // upper line, from the top edge
    int bottom = 0; // lower line, from the bottom edge
    int left = 0;   // one vertical line, from the RIGHT edge (the poster sends the right crop here)
    int right = 0;  // the other vertical line, from the LEFT edge (the poster sends the left crop here)
};

// Reads "top", "left", "right" and "bottom" of a "rectHasChanged2" userInfo; a text without a number is 0.
OverlayDistances overlayDistancesFromUserInfo(const UserInfo& userInfo);

// View points per source pixel on each axis: the view's size over the source's. A picture shown at its real
// size, or a source of unknown size, has 1 on both.
struct ViewScale {
    qreal x = 1.0;
    qreal y = 1.0;
};
ViewScale viewScale(const QSizeF& view, const QSizeF& source);

// The four lines in drawing order, in coordinates with the origin at the top-left corner, y downward:
// the top line, the line `left` from the right edge, the bottom line, the line `right` from the left edge,
// each distance multiplied by the scale of its axis. No clamping: a distance beyond the view puts its line
// outside it.
std::array<QLineF, 4> cropOverlayLines(const QSizeF& bounds, const OverlayDistances& distances,
                                       const ViewScale& scale = {});

// The pop-up tables. Item i of the colour pop-up (red, yellow, green, white, blue) and of the weight pop-up
// (1.0, 1.5, 2.0 points) is stored as user default "couleurLineCrop" / "weightLineCrop".
inline constexpr int kCropLineColourCount = 5;
inline constexpr int kCropLineWeightCount = 3;

// The colour and width for a stored pop-up index (`std::nullopt`: nothing stored). Nothing stored gives red
// and 1.5; an index outside the table gives no value, and the drawing keeps what is in force.
std::optional<QColor> cropLineColour(std::optional<int> storedIndex);
std::optional<qreal> cropLineWidth(std::optional<int> storedIndex);
