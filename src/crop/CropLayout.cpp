#include "crop/CropLayout.h"

#include <algorithm>

CropWindowLayout cropWindowLayout(const QSize& source) {
    const int width = source.width();
    const int height = source.height();
    CropWindowLayout layout;
    layout.panel = QSize(std::max(width + 40, 480), height + 184);
    layout.picture =
        QRect(kCropPictureLeft, topForDistanceFromBottom(layout.panel.height(), kCropPictureBottom, height),
              width, height);
    layout.controlGroupX = std::max(width - 420, 20);
    layout.bandWidth = layout.panel.width() - 2 * kCropPictureLeft;
    return layout;
}

int topForDistanceFromBottom(int containerHeight, int distanceFromBottom, int height) {
    return containerHeight - distanceFromBottom - height;
}
