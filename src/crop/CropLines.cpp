/*
 * Links the crop notification to what the overlay draws. It reads the four distances from the
 * userInfo and derives the view-per-source scale on each axis. It places the four lines from those
 * distances and maps stored pop-up indices to a line colour and a line width.
 */
#include "crop/CropLines.h"

#include "rules/VideoBitrate.h"

OverlayDistances overlayDistancesFromUserInfo(const UserInfo& userInfo) {
    OverlayDistances distances;
    distances.top = leadingInteger(userInfo.value(QStringLiteral("top")));
    distances.left = leadingInteger(userInfo.value(QStringLiteral("left")));
    distances.right = leadingInteger(userInfo.value(QStringLiteral("right")));
    distances.bottom = leadingInteger(userInfo.value(QStringLiteral("bottom")));
    return distances;
}

ViewScale viewScale(const QSizeF& view, const QSizeF& source) {
    // An empty source or view keeps the default scale of 1 on both axes, which also keeps the
    // divisions below from dividing by zero.
    if (source.isEmpty() || view.isEmpty())
        return {};
    return {view.width() / source.width(), view.height() / source.height()};
}

std::array<QLineF, 4> cropOverlayLines(const QSizeF& bounds, const OverlayDistances& d,
                                       const ViewScale& scale) {
    const qreal w = bounds.width();
    const qreal h = bounds.height();
    const qreal top = d.top * scale.y;
    const qreal bottom = d.bottom * scale.y;
    const qreal left = d.left * scale.x;
    const qreal right = d.right * scale.x;
    // Example: in a 400 x 300 view at scale 1, left 30 puts the second line at x = 370 and right
    // 30 puts the fourth at x = 30.
    return {QLineF(0, top, w, top), QLineF(w - left, 0, w - left, h), QLineF(w, h - bottom, 0, h - bottom),
            QLineF(right, 0, right, h)};
}

std::optional<QColor> cropLineColour(std::optional<int> storedIndex) {
    if (!storedIndex)
        return QColor(Qt::red);
    // The cases follow the colour pop-up's item order; a negative or too large index falls to the
    // default case and gives no value.
    switch (*storedIndex) {
    case 0:
        return QColor(Qt::red);
    case 1:
        return QColor(Qt::yellow);
    case 2:
        return QColor(Qt::green);
    case 3:
        return QColor(Qt::white);
    case 4:
        return QColor(Qt::blue);
    default:
        return std::nullopt;
    }
}

std::optional<qreal> cropLineWidth(std::optional<int> storedIndex) {
    // Nothing stored gives 1.5, the same width as index 1.
    if (!storedIndex)
        return 1.5;
    switch (*storedIndex) {
    case 0:
        return 1.0;
    case 1:
        return 1.5;
    case 2:
        return 2.0;
    default:
        return std::nullopt;
    }
}
