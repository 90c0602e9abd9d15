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

std::array<QLineF, 4> cropOverlayLines(const QSizeF& bounds, const OverlayDistances& d) {
    const qreal w = bounds.width();
    const qreal h = bounds.height();
    return {QLineF(0, d.top, w, d.top), QLineF(w - d.left, 0, w - d.left, h),
            QLineF(w, h - d.bottom, 0, h - d.bottom), QLineF(d.right, 0, d.right, h)};
}

std::optional<QColor> cropLineColour(std::optional<int> storedIndex) {
    if (!storedIndex)
        return QColor(Qt::red);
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
