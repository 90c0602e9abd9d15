/*
 * Works out the crop window's geometry from the source size and the screen. cropPictureShownSize
 * settles the picture's size, and cropWindowLayout builds the panel, the picture rectangle, the
 * control group's x and the band width around that size.
 */
#include "crop/CropLayout.h"

#include <algorithm>

QSize cropPictureShownSize(const QSize& source, const QSize& available) {
    if (!available.isValid() || source.isEmpty())
        return source;
    // The screen less decorations and controls, kept at least 1 x 1 so the scaling below never
    // targets an empty size.
    const QSize room = (available - kWindowDecorationAllowance - kCropRoomAroundPicture).expandedTo({1, 1});
    if (source.width() <= room.width() && source.height() <= room.height())
        return source;
    // Example: a 1920 x 1080 source on a 1440 x 900 screen leaves room 1384 x 652; the height
    // limits, giving 1159 x 652.
    return source.scaled(room, Qt::KeepAspectRatio).expandedTo({1, 1});
}

CropWindowLayout cropWindowLayout(const QSize& source, const QSize& available) {
    const QSize shown = cropPictureShownSize(source, available);
    const int width = shown.width();
    const int height = shown.height();
    CropWindowLayout layout;
    layout.panel = QSize(std::max(width + kCropRoomAroundPicture.width(), 480),
                         height + kCropRoomAroundPicture.height());
    layout.picture =
        QRect(kCropPictureLeft, topForDistanceFromBottom(layout.panel.height(), kCropPictureBottom, height),
              width, height);
    // Pictures wider than 440 push the group right with their edge; narrower ones leave it at 20.
    layout.controlGroupX = std::max(width - 420, 20);
    layout.bandWidth = layout.panel.width() - 2 * kCropPictureLeft;
    return layout;
}

int topForDistanceFromBottom(int containerHeight, int distanceFromBottom, int height) {
    return containerHeight - distanceFromBottom - height;
}
