#pragma once

#include "PumpOptions.h"

#include <cstdio>

// Decodes the source's picture, scales it and writes the yuv4mpeg stream.
namespace framepump {

struct PumpResult {
    long long framesWritten = 0;
    long long damagedPackets = 0; // packets the decoder refused; the stream goes on without them
};

// Throws toolkit::ToolFailure when the source cannot be read, has no picture, or the stream cannot be
// written.
PumpResult pump(const PumpOptions& options, std::FILE* out);

} // namespace framepump
