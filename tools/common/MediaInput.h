#pragma once

#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

// A movie or sound file opened for reading through libavformat, with the reasons it cannot be opened told in
// words: missing, a folder, not readable, or not a movie or sound file.
namespace toolkit {

class MediaInput final {
public:
    // followReferences: QuickTime tracks whose media lie in other files (data references) are read from those
    // files (the mov demuxer's enable_drefs); a referenced file that cannot be opened is a failure.
    explicit MediaInput(const std::string& path, bool followReferences = false);
    ~MediaInput();
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    AVFormatContext* context() const { return context_; }
    const std::string& path() const { return path_; }
    // The duration in seconds; 0 when the file does not tell it.
    double durationSeconds() const;
    // The best stream of a kind, or nullptr.
    AVStream* bestStream(AVMediaType type) const;
    // Whether the file was read by the QuickTime / MP4 demuxer.
    bool isQuickTimeFamily() const;

private:
    std::string path_;
    AVFormatContext* context_ = nullptr;
};

// Throws ToolFailure unless path names a readable regular file; the message starts with "cannot read PATH".
void requireReadableFile(const std::string& path);

// The text of an FFmpeg error code.
std::string ffmpegError(int code);

// " (error text: latest library messages)", to end a failure message about a failed library call.
std::string libraryDetails(int code);

} // namespace toolkit
