#pragma once

#include "PumpOptions.h"

#include <string>

// The yuv4mpeg stream written: a header line, then "FRAME" lines each followed by one 4:2:0 picture (the Y
// plane, then U and V at half width and height, rounded up), limited ("TV") range.
namespace framepump {

enum class Interlacing { Progressive, TopFieldFirst, BottomFieldFirst };

// The pixel aspect that shows a width x height picture at the display aspect, reduced.
Ratio pixelAspectFor(Ratio displayAspect, int width, int height);

// The stream header line, newline included.
std::string y4mHeader(int width, int height, Ratio rate, Ratio pixelAspect, Interlacing interlacing);

// The number of bytes of one picture (without its FRAME line).
long long y4mPictureBytes(int width, int height);

// With a fixed output rate: the number of output frames that start before the given time since the first
// picture, rounded to the nearest frame. A picture that starts at t is written until this count is reached
// for the time of the next picture.
long long outputFramesBefore(double seconds, Ratio rate);

} // namespace framepump
