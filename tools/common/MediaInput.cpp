/*
 * Opens media files through libavformat and words the failures. requireReadableFile checks the
 * path before the library sees it. The constructor then opens the file, optionally following
 * QuickTime data references, and probes its streams. Library log lines are taken after each step,
 * so they either enter that step's failure message or are discarded. durationSeconds, bestStream
 * and isQuickTimeFamily read the opened context.
 */
#include "MediaInput.h"

#include "LibraryMessages.h"
#include "Paths.h"
#include "ToolFailure.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

std::string ffmpegError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::string libraryDetails(int code) {
    const std::string messages = takeLibraryMessages();
    // Taking the messages also clears them, so they cannot reappear in a later, unrelated failure.
    return " (" + ffmpegError(code) + (messages.empty() ? "" : ": " + messages) + ")";
}

void requireReadableFile(const std::string& path) {
    if (path.empty())
        throw ToolFailure("no input file given");
    // stat runs first so that a folder gets its own message. Opening the file then tests
    // readability with the real permissions, and the descriptor is closed at once.
    struct stat facts = {};
    if (stat(path.c_str(), &facts) != 0)
        throw ToolFailure("cannot read " + path + ": " + systemError(errno));
    if (S_ISDIR(facts.st_mode))
        throw ToolFailure("cannot read " + path + ": it is a folder, not a file");
    const int descriptor = open(path.c_str(), O_RDONLY);
    if (descriptor < 0)
        throw ToolFailure("cannot read " + path + ": " + systemError(errno));
    close(descriptor);
}

MediaInput::MediaInput(const std::string& path, bool followReferences)
    : path_(path) {
    requireReadableFile(path);
    AVDictionary* options = nullptr;
    if (followReferences)
        av_dict_set(&options, "enable_drefs", "1", 0);
    // The absolute file: URL lets referenced files be found from the movie's own folder.
    // av_dict_free releases whatever options the call left unused.
    int result = avformat_open_input(&context_, fileUrl(path).c_str(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        context_ = nullptr;
        throw ToolFailure("cannot read " + path + ": not a movie or sound file that can be read" +
                          libraryDetails(result));
    }
    // The QuickTime reader reports the referenced files it cannot open, and would leave their tracks empty.
    const std::string openingMessages = takeLibraryMessages();
    if (followReferences && openingMessages.find("error opening alias") != std::string::npos) {
        avformat_close_input(&context_);
        throw ToolFailure("the media that " + path + " refers to cannot be found (" + openingMessages + ")");
    }
    result = avformat_find_stream_info(context_, nullptr);
    if (result < 0) {
        avformat_close_input(&context_);
        throw ToolFailure("cannot read " + path + ": its streams cannot be identified" +
                          libraryDetails(result));
    }
}

MediaInput::~MediaInput() {
    avformat_close_input(&context_);
}

// The container duration is in AV_TIME_BASE units (microseconds). Otherwise the longest stream is
// used, in its own time base: 180000 ticks at 1/90000 gives 2 seconds.
double MediaInput::durationSeconds() const {
    if (context_->duration > 0)
        return static_cast<double>(context_->duration) / AV_TIME_BASE;
    double longest = 0;
    for (unsigned i = 0; i < context_->nb_streams; ++i) {
        const AVStream* stream = context_->streams[i];
        if (stream->duration > 0)
            longest = std::max(longest, static_cast<double>(stream->duration) * av_q2d(stream->time_base));
    }
    return longest;
}

AVStream* MediaInput::bestStream(AVMediaType type) const {
    // av_find_best_stream returns a stream index, or a negative error when no stream of that type
    // exists.
    const int index = av_find_best_stream(context_, type, -1, -1, nullptr, 0);
    return index >= 0 ? context_->streams[index] : nullptr;
}

bool MediaInput::isQuickTimeFamily() const {
    // A substring test on the demuxer's name, so any input format whose name contains "mov"
    // counts.
    return std::strstr(context_->iformat->name, "mov") != nullptr;
}

} // namespace toolkit
