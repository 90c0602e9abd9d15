#pragma once

#include <optional>
#include <string>
#include <vector>

// faac: a sound file (normally WAV) encoded as AAC in an ADTS stream, written beside it.
namespace faac {

// What the command line asks for: "faac [-b KBPS] [--channels N] INPUT". Without -b the bitrate is
// 64 kbit/s per written channel; without --channels the input's channels are kept.
struct Request {
    std::string input;
    std::optional<int> totalKbps; // -b: the bitrate of the whole stream, all channels together
    std::optional<int> channels;  // --channels: the channel count written (a mix down or up)
};

// Reads the arguments after the program name; a command line it does not understand throws
// toolkit::UsageFailure.
Request parseArguments(const std::vector<std::string>& arguments);

// The output path: the input with its extension replaced by "aac" (added when it has none).
std::string aacPathFor(const std::string& input);

// The AAC bitrate in bit/s for a channel count: 64 kbit/s per channel (128 kbit/s for stereo).
int aacBitrateFor(int channels);

// The ffmpeg arguments (after ffmpeg's own options) that encode audio stream audioStream of inputUrl,
// which has sourceChannels channels, as the request asks.
std::vector<std::string> aacArguments(const std::string& inputUrl, int audioStream, int sourceChannels,
                                      const Request& request, const std::string& outputUrl);

} // namespace faac
