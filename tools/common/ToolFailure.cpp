/*
 * runTool sets up signal handling and log capture, then runs a tool body. Its exceptions become
 * one line on standard error and an exit status.
 */
#include "ToolFailure.h"

#include "LibraryMessages.h"
#include "Termination.h"

#include <cstdio>
#include <cstring>

namespace toolkit {

int runTool(const char* name, const char* usage, const std::function<int()>& body) {
    installTerminationHandlers();
    captureLibraryMessages();
    try {
        // Both failure types derive from std::runtime_error, so they must be caught before
        // std::exception. The usage text follows the message as given, with no newline added.
        return body();
    } catch (const UsageFailure& failure) {
        std::fprintf(stderr, "%s: %s\n%s", name, failure.what(), usage);
        return kExitUsage;
    } catch (const ToolFailure& failure) {
        std::fprintf(stderr, "%s: %s\n", name, failure.what());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: unexpected error: %s\n", name, error.what());
    }
    return kExitFailure;
}

std::string systemError(int errorNumber) {
    return std::strerror(errorNumber);
}

} // namespace toolkit
