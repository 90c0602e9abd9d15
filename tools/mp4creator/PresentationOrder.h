#pragma once

#include <vector>

// A raw H.264 stream holds its pictures in decoding order and no times. With B-frames the order of display
// differs: each picture's picture order count (POC) tells its place among the pictures since the last
// instantaneous decoder refresh (IDR), where the count starts again.
namespace mp4creator {

struct PictureOrder {
    int pictureOrderCount = 0;
    bool idr = false;
};

struct PresentationTiming {
    // For each picture in decoding order: its position in display order, counted in frames from 0.
    std::vector<long long> presentationIndex;
    // The largest number of frames a picture is displayed before its decoding position: decoding times are
    // the decoding positions minus this, so that no picture is displayed before it is decoded.
    long long reorderDelay = 0;
};

// Display positions from the pictures' order counts: within each run from one IDR to the next, pictures are
// displayed in increasing order count (ties keep decoding order), and runs follow one another.
PresentationTiming presentationTiming(const std::vector<PictureOrder>& pictures);

} // namespace mp4creator
