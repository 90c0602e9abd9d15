/*
 * Holds what the stop-signal handler must clean up: a child pid and a temporary file path. Both
 * are stored in plain static storage that a handler can read. The handler stops the child, unlinks
 * the file, and re-raises the signal with default handling.
 */
#include "Termination.h"

#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace toolkit {
namespace {

// volatile sig_atomic_t lets the handler read these flags safely. The path is copied into a fixed
// buffer so the handler never touches a std::string.
volatile sig_atomic_t childToStop = 0;
char fileToRemove[PATH_MAX + 1] = {};
volatile sig_atomic_t hasFileToRemove = 0;

// It uses only kill, unlink, signal and raise. Restoring the default action before raise makes the
// process die of the same signal, so its parent sees how it ended.
void onTermination(int signalNumber) {
    if (childToStop > 0)
        kill(static_cast<pid_t>(childToStop), SIGTERM);
    if (hasFileToRemove)
        unlink(fileToRemove);
    std::signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

} // namespace

void installTerminationHandlers() {
    struct sigaction action = {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signalNumber, &action, nullptr);
    // A reader that went away shows up as a write error, reported like any other.
    std::signal(SIGPIPE, SIG_IGN);
}

void setChildToStop(pid_t child) {
    childToStop = child;
}

void setFileToRemove(const std::string& path) {
    // The flag is cleared before the buffer is rewritten, so a signal arriving mid-copy never
    // reads a half-written path. An empty path or one longer than PATH_MAX clears the record.
    hasFileToRemove = 0;
    if (path.empty() || path.size() > PATH_MAX)
        return;
    std::memcpy(fileToRemove, path.c_str(), path.size() + 1);
    hasFileToRemove = 1;
}

} // namespace toolkit
