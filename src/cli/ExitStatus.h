#pragma once

// What kestrane-cli's commands return.
namespace ExitStatus {
inline constexpr int kDone = 0;
inline constexpr int kFailure = 1;    // a wrong command line, a refused form, a missing tool, a failed step
inline constexpr int kUnreadable = 2; // a source that cannot be read
inline constexpr int kInterrupted = 130;
} // namespace ExitStatus
