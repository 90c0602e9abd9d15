/*
 * Turns faac's command line into a Request. It then derives the output path and bitrate, and
 * builds the ffmpeg arguments that encode one audio stream as ADTS AAC.
 */
#include "AacEncoding.h"

#include "Paths.h"
#include "ToolFailure.h"

#include <algorithm>
#include <charconv>

namespace faac {
namespace {

constexpr int kMinKbps = 8;
constexpr int kMaxKbps = 2048;
constexpr int kMaxChannels = 8;

int wholeNumber(const std::string& option, const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no spaces or leading plus. Because stop must reach the end, "128k" or
    // "1.5" is rejected, and so is any value outside low..high.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < low || value > high)
        throw toolkit::UsageFailure(option + " takes a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not \"" + text + "\"");
    return value;
}

} // namespace

Request parseArguments(const std::vector<std::string>& arguments) {
    Request request;
    bool haveInput = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // These options take the next argument as their value even when it starts with '-'. A
        // missing value is a usage failure.
        const bool takesValue = argument == "-b" || argument == "--channels";
        if (takesValue) {
            if (i + 1 >= arguments.size())
                throw toolkit::UsageFailure(argument + " needs a value");
            const std::string& value = arguments[++i];
            if (argument == "-b")
                request.totalKbps = wholeNumber(argument, value, kMinKbps, kMaxKbps);
            else
                request.channels = wholeNumber(argument, value, 1, kMaxChannels);
        } else if (!argument.empty() && argument[0] == '-') {
            throw toolkit::UsageFailure("unknown option \"" + argument + "\"");
        } else if (argument.empty() || haveInput) {
            throw toolkit::UsageFailure(argument.empty() ? "no input file given"
                                                         : "exactly one input file is expected");
        } else {
            request.input = argument;
            haveInput = true;
        }
    }
    if (!haveInput)
        throw toolkit::UsageFailure("no input file given");
    return request;
}

std::string aacPathFor(const std::string& input) {
    return toolkit::withExtension(input, "aac");
}

int aacBitrateFor(int channels) {
    // The channel count is clamped to 1..8 first: 6 channels gives 384000, and 0 gives 64000.
    return 64000 * std::clamp(channels, 1, kMaxChannels);
}

std::vector<std::string> aacArguments(const std::string& inputUrl, int audioStream, int sourceChannels,
                                      const Request& request, const std::string& outputUrl) {
    // -b is in kbit/s, so -b 96 gives 96000 bit/s. Without it, the bitrate follows the written
    // channels: a stereo source with --channels 1 gets 64000.
    const int channels = request.channels.value_or(sourceChannels);
    const int bitrate = request.totalKbps ? *request.totalKbps * 1000 : aacBitrateFor(channels);
    // "0:N" maps stream N of the only input, and -vn drops video. -ac is added only on request so
    // the source layout is kept otherwise, and -f adts fixes the container whatever the output
    // name.
    std::vector<std::string> arguments{"-i", inputUrl, "-map", "0:" + std::to_string(audioStream), "-vn"};
    if (request.channels)
        arguments.insert(arguments.end(), {"-ac", std::to_string(*request.channels)});
    arguments.insert(arguments.end(),
                     {"-c:a", "aac", "-b:a", std::to_string(bitrate), "-f", "adts", outputUrl});
    return arguments;
}

} // namespace faac
