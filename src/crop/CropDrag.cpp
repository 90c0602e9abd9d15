/*
 * Turns pointer positions on the overlay into crop amounts. Both functions first convert view
 * points to source pixels with viewScale. cropLineAt measures the pointer against each of the four
 * lines, and draggedCropValue turns a position into the crop of one side, rounded, made even and
 * bounded by the opposite crop. Callers pass crops already swapped back by cropValuesFromOverlay.
 */
#include "crop/CropDrag.h"

#include <QtMath>
#include <algorithm>
#include <array>
#include <utility>

// The swap undoes the one rectHasChanged2Info makes, so a crop sent to the overlay and read back
// comes out unchanged.
CropValues cropValuesFromOverlay(const OverlayDistances& distances) {
    return {distances.top, distances.bottom, distances.right, distances.left};
}

std::optional<CropEdge> cropLineAt(const QPointF& position, const QSizeF& view, const QSize& source,
                                   const CropValues& crop) {
    const ViewScale scale = viewScale(view, QSizeF(source));
    // Bottom and right lines are placed from the view's far edge: in a 200-point-high view of a
    // 400-pixel source (scale 0.5), a bottom crop of 20 puts the line at 200 - 10 = 190.
    const std::array<std::pair<CropEdge, qreal>, 4> distances{{
        {CropEdge::Top, qAbs(position.y() - crop.top * scale.y)},
        {CropEdge::Bottom, qAbs(position.y() - (view.height() - crop.bottom * scale.y))},
        {CropEdge::Left, qAbs(position.x() - crop.left * scale.x)},
        {CropEdge::Right, qAbs(position.x() - (view.width() - crop.right * scale.x))},
    }};
    std::optional<CropEdge> nearest;
    // Starting at the tolerance means a line more than 4 points away is never taken.
    qreal nearestDistance = kCropLineGrabTolerance;
    for (const auto& [edge, distance] : distances) {
        // The first line within reach is taken even at exactly the tolerance; a later line
        // replaces it only when strictly nearer, so ties keep the earlier entry of the array.
        if (distance <= nearestDistance && (!nearest || distance < nearestDistance)) {
            nearest = edge;
            nearestDistance = distance;
        }
    }
    return nearest;
}

int draggedCropValue(CropEdge edge, const QPointF& position, const QSizeF& view, const QSize& source,
                     const CropValues& crop) {
    const ViewScale scale = viewScale(view, QSizeF(source));
    qreal fromEdge = 0;
    int side = 0;
    int opposite = 0;
    switch (edge) {
    case CropEdge::Top:
        fromEdge = position.y() / scale.y;
        side = source.height();
        opposite = crop.bottom;
        break;
    case CropEdge::Bottom:
        fromEdge = (view.height() - position.y()) / scale.y;
        side = source.height();
        opposite = crop.top;
        break;
    case CropEdge::Left:
        fromEdge = position.x() / scale.x;
        side = source.width();
        opposite = crop.right;
        break;
    case CropEdge::Right:
        fromEdge = (view.width() - position.x()) / scale.x;
        side = source.width();
        opposite = crop.left;
        break;
    }
    // Clamped to the picture first, so a pointer dragged past an edge gives 0 or the whole side,
    // never a negative or oversized crop.
    const qreal bounded = std::clamp(fromEdge, qreal(0), qreal(side));
    const int value = evenCropValue(qRound(bounded));
    // Example: for a 576-high source with a bottom crop of 100, the top line can reach 576 - 100 -
    // 2 = 474; a bottom crop of 101 gives 473, evened down to 472.
    int limit = side - std::max(opposite, 0) - kCroppedPictureMinimum;
    // The limit itself must be a value the evening leaves alone.
    limit -= limit & 1;
    // Both bounds are even, so the result stays even; when the opposite crop leaves less than the
    // minimum, the limit falls below 0 and the crop is 0.
    return std::max(0, std::min(value, limit));
}
