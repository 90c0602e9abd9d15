#pragma once

#include "CreatorOptions.h"
#include "Handles.h"
#include "MediaInput.h"
#include "PresentationOrder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Where the packets of the MP4 file being written come from: the tracks already in the file, and the media
// being added.
namespace mp4creator {

class AccessUnitReader;

class TrackSource {
public:
    virtual ~TrackSource() = default;
    // Adds this source's streams to out (before its header is written).
    virtual void addStreams(AVFormatContext* out) = 0;
    // Fills packet with the next packet, its stream index and times set for out (after the header); false at
    // the end.
    virtual bool next(AVFormatContext* out, AVPacket* packet) = 0;
};

// The audio, video and subtitle streams of a file libavformat reads, copied as they are.
class DemuxedTracks final : public TrackSource {
public:
    explicit DemuxedTracks(std::unique_ptr<toolkit::MediaInput> input);
    void addStreams(AVFormatContext* out) override;
    bool next(AVFormatContext* out, AVPacket* packet) override;
    // The number of streams taken.
    int streamCount() const;

private:
    std::unique_ptr<toolkit::MediaInput> input_;
    std::vector<int> outputIndex_;
};

// A raw H.264 stream: pictures in decoding order, given decoding and presentation times at the frame rate
// from their picture order counts.
class RawH264Track final : public TrackSource {
public:
    // Reads the whole stream once to learn the order of its pictures. Throws toolkit::ToolFailure when it
    // holds no pictures, no parameter sets, or field pictures coded apart.
    RawH264Track(const std::string& path, FrameRate rate);
    ~RawH264Track() override;
    void addStreams(AVFormatContext* out) override;
    bool next(AVFormatContext* out, AVPacket* packet) override;
    FrameRate rate() const { return rate_; }

private:
    std::string path_;
    FrameRate rate_;
    PresentationTiming timing_;
    std::vector<uint8_t> parameterSets_;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<AccessUnitReader> reader_;
    std::size_t nextIndex_ = 0;
    int outputIndex_ = -1;
};

} // namespace mp4creator
