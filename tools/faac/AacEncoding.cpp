#include "AacEncoding.h"

#include "Paths.h"

#include <algorithm>

namespace faac {

std::string aacPathFor(const std::string& input) {
    return toolkit::withExtension(input, "aac");
}

int aacBitrateFor(int channels) {
    return 64000 * std::clamp(channels, 1, 8);
}

std::vector<std::string> aacArguments(const std::string& inputUrl, int audioStream, int channels,
                                      const std::string& outputUrl) {
    return {"-i",   inputUrl, "-map", "0:" + std::to_string(audioStream),      "-vn",
            "-c:a", "aac",    "-b:a", std::to_string(aacBitrateFor(channels)), "-f",
            "adts", outputUrl};
}

} // namespace faac
