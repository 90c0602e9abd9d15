#pragma once

#include <string>

// An export settings file: a few "key = value" lines, "#" starting a comment, naming what Reframer writes.
//
//   output              mov or wav: the kind of file made (must match Reframer's "-f")
//   video.codec         the ffmpeg encoder of the picture (mov only, required there)
//   video.profile       the encoder's profile (optional)
//   video.pixel_format  the encoder's pixel format (optional; the DV standard sets its own)
//   video.quality       the encoder's fixed quantiser, 1 (best) to 31 (optional)
//   video.strict        how far the encoder may stray from its format's standard: ffmpeg's level, one of
//                       very, strict, normal, unofficial, experimental (optional)
//   video.standard      "source": keep the source's size and rate (the default);
//                       "dv": PAL (720x576, 25 fps) or NTSC (720x480, 30000/1001 fps) chosen by the source's
//                       rate
//   audio.codec         the ffmpeg encoder of the sound (required)
//   audio.rate          samples per second, or "source" (the default)
//   audio.channels      a channel count, or "source" (the default)
namespace reframer {

struct ExportSettings {
    std::string output;
    std::string videoCodec;
    std::string videoProfile;
    std::string videoPixelFormat;
    int videoQuality = 0;    // 0: the encoder's default
    std::string videoStrict; // empty: the encoder's default
    bool dvStandard = false;
    std::string audioCodec;
    int audioRate = 0;     // 0: the source's
    int audioChannels = 0; // 0: the source's
};

// Parses the text of a settings file; throws toolkit::ToolFailure naming the file (name) and the line.
ExportSettings parseExportSettings(const std::string& text, const std::string& name);

// Reads and parses a settings file; throws toolkit::ToolFailure when it cannot be read or is wrong.
ExportSettings loadExportSettings(const std::string& path);

} // namespace reframer
