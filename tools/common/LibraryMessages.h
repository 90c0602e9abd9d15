#pragma once

#include <string>

// FFmpeg's libraries log their complaints as they go; a tool keeps the last ones instead of scattering them
// on standard error, and quotes them in its own failure message.
namespace toolkit {

// Routes libavutil's log to a small store of the latest warnings and errors. Called by runTool.
void captureLibraryMessages();

// The latest stored messages on one line ("" when there are none), and forgets them.
std::string takeLibraryMessages();

} // namespace toolkit
