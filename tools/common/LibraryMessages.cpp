/*
 * Installs a libavutil log callback that keeps the last four error-level lines in a mutex-guarded
 * deque. takeLibraryMessages joins them with "; " and empties the store, so each failure quotes
 * only the messages logged since the previous take.
 */
#include "LibraryMessages.h"

#include <cstdarg>
#include <deque>
#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

namespace toolkit {
namespace {

constexpr std::size_t kKeptMessages = 4;

std::mutex storeLock;
std::deque<std::string>& store() {
    static std::deque<std::string> messages;
    return messages;
}

void onLibraryMessage(void* context, int level, const char* format, va_list arguments) {
    // Levels numerically above AV_LOG_ERROR are less severe, so warnings and informational lines
    // are dropped here.
    if (level > AV_LOG_ERROR)
        return;
    char line[1024] = {};
    int printPrefix = 1;
    // The line is formatted into a 1024-byte buffer, so a longer message is cut off. Empty and
    // whitespace-only lines are not stored.
    av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        return;
    const std::lock_guard<std::mutex> guard(storeLock);
    store().push_back(text);
    // A fifth message pushes out the oldest one.
    if (store().size() > kKeptMessages)
        store().pop_front();
}

} // namespace

void captureLibraryMessages() {
    av_log_set_callback(onLibraryMessage);
}

std::string takeLibraryMessages() {
    const std::lock_guard<std::mutex> guard(storeLock);
    std::string joined;
    for (const auto& message : store())
        joined += (joined.empty() ? "" : "; ") + message;
    store().clear();
    return joined;
}

} // namespace toolkit
