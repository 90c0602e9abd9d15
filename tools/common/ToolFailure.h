#pragma once

#include <functional>
#include <stdexcept>
#include <string>

// A tool stops with one clear sentence on standard error and a non-zero exit status; this is that sentence.
namespace toolkit {

class ToolFailure final : public std::runtime_error {
public:
    explicit ToolFailure(const std::string& message)
        : std::runtime_error(message) {}
};

// A command line the tool does not understand: the message, then the usage text, and exit status 2.
class UsageFailure final : public std::runtime_error {
public:
    explicit UsageFailure(const std::string& message)
        : std::runtime_error(message) {}
};

// Exit statuses shared by the tools.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs a tool's body: a ToolFailure (or any other exception) becomes "name: message" on standard error and
// exit status 1, a UsageFailure the same followed by usage and exit status 2. Also installs the signal
// handling every tool needs (see Termination.h) and keeps FFmpeg's log messages for the failure texts.
int runTool(const char* name, const char* usage, const std::function<int()>& body);

// The text of an errno value ("No such file or directory").
std::string systemError(int errorNumber);

} // namespace toolkit
