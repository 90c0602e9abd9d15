/*
 * Runs ffmpeg as a child process and follows it to the end. ffmpegProgram picks the binary, and
 * runFfmpeg starts it with posix_spawn: standard input comes from /dev/null, standard output goes
 * to a progress pipe and standard error to a message pipe. While the child runs it is registered
 * with the termination handler. Both pipes are polled until each reaches end of file. Complete
 * progress lines become percentages through outputSecondsFromProgressLine and progressPercent, and
 * only the tail of the messages is kept. After waitpid, a signal death or a non-zero exit throws
 * ToolFailure quoting those messages.
 */
#include "FfmpegRun.h"

#include "Paths.h"
#include "Termination.h"
#include "ToolFailure.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace toolkit {
namespace {

// Only the last 2000 bytes of ffmpeg's standard error are kept, so a talkative child cannot grow
// memory, and a failure quotes the end of its output.
constexpr std::size_t kKeptMessageBytes = 2000;

std::string ownFolder() {
    std::array<char, PATH_MAX + 1> buffer{};
    // readlink does not add a terminating NUL, so the returned length is used explicitly; reading
    // at most PATH_MAX bytes leaves room in the buffer.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), PATH_MAX);
    if (length <= 0)
        return {};
    return folderOf(std::string(buffer.data(), static_cast<std::size_t>(length)));
}

// The last non-empty lines of ffmpeg's messages, on one line.
std::string lastMessages(const std::string& messages) {
    std::string text = messages;
    // Trailing line breaks and spaces are trimmed and inner line breaks turned into spaces, so the
    // quote fits the one-line failure sentence: "a\nb\n" becomes "a b".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text.empty() ? std::string("no message") : text;
}

// Owns both ends of a pipe. O_CLOEXEC keeps them out of the child except where the spawn actions
// dup2 a write end onto a standard descriptor.
class Pipe final {
public:
    Pipe() {
        if (pipe2(ends_.data(), O_CLOEXEC) != 0)
            throw ToolFailure("cannot start ffmpeg: " + systemError(errno));
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    // A closed end is marked -1, so closing it again, or the destructor running later, does
    // nothing.
    void closeEnd(int which) {
        if (ends_[which] >= 0)
            close(ends_[which]);
        ends_[which] = -1;
    }

private:
    std::array<int, 2> ends_{-1, -1};
};

} // namespace

std::string ffmpegProgram() {
    const std::string besideUs = ownFolder() + "/ffmpeg";
    if (access(besideUs.c_str(), X_OK) == 0)
        return besideUs;
    return "ffmpeg";
}

double progressPercent(double outputSeconds, double durationSeconds) {
    // For example, 30 seconds of output in a 120-second file gives 25. An output time past the
    // duration is capped at 100.
    if (durationSeconds <= 0 || outputSeconds <= 0)
        return 0;
    return std::min(100.0, outputSeconds * 100.0 / durationSeconds);
}

double outputSecondsFromProgressLine(const std::string& line) {
    for (const char* key : {"out_time_us=", "out_time_ms="}) {
        const std::string prefix = key;
        // rfind with position 0 is a starts-with test. For example, "out_time_us=1500000" yields
        // 1.5 seconds, and a key followed by no digits yields -1.
        if (line.rfind(prefix, 0) == 0) {
            char* end = nullptr;
            const long long microseconds = std::strtoll(line.c_str() + prefix.size(), &end, 10);
            if (end == line.c_str() + prefix.size())
                return -1;
            return static_cast<double>(microseconds) / 1e6;
        }
    }
    return -1;
}

void runFfmpeg(const std::vector<std::string>& arguments, double durationSeconds,
               const std::function<void(double percent)>& onProgress) {
    const std::string program = ffmpegProgram();
    // "-progress pipe:1" sends the key=value progress report to standard output, which is the
    // progress pipe. "-y" overwrites an existing output without asking, which matters because
    // standard input is closed.
    std::vector<std::string> all{program, "-nostdin",  "-hide_banner", "-nostats", "-loglevel",
                                 "error", "-progress", "pipe:1",       "-y"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings held by all, so all must stay alive and unchanged until the
    // spawn has happened.
    for (auto& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    Pipe progress;
    Pipe messages;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, progress.writeEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, messages.writeEnd(), STDERR_FILENO);
    // The child starts with default SIGPIPE handling, as ffmpeg expects.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    // A bare name is searched for in PATH by posix_spawnp. A name holding a slash is run as given.
    const int spawned =
        program.find('/') == std::string::npos
            ? posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), environ)
            : posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        throw ToolFailure("cannot start ffmpeg (" + program + "): " + systemError(spawned));
    // The child is recorded before the read loop so that a stop signal reaches it. The parent must
    // close its write ends, or the pipes would never reach end of file and the loop would not end.
    setChildToStop(child);
    progress.closeEnd(1);
    messages.closeEnd(1);

    std::string progressText;
    std::string messageText;
    std::array<pollfd, 2> watched{pollfd{progress.readEnd(), POLLIN, 0},
                                  pollfd{messages.readEnd(), POLLIN, 0}};
    // open counts the pipes not yet at end of file. Setting an entry's fd to -1 makes poll ignore
    // it.
    int open = 2;
    while (open > 0) {
        // An interrupted poll is retried. Any other poll failure leaves the loop and goes on to
        // waitpid.
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if (watched[i].fd < 0 || watched[i].revents == 0)
                continue;
            std::array<char, 4096> chunk{};
            const ssize_t count = read(watched[i].fd, chunk.data(), chunk.size());
            // A read of 0 is end of file. An interrupted read is retried at the next poll.
            if (count <= 0) {
                if (count < 0 && errno == EINTR)
                    continue;
                watched[i].fd = -1;
                --open;
                continue;
            }
            if (i == 1) {
                messageText.append(chunk.data(), static_cast<std::size_t>(count));
                // For example, after 2500 bytes have been appended, the first 500 are dropped.
                if (messageText.size() > kKeptMessageBytes)
                    messageText.erase(0, messageText.size() - kKeptMessageBytes);
                continue;
            }
            progressText.append(chunk.data(), static_cast<std::size_t>(count));
            std::size_t lineEnd = 0;
            // A line may arrive split across chunks, so only complete lines are parsed and the
            // rest waits in progressText for the next read.
            while ((lineEnd = progressText.find('\n')) != std::string::npos) {
                const double seconds = outputSecondsFromProgressLine(progressText.substr(0, lineEnd));
                progressText.erase(0, lineEnd + 1);
                if (seconds >= 0 && onProgress)
                    onProgress(progressPercent(seconds, durationSeconds));
            }
        }
    }

    int status = 0;
    // waitpid is repeated while it is interrupted. The child is then cleared so the handler never
    // signals a process that has already been reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    setChildToStop(0);
    if (WIFSIGNALED(status))
        throw ToolFailure("ffmpeg was stopped by signal " + std::to_string(WTERMSIG(status)) + ": " +
                          lastMessages(messageText));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw ToolFailure("ffmpeg failed: " + lastMessages(messageText));
}

} // namespace toolkit
