#pragma once

#include "ExportSettings.h"

#include <string>
#include <vector>

// What Reframer asks ffmpeg to do for a "mov" or "wav" export: plain decisions from the settings and the
// facts of the source.
namespace reframer {

struct SourceFacts {
    int videoStream = -1; // stream index, -1: no picture
    int audioStream = -1; // stream index, -1: no sound
    double frameRate = 0; // frames per second, 0: unknown
    int width = 0;
    int height = 0;
    double sampleAspect = 1; // pixel width over pixel height
    bool quickTimeFamily = false;
};

struct DvStandard {
    const char* name; // "PAL" or "NTSC"
    int width;
    int height;
    const char* rate; // as ffmpeg's fps filter takes it
    const char* pixelFormat;
};

// PAL for rates of the 25 fps family (25, 50, 12.5, and 24 or 23.976 film, nearer 25 than 29.97), NTSC for
// the 30 fps family (29.97, 30, 59.94, 15); an unknown rate gives PAL.
DvStandard dvStandardFor(double frameRate);

// "16/9" for a source at least as wide as halfway between 4:3 and 16:9, "4/3" otherwise.
std::string dvDisplayAspect(int width, int height, double sampleAspect);

// The ffmpeg arguments of the export (after ffmpeg's own options): input, streams, encoders, output format.
// kind is "mov" or "wav"; throws toolkit::ToolFailure when the source lacks what the export needs or the
// settings are for the other kind.
std::vector<std::string> exportArguments(const ExportSettings& settings, const std::string& kind,
                                         const SourceFacts& source, const std::string& inputUrl,
                                         const std::string& outputUrl);

} // namespace reframer
