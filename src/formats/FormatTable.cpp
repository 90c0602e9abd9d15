/*
 * Holds the fixed tables of output containers, video codecs and sound codecs, and answers lookups
 * into them by row index or by id. Each codec row carries a bit mask of the containers it may go
 * in, which callers test against a container row's bit. Index lookups give null outside a table,
 * and id lookups ignore case and give the first matching row's index.
 */
#include "formats/FormatTable.h"

#include <algorithm>

namespace Formats {

namespace {

// Row order is the pop-up order, so moving a row changes which item means which format; each bit
// must stay distinct because codec masks test it.
constexpr Container kContainers[] = {
    {"avi", "AVI", "avi", InAvi, false},
    {"mp4", "MP4", "mp4", InMp4, true},
    {"mkv", "MKV", "matroska", InMkv, false},
    {"webm", "WebM", "webm", InWebm, false},
};

// The union of every container bit, so the Opus row below works out to MP4, MKV and WebM.
constexpr unsigned kAnyContainer = InAvi | InMp4 | InMkv | InWebm;

constexpr VideoCodec kVideoCodecs[] = {
    {"mpeg4", "MPEG-4", "mpeg4", InAvi | InMp4 | InMkv, TwoPass::PassLogFile, nullptr, {}, nullptr, "", true},
    {"xvid", "XviD", "libxvid", InAvi | InMp4 | InMkv, TwoPass::PassLogFile, nullptr, {}, nullptr, "", false},
    {"h264",
     "H.264",
     "libx264",
     InAvi | InMp4 | InMkv,
     TwoPass::PassLogFile,
     nullptr,
     {"-crf", 0, 51, 23},
     nullptr,
     "",
     true},
    {"h265",
     "H.265",
     "libx265",
     InMp4 | InMkv,
     TwoPass::X265Params,
     nullptr,
     {"-crf", 0, 51, 28},
     "hvc1",
     "-preset veryfast",
     true},
    // ffmpeg 5.1 cannot hand SVT-AV1 the statistics of a first pass.
    {"av1",
     "AV1",
     "libsvtav1",
     InMp4 | InMkv | InWebm,
     TwoPass::None,
     "Formats1",
     {"-crf", 1, 63, 35},
     nullptr,
     "-preset 10",
     false},
    {"vp9",
     "VP9",
     "libvpx-vp9",
     InMkv | InWebm,
     TwoPass::PassLogFile,
     nullptr,
     {"-crf", 0, 63, 31, true},
     nullptr,
     "-deadline good -cpu-used 5 -row-mt 1",
     false,
     "-deadline realtime -cpu-used 5 -row-mt 1"},
};

constexpr AudioCodec kAudioCodecs[] = {
    {"mp3", "MP3", "libmp3lame", InAvi | InMp4 | InMkv},
    {"aac", "AAC", "aac", InMp4 | InMkv},
    {"opus", "Opus", "libopus", kAnyContainer & ~InAvi},
};

// Gives null for a negative index or one at or past the end, such as 4 for the four containers, so
// callers may pass pop-up indexes unchecked.
template <typename Row> const Row* rowAt(std::span<const Row> rows, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < rows.size()
               ? &rows[static_cast<std::size_t>(index)]
               : nullptr;
}

// A linear search in table order: "MKV" and "mkv" both give 2, and an unknown id gives nothing.
template <typename Row> std::optional<int> indexOf(std::span<const Row> rows, QStringView id) {
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const Row& row) {
        return id.compare(QLatin1String(row.id), Qt::CaseInsensitive) == 0;
    });
    if (found == rows.end())
        return std::nullopt;
    return static_cast<int>(found - rows.begin());
}

template <typename Row> QStringList idsOf(std::span<const Row> rows) {
    QStringList ids;
    for (const Row& row : rows)
        ids << QLatin1String(row.id);
    return ids;
}

} // namespace

std::span<const Container> containers() {
    return kContainers;
}

std::span<const VideoCodec> videoCodecs() {
    return kVideoCodecs;
}

std::span<const AudioCodec> audioCodecs() {
    return kAudioCodecs;
}

const Container* container(int index) {
    return rowAt(containers(), index);
}

// A one-pass job takes the row's faster preset when it has one; otherwise, and for two passes, the
// usual preset, so among these rows only vp9 differs between the two.
const char* speedOptionsFor(const VideoCodec& codec, bool twoPasses) {
    return !twoPasses && codec.onePassSpeedOptions ? codec.onePassSpeedOptions : codec.speedOptions;
}

const VideoCodec* videoCodec(int index) {
    return rowAt(videoCodecs(), index);
}

const AudioCodec* audioCodec(int index) {
    return rowAt(audioCodecs(), index);
}

std::optional<int> containerIndex(QStringView id) {
    return indexOf(containers(), id);
}

std::optional<int> videoCodecIndex(QStringView id) {
    return indexOf(videoCodecs(), id);
}

std::optional<int> audioCodecIndex(QStringView id) {
    return indexOf(audioCodecs(), id);
}

QStringList containerIds() {
    return idsOf(containers());
}

QStringList videoCodecIds() {
    return idsOf(videoCodecs());
}

QStringList audioCodecIds() {
    return idsOf(audioCodecs());
}

} // namespace Formats
