#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs the system ffmpeg as a child process and turns its machine-readable progress ("-progress pipe:1") into
// percentages of a known duration. Its own messages are kept, and quoted when it fails.
namespace toolkit {

// The ffmpeg to run: the one beside this tool's executable (the Resources folder holds a link to the
// system's), else "ffmpeg" from PATH.
std::string ffmpegProgram();

// The percentage of duration reached at the output time; 0 to 100, 0 when the duration is unknown.
double progressPercent(double outputSeconds, double durationSeconds);

// Parses one line of ffmpeg's progress report: the output time in seconds when the line is "out_time_us=N"
// (or the older "out_time_ms=N", which also counts microseconds); a negative value otherwise.
double outputSecondsFromProgressLine(const std::string& line);

// Runs ffmpeg with the given arguments (after its own quiet, non-interactive options) and reports progress;
// throws ToolFailure with ffmpeg's last messages when it cannot start or fails.
void runFfmpeg(const std::vector<std::string>& arguments, double durationSeconds,
               const std::function<void(double percent)>& onProgress);

} // namespace toolkit
