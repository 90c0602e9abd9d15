#pragma once

#include "CreatorOptions.h"

// Adds the media to the MP4 file: the file is rewritten with the tracks it already holds and the new ones,
// interleaved by time, under a temporary name, and renamed into place at the end.
namespace mp4creator {

// Throws toolkit::ToolFailure (the MP4 file left as it was) when the media cannot be read or is of an
// unsupported kind, the existing file is not an MP4 file that can be read, or writing fails.
void addTracks(const CreatorOptions& options);

} // namespace mp4creator
