#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

// The output formats Kestrane writes. The order of each table is the order of the form's pop-up items, so
// an item index is an index into its table; the first rows are the items the form always had.
namespace Formats {

// Bits of the containers a codec may go in.
enum ContainerBit : unsigned {
    InAvi = 1U << 0,
    InMp4 = 1U << 1,
    InMkv = 1U << 2,
    InWebm = 1U << 3,
};

struct Container {
    const char* id;    // the job's "extension", the CLI's --container value and the file extension
    const char* title; // the pop-up item
    const char* muxer; // ffmpeg's -f
    unsigned bit;      // its ContainerBit
    bool indexInFront; // MP4: the index written before the media, so that playback starts while loading
};

// How an encoder runs two passes in ffmpeg 5.1.
enum class TwoPass {
    None,        // no second pass
    PassLogFile, // -pass N -passlogfile FILE
    X265Params,  // -x265-params pass=N:stats=FILE: libx265 ignores -pass
};

// A constant-quality scale in the encoder's own numbers.
struct QualityScale {
    const char* option = nullptr; // null: the encoder has no constant-quality mode here
    int best = 0;                 // the number of the best picture
    int smallest = 0;             // the number of the smallest file
    int defaultValue = 0;
    bool zeroBitrate = false; // the encoder reads a bitrate beside the quality as a ceiling: give it 0
    bool offered() const { return option != nullptr; }
};

struct VideoCodec {
    const char* id;      // the job's "videoCodec" and the CLI's --vcodec value
    const char* title;   // the pop-up item
    const char* encoder; // ffmpeg's encoder
    unsigned containers; // ContainerBits
    TwoPass twoPass;
    const char* noSecondPassKey; // the text that says why there is one pass only; null with two passes
    QualityScale quality;
    const char* mp4Tag;       // the sample entry players expect in MP4, null for ffmpeg's own choice
    const char* speedOptions; // the encoder's speed preset, chosen so that 720p encodes in real time on
                              // two cores (see bench/CODECS.md); empty for the encoder's default
    bool playsInQuickTimeMp4; // QuickTime plays it in an MP4 file
    // A faster preset for a job of one pass, where the two-pass preset misses real time and the faster one
    // cannot write first-pass statistics; null: speedOptions for every job.
    const char* onePassSpeedOptions = nullptr;
};

struct AudioCodec {
    const char* id;      // the job's "codecAudio" and the CLI's --acodec value
    const char* title;   // the pop-up item
    const char* encoder; // ffmpeg's encoder
    unsigned containers; // ContainerBits
};

std::span<const Container> containers();
std::span<const VideoCodec> videoCodecs();
std::span<const AudioCodec> audioCodecs();

// The speed options of a job of one pass (constant quality included) or of two.
const char* speedOptionsFor(const VideoCodec& codec, bool twoPasses);

// Rows by index; nullptr when the index is outside the table.
const Container* container(int index);
const VideoCodec* videoCodec(int index);
const AudioCodec* audioCodec(int index);

// Indexes by id ("mkv", "h265", "opus"), compared without regard to case.
std::optional<int> containerIndex(QStringView id);
std::optional<int> videoCodecIndex(QStringView id);
std::optional<int> audioCodecIndex(QStringView id);

// The ids of a table, in its order: the values the CLI takes.
QStringList containerIds();
QStringList videoCodecIds();
QStringList audioCodecIds();

} // namespace Formats
