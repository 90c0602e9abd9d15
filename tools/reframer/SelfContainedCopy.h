#pragma once

#include "AtomicOutput.h"

#include <functional>
#include <string>

// "-f same": a movie whose tracks may lie in other files (a QuickTime reference movie) is copied, packet for
// packet and without re-encoding, into one self-contained QuickTime file.
namespace reframer {

// Writes the copy of input into the output's temporary file; the caller commits it. Throws
// toolkit::ToolFailure when the movie cannot be read, a track's media cannot be found, or writing fails.
void writeSelfContainedCopy(const std::string& input, const toolkit::AtomicOutput& output,
                            const std::function<void(double percent)>& onProgress);

} // namespace reframer
