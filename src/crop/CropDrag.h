#pragma once

#include "crop/CropLines.h"
#include "crop/CropValues.h"

#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <optional>

// Dragging the crop lines on the picture. Positions are in the overlay's coordinates (origin at its top-left
// corner, y downward); the overlay of size `view` shows a picture of `source` pixels, and crops are in
// source pixels, as the fields hold them.

// The side of the picture a crop line cuts.
enum class CropEdge { Top, Bottom, Left, Right };

// How near a line, in view points, a press still takes it.
inline constexpr qreal kCropLineGrabTolerance = 4.0;
// A dragged line stops this many source pixels short of the opposite one, so the lines never meet or cross.
inline constexpr int kCroppedPictureMinimum = 2;

// The overlay's distances hold the right crop in "left" and the left crop in "right"; these are the crops
// of the picture's sides.
CropValues cropValuesFromOverlay(const OverlayDistances& distances);

// The line under `position`: the nearest one within kCropLineGrabTolerance, or none. Lines equally near are
// taken in the order top, bottom, left, right.
std::optional<CropEdge> cropLineAt(const QPointF& position, const QSizeF& view, const QSize& source,
                                   const CropValues& crop);

// The crop of `edge` when its line is dragged to `position`: the distance from that side of the picture in
// source pixels, rounded to the nearest pixel and made even as a typed value is, then kept between the
// picture's edge and kCroppedPictureMinimum short of the opposite line (an opposite crop below 0 counts as
// 0, so the line stays on the picture).
int draggedCropValue(CropEdge edge, const QPointF& position, const QSizeF& view, const QSize& source,
                     const CropValues& crop);
