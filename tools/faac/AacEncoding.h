#pragma once

#include <string>
#include <vector>

// faac: a sound file (normally WAV) encoded as AAC in an ADTS stream, written beside it.
namespace faac {

// The output path: the input with its extension replaced by "aac" (added when it has none).
std::string aacPathFor(const std::string& input);

// The AAC bitrate in bit/s for a channel count: 64 kbit/s per channel (128 kbit/s for stereo).
int aacBitrateFor(int channels);

// The ffmpeg arguments (after ffmpeg's own options) that encode audio stream audioStream of inputUrl.
std::vector<std::string> aacArguments(const std::string& inputUrl, int audioStream, int channels,
                                      const std::string& outputUrl);

} // namespace faac
