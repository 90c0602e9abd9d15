#pragma once

#include <string>
#include <vector>

// mp4creator's command line: MEDIA... OUTPUT.mp4 [-aac-profile=2|4] [-rate=FPS], options anywhere. Several
// media files are added in one run, in their order, as if each had been added by a run of its own.
namespace mp4creator {

struct FrameRate {
    int num = 0;
    int den = 0;
    bool isSet() const { return num > 0 && den > 0; }
};

struct CreatorOptions {
    std::vector<std::string> media; // one or more
    std::string output;
    int aacProfile = 4; // MPEG-4 (4) or MPEG-2 (2) AAC: the same AAC-LC audio, written as MPEG-4 audio
    FrameRate rate;     // unset: the stream's own timing, else 25
};

// Throws toolkit::UsageFailure on an unknown option, a bad value, or fewer than two files.
CreatorOptions parseCreatorOptions(const std::vector<std::string>& arguments);

// Frames per second as written by the application ("25.00", "29.97", "23.976"...): the NTSC rates (within
// 0.01 of 24, 30 or 60 times 1000/1001) become their exact fractions, other rates are kept to 1/1000 fps.
// Throws toolkit::UsageFailure for anything but a number above 0 and up to 1000.
FrameRate parseFrameRate(const std::string& text);

} // namespace mp4creator
