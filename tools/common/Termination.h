#pragma once

#include <string>
#include <sys/types.h>

// When a tool is told to stop (SIGTERM from the application's Cancel, SIGINT, SIGHUP), it must not leave a
// half-written temporary file behind nor an ffmpeg child running on its own. These records are read by the
// signal handler, which kills the child, removes the file and then dies of the same signal.
namespace toolkit {

void installTerminationHandlers();

// The child process to stop with the tool (0: none).
void setChildToStop(pid_t child);

// The temporary file to remove if the tool is stopped (empty: none).
void setFileToRemove(const std::string& path);

} // namespace toolkit
