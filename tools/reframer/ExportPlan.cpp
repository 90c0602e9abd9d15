/*
 * Builds the ffmpeg argument list for a mov or wav export from the parsed settings and the
 * source's facts. When the settings ask for the DV standard, dvStandardFor and dvDisplayAspect
 * choose the frame size, rate, pixel format and display aspect put into the video filter chain.
 */
#include "ExportPlan.h"

#include "ToolFailure.h"

namespace reframer {

using toolkit::ToolFailure;

DvStandard dvStandardFor(double frameRate) {
    constexpr DvStandard pal{"PAL", 720, 576, "25", "yuv420p"};
    constexpr DvStandard ntsc{"NTSC", 720, 480, "30000/1001", "yuv411p"};
    // This also catches a rate that is not a number.
    if (!(frameRate > 0))
        return pal;
    double rate = frameRate;
    // The rate is halved or doubled into [20, 40), then split at 27.5. So 59.94 becomes 29.97
    // (NTSC), 12.5 becomes 25 (PAL), 23.976 stays and is PAL, and 15 becomes 30 (NTSC).
    while (rate >= 40)
        rate /= 2;
    while (rate < 20)
        rate *= 2;
    return rate < 27.5 ? pal : ntsc;
}

std::string dvDisplayAspect(int width, int height, double sampleAspect) {
    if (width <= 0 || height <= 0)
        return "4/3";
    const double aspect = width * (sampleAspect > 0 ? sampleAspect : 1.0) / height;
    // This is about 1.556. Example: 720x576 with pixels 16/15 wide gives 1.333, so 4/3; with
    // pixels 64/45 wide it gives 1.778, so 16/9.
    const double halfway = (4.0 / 3.0 + 16.0 / 9.0) / 2;
    return aspect >= halfway ? "16/9" : "4/3";
}

std::vector<std::string> exportArguments(const ExportSettings& settings, const std::string& kind,
                                         const SourceFacts& source, const std::string& inputUrl,
                                         const std::string& outputUrl) {
    if (settings.output != kind)
        throw ToolFailure("the settings make a " + settings.output + " file, not a " + kind + " file");
    std::vector<std::string> arguments;
    // Options before -i apply to the input; this one lets the mov demuxer follow the movie's data
    // references.
    if (source.quickTimeFamily)
        arguments.insert(arguments.end(), {"-enable_drefs", "1"});
    arguments.insert(arguments.end(), {"-i", inputUrl});

    if (kind == "wav") {
        if (source.audioStream < 0)
            throw ToolFailure("the movie has no sound to write as wav");
        // Only the sound is mapped, and -vn drops any picture.
        arguments.insert(arguments.end(), {"-map", "0:" + std::to_string(source.audioStream), "-vn"});
    } else {
        if (source.videoStream < 0)
            throw ToolFailure("the movie has no picture to export");
        arguments.insert(arguments.end(), {"-map", "0:" + std::to_string(source.videoStream)});
        if (source.audioStream >= 0)
            arguments.insert(arguments.end(), {"-map", "0:" + std::to_string(source.audioStream)});
        // The movie's title and creation date go along: ffmpeg leaves the date behind unless told.
        arguments.insert(arguments.end(), {"-map_metadata", "0"});
        if (settings.dvStandard) {
            const DvStandard standard = dvStandardFor(source.frameRate);
            // Example for a 25 fps square-pixel 1920x1080 source:
            // fps=25,scale=720:576:interl=-1:flags=lanczos,setdar=16/9.
            const std::string filters = std::string("fps=") + standard.rate +
                                        ",scale=" + std::to_string(standard.width) + ":" +
                                        std::to_string(standard.height) + ":interl=-1:flags=lanczos,setdar=" +
                                        dvDisplayAspect(source.width, source.height, source.sampleAspect);
            // The DV pixel format replaces any video.pixel_format from the settings.
            arguments.insert(arguments.end(), {"-vf", filters, "-pix_fmt", standard.pixelFormat});
        } else if (!settings.videoPixelFormat.empty()) {
            arguments.insert(arguments.end(), {"-pix_fmt", settings.videoPixelFormat});
        }
        arguments.insert(arguments.end(), {"-c:v", settings.videoCodec});
        if (!settings.videoProfile.empty())
            arguments.insert(arguments.end(), {"-profile:v", settings.videoProfile});
        if (!settings.videoStrict.empty())
            arguments.insert(arguments.end(), {"-strict:v", settings.videoStrict});
        if (settings.videoQuality > 0) {
            // ffmpeg's encoders hold a fixed quantiser within qmin, which is 2 unless told otherwise.
            const std::string quality = std::to_string(settings.videoQuality);
            arguments.insert(arguments.end(), {"-qmin:v", quality, "-q:v", quality});
        }
    }

    // Audio encoder options are given for both kinds whenever the source has sound.
    if (source.audioStream >= 0) {
        arguments.insert(arguments.end(), {"-c:a", settings.audioCodec});
        if (settings.audioRate > 0)
            arguments.insert(arguments.end(), {"-ar", std::to_string(settings.audioRate)});
        if (settings.audioChannels > 0)
            arguments.insert(arguments.end(), {"-ac", std::to_string(settings.audioChannels)});
    }
    // -sn and -dn drop subtitle and data streams, and -f forces the container to the export kind.
    arguments.insert(arguments.end(), {"-sn", "-dn", "-f", kind, outputUrl});
    return arguments;
}

} // namespace reframer
