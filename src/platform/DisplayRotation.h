#pragma once

#include <cmath>
#include <cstdint>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

// How far a stored picture turns to stand upright, read from its track's display matrix (a phone stores
// a portrait movie as landscape frames and a matrix). Shared by the application and the helper tools, so
// that what the window shows and what every conversion path writes agree with ffmpeg, which turns the
// picture by the same quarter turn when it converts.
namespace DisplayRotation {

// 0, 90, 180 or 270 degrees clockwise. Angles that are no quarter turn give 0: ffmpeg turns those within
// the same frame size.
inline int quarterTurnClockwise(const AVStream* stream) {
    const auto* matrix =
        reinterpret_cast<const int32_t*>(av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
    if (!matrix)
        return 0;
    const double clockwise = -av_display_rotation_get(matrix);
    if (!std::isfinite(clockwise))
        return 0;
    const double quarters = std::round(clockwise / 90.0);
    if (std::abs(clockwise - quarters * 90.0) > 1.0)
        return 0;
    return (static_cast<int>(quarters) % 4 + 4) % 4 * 90;
}

} // namespace DisplayRotation
