/*
 * Copies the video, audio and subtitle packets of a movie, as they are, into a new QuickTime file
 * written to output's temporary path, together with the movie's metadata. Streams are mapped first
 * and the header written. Packets are then read in file order, retimed to the output streams and
 * interleaved, with progress reported from their decoding times. A track whose index lists samples
 * yet gave no packet makes the copy fail. output is not committed here.
 */
#include "SelfContainedCopy.h"

#include "FfmpegRun.h"
#include "Handles.h"
#include "MediaInput.h"
#include "Paths.h"
#include "StreamCopy.h"
#include "ToolFailure.h"

#include <cstdio>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace reframer {

using toolkit::ToolFailure;

void writeSelfContainedCopy(const std::string& input, const toolkit::AtomicOutput& output,
                            const std::function<void(double percent)>& onProgress) {
    const toolkit::MediaInput source(input, true);
    AVFormatContext* in = source.context();
    AVFormatContext* rawOut = nullptr;
    int result = avformat_alloc_output_context2(&rawOut, nullptr, "mov", nullptr);
    if (result < 0)
        throw ToolFailure("cannot prepare a QuickTime file" + toolkit::libraryDetails(result));
    const toolkit::OutputFormatPtr out(rawOut);

    // outputIndex maps each input stream to its output stream, -1 for streams left out.
    // packetsCopied counts each input stream's packets for the check after the copy.
    std::vector<int> outputIndex(in->nb_streams, -1);
    std::vector<long long> packetsCopied(in->nb_streams, 0);
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        const AVStream* stream = in->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO && type != AVMEDIA_TYPE_SUBTITLE)
            continue;
        const AVStream* copy = toolkit::addCopiedStream(out.get(), stream);
        if (!copy) {
            // Tracks are numbered from 1 in the message.
            std::fprintf(stderr, "Reframer: track %u (%s) cannot go into a QuickTime file and is left out\n",
                         i + 1, avcodec_get_name(stream->codecpar->codec_id));
            continue;
        }
        outputIndex[i] = copy->index;
    }
    // Failing here, before the file is opened, avoids writing a movie with no tracks.
    if (out->nb_streams == 0)
        throw ToolFailure(input + " has no track that can be copied");
    av_dict_copy(&out->metadata, in->metadata, 0);

    result = avio_open(&out->pb, toolkit::fileUrl(output.temporaryPath()).c_str(), AVIO_FLAG_WRITE);
    if (result < 0)
        throw ToolFailure("cannot write " + output.destination() + toolkit::libraryDetails(result));
    result = avformat_write_header(out.get(), nullptr);
    if (result < 0)
        throw ToolFailure("cannot write " + output.destination() + toolkit::libraryDetails(result));

    const double duration = source.durationSeconds();
    // start_time is in AV_TIME_BASE units (microseconds), and progress counts from it.
    const double start =
        in->start_time != AV_NOPTS_VALUE ? static_cast<double>(in->start_time) / AV_TIME_BASE : 0;
    const toolkit::PacketPtr packet(av_packet_alloc());
    while ((result = av_read_frame(in, packet.get())) >= 0) {
        const int from = packet->stream_index;
        if (outputIndex[from] < 0) {
            av_packet_unref(packet.get());
            continue;
        }
        const AVRational inBase = in->streams[from]->time_base;
        if (onProgress && packet->dts != AV_NOPTS_VALUE)
            onProgress(toolkit::progressPercent(static_cast<double>(packet->dts) * av_q2d(inBase) - start,
                                                duration));
        packet->stream_index = outputIndex[from];
        av_packet_rescale_ts(packet.get(), inBase, out->streams[outputIndex[from]]->time_base);
        // The source's byte position does not apply to the new file.
        packet->pos = -1;
        ++packetsCopied[from];
        result = av_interleaved_write_frame(out.get(), packet.get());
        if (result < 0)
            throw ToolFailure("cannot write " + output.destination() + toolkit::libraryDetails(result));
    }
    // The loop ends on the first negative result; only end of file is a normal end.
    if (result != AVERROR_EOF)
        throw ToolFailure("cannot read " + input + toolkit::libraryDetails(result));

    // A track that lists samples but gave none lies in a file that could not be opened.
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        if (outputIndex[i] >= 0 && packetsCopied[i] == 0 &&
            avformat_index_get_entries_count(in->streams[i]) > 0)
            throw ToolFailure("the media of track " + std::to_string(i + 1) + " of " + input +
                              " cannot be found");
    }
    // The trailer is written only after every track was checked.
    result = av_write_trailer(out.get());
    if (result < 0)
        throw ToolFailure("cannot finish the copy" + toolkit::libraryDetails(result));
    result = avio_closep(&out->pb);
    if (result < 0)
        throw ToolFailure("cannot write " + output.destination() + toolkit::libraryDetails(result));
}

} // namespace reframer
