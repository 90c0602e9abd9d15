/*
 * Keeps crop amounts even and builds the two userInfos the crop window posts, swapping left and
 * right for the overlay's reversed measurement.
 */
#include "crop/CropValues.h"

#include <QtGlobal>
#include <limits>

int evenCropValue(int value) {
    if ((value & 1) == 0)
        return value;
    // The largest int is odd and has no even value above it.
    return value == std::numeric_limits<int>::max() ? value - 1 : value + 1;
}

CropValues evenCropValues(const CropValues& values) {
    return {evenCropValue(values.top), evenCropValue(values.bottom), evenCropValue(values.left),
            evenCropValue(values.right)};
}

bool cropHasEffect(const CropValues& values) {
    // Summed in 64 bits so four large amounts cannot overflow an int; negative amounts cancel
    // positive ones, so 4, 0, 0, -4 gives no effect.
    const qint64 sum = qint64(values.top) + values.bottom + values.left + values.right;
    return sum > 0;
}

UserInfo rectHasChanged2Info(const CropValues& values) {
    // Example: a left crop of 10 and a right crop of 0 send "left" as "0" and "right" as "10".
    return {{QStringLiteral("top"), QString::number(values.top)},
            {QStringLiteral("left"), QString::number(values.right)},
            {QStringLiteral("right"), QString::number(values.left)},
            {QStringLiteral("bottom"), QString::number(values.bottom)}};
}

UserInfo cropEndedInfo(bool adapt, bool haveCrop) {
    // Flags are the strings "1" and "0"; an absent "crop" key stands for no crop.
    UserInfo info{{QStringLiteral("adapt"), adapt ? QStringLiteral("1") : QStringLiteral("0")}};
    if (haveCrop)
        info.insert(QStringLiteral("crop"), QStringLiteral("1"));
    return info;
}
