#pragma once

#include "platform/NotificationCenter.h"

// The four crop amounts as the crop window's fields hold them: whole source pixels cut at each edge.
struct CropValues {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

// Crops are even numbers of pixels (the encoders work on 2 x 2 chroma blocks): an odd value goes up to the
// next even one, negative values included (7 -> 8, 8 -> 8, -3 -> -2). No range check.
int evenCropValue(int value);
CropValues evenCropValues(const CropValues& values);

// A crop is in effect when its four amounts add up to more than 0 (a signed sum).
bool cropHasEffect(const CropValues& values);

// The userInfo of "rectHasChanged2". The overlay measures "left" from the right edge and "right" from the
// left edge, so each key carries the opposite side's amount and the lines land on the right sides.
UserInfo rectHasChanged2Info(const CropValues& values);

// The userInfo of "cropEnded": "adapt" always, "crop" only when a crop is in effect.
UserInfo cropEndedInfo(bool adapt, bool haveCrop);
