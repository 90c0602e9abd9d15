/*
 * Rewrites the output MP4 file with the tracks it already holds followed by those of each media
 * file, in command-line order. Each TrackSource first adds its streams to one output context.
 * After the header is written, interleave repeatedly writes the earliest waiting packet of all
 * sources. The temporary file is committed only when the trailer and the close succeed.
 */
#include "Mp4Assembly.h"

#include "AtomicOutput.h"
#include "Handles.h"
#include "MediaInput.h"
#include "Paths.h"
#include "ToolFailure.h"
#include "TrackSources.h"

#include <cstring>
#include <sys/stat.h>

namespace mp4creator {
namespace {

using toolkit::ToolFailure;

// The source holding the media to add, by what libavformat recognises in it.
std::unique_ptr<TrackSource> mediaSource(const std::string& media, const CreatorOptions& options) {
    auto input = std::make_unique<toolkit::MediaInput>(media);
    const std::string format = input->context()->iformat->name;
    if (format == "h264") {
        // The probe is closed before RawH264Track reads the file on its own.
        input.reset();
        return std::make_unique<RawH264Track>(media, options.rate);
    }
    if (format == "aac" || format == "mp3")
        return std::make_unique<DemuxedTracks>(std::move(input));
    throw ToolFailure(media + " is not a raw H.264 stream, an AAC (ADTS) file or an MP3 file (it reads as " +
                      format + ")");
}

// The tracks the MP4 file already holds; nothing when there is no file yet (or an empty one).
std::unique_ptr<DemuxedTracks> existingTracks(const std::string& path) {
    struct stat facts = {};
    // A path that stat cannot describe, or an empty regular file, counts as no file yet.
    if (stat(path.c_str(), &facts) != 0 || (S_ISREG(facts.st_mode) && facts.st_size == 0))
        return nullptr;
    std::unique_ptr<toolkit::MediaInput> input;
    try {
        input = std::make_unique<toolkit::MediaInput>(path);
    } catch (const ToolFailure& failure) {
        throw ToolFailure("cannot add a track to " + path + ": " + failure.what());
    }
    // The demuxer name can be a comma-separated list, so mp4 is searched for within it.
    if (std::strstr(input->context()->iformat->name, "mp4") == nullptr)
        throw ToolFailure("cannot add a track to " + path + ": it is not an MP4 file");
    return std::make_unique<DemuxedTracks>(std::move(input));
}

// Writes the packets of all sources, always the one with the earliest decoding time first.
void interleave(AVFormatContext* out, const std::vector<TrackSource*>& sources,
                const std::string& destination) {
    // waiting[i] holds at most one unwritten packet of source i, and holds[i] says whether it
    // does. A source whose next returned false is marked ended and is never asked again.
    std::vector<toolkit::PacketPtr> waiting;
    std::vector<bool> ended(sources.size(), false);
    for (std::size_t i = 0; i < sources.size(); ++i)
        waiting.emplace_back(av_packet_alloc());
    std::vector<bool> holds(sources.size(), false);
    for (;;) {
        int earliest = -1;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (!holds[i] && !ended[i]) {
                holds[i] = sources[i]->next(out, waiting[i].get());
                ended[i] = !holds[i];
            }
            if (!holds[i])
                continue;
            const AVPacket* candidate = waiting[i].get();
            const AVPacket* best =
                earliest >= 0 ? waiting[static_cast<std::size_t>(earliest)].get() : nullptr;
            const int64_t time = candidate->dts != AV_NOPTS_VALUE ? candidate->dts : candidate->pts;
            const int64_t bestTime = best ? (best->dts != AV_NOPTS_VALUE ? best->dts : best->pts) : 0;
            // A packet with no time is taken at once. Otherwise a candidate wins only by being
            // strictly earlier, so ties go to the source listed first. Example: dts 3 at 1/25 is
            // 0.12 s and loses to dts 1000 at 1/44100, about 0.023 s.
            if (!best || time == AV_NOPTS_VALUE ||
                (bestTime != AV_NOPTS_VALUE &&
                 av_compare_ts(time, out->streams[candidate->stream_index]->time_base, bestTime,
                               out->streams[best->stream_index]->time_base) < 0))
                earliest = static_cast<int>(i);
        }
        if (earliest < 0)
            return;
        const int result = av_interleaved_write_frame(out, waiting[static_cast<std::size_t>(earliest)].get());
        // The write takes the packet's data, so this source is asked for a new packet in the next
        // round.
        holds[static_cast<std::size_t>(earliest)] = false;
        if (result < 0)
            throw ToolFailure("cannot write " + destination + toolkit::libraryDetails(result));
    }
}

} // namespace

void addTracks(const CreatorOptions& options) {
    // Media sources are built before the output is touched, so bad media fails with the MP4 file
    // unchanged.
    std::vector<std::unique_ptr<TrackSource>> media;
    for (const std::string& path : options.media)
        media.push_back(mediaSource(path, options));
    // The existing file is read under its own name while the rewrite goes to a temporary name.
    std::unique_ptr<DemuxedTracks> existing = existingTracks(options.output);
    toolkit::AtomicOutput file(options.output);

    AVFormatContext* rawOut = nullptr;
    int result = avformat_alloc_output_context2(&rawOut, nullptr, "mp4", nullptr);
    if (result < 0)
        throw ToolFailure("cannot prepare an MP4 file" + toolkit::libraryDetails(result));
    const toolkit::OutputFormatPtr out(rawOut);

    std::vector<TrackSource*> sources;
    // Existing tracks are added first and so take the lowest stream indices.
    if (existing) {
        existing->addStreams(out.get());
        sources.push_back(existing.get());
    }
    for (std::size_t i = 0; i < media.size(); ++i) {
        const unsigned before = out->nb_streams;
        media[i]->addStreams(out.get());
        if (out->nb_streams == before)
            throw ToolFailure(options.media[i] + " holds nothing that can go into an MP4 file");
        sources.push_back(media[i].get());
    }

    result = avio_open(&out->pb, toolkit::fileUrl(file.temporaryPath()).c_str(), AVIO_FLAG_WRITE);
    if (result < 0)
        throw ToolFailure("cannot write " + options.output + toolkit::libraryDetails(result));
    result = avformat_write_header(out.get(), nullptr);
    if (result < 0)
        throw ToolFailure("cannot write " + options.output + toolkit::libraryDetails(result));
    interleave(out.get(), sources, options.output);
    result = av_write_trailer(out.get());
    if (result < 0)
        throw ToolFailure("cannot write " + options.output + toolkit::libraryDetails(result));
    result = avio_closep(&out->pb);
    if (result < 0)
        throw ToolFailure("cannot write " + options.output + toolkit::libraryDetails(result));
    // Reached only when every step succeeded.
    file.commit();
}

} // namespace mp4creator
