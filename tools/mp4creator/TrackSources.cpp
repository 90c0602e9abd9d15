/*
 * Two TrackSource kinds feed the MP4 writer. DemuxedTracks copies the audio, video and subtitle
 * packets a libavformat input already has, mapping input stream numbers to output ones.
 * RawH264Track reads its stream twice. The constructor's pass collects parameter sets, size and
 * picture order counts and computes the timing. The second pass, in next, reads packet by packet
 * and gives each picture frame-numbered times from that timing.
 */
#include "TrackSources.h"

#include "AccessUnitReader.h"
#include "AnnexB.h"
#include "StreamCopy.h"
#include "ToolFailure.h"

#include <cstring>

namespace mp4creator {

using toolkit::ToolFailure;

DemuxedTracks::DemuxedTracks(std::unique_ptr<toolkit::MediaInput> input)
    : input_(std::move(input))
    , outputIndex_(input_->context()->nb_streams, -1) {}

void DemuxedTracks::addStreams(AVFormatContext* out) {
    AVFormatContext* in = input_->context();
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        const AVMediaType type = in->streams[i]->codecpar->codec_type;
        if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO && type != AVMEDIA_TYPE_SUBTITLE)
            continue;
        // A stream addCopiedStream cannot take keeps -1, so its packets are dropped in next.
        if (const AVStream* copy = toolkit::addCopiedStream(out, in->streams[i]))
            outputIndex_[i] = copy->index;
    }
}

int DemuxedTracks::streamCount() const {
    int count = 0;
    for (const int index : outputIndex_)
        count += index >= 0 ? 1 : 0;
    return count;
}

bool DemuxedTracks::next(AVFormatContext* out, AVPacket* packet) {
    AVFormatContext* in = input_->context();
    for (;;) {
        const int result = av_read_frame(in, packet);
        if (result == AVERROR_EOF)
            return false;
        if (result < 0)
            throw ToolFailure("cannot read " + input_->path() + toolkit::libraryDetails(result));
        const int from = packet->stream_index;
        if (outputIndex_[from] < 0) {
            // The dropped packet is emptied so the next read can reuse it.
            av_packet_unref(packet);
            continue;
        }
        packet->stream_index = outputIndex_[from];
        av_packet_rescale_ts(packet, in->streams[from]->time_base,
                             out->streams[outputIndex_[from]]->time_base);
        // The byte position in the source means nothing in the output.
        packet->pos = -1;
        return true;
    }
}

RawH264Track::RawH264Track(const std::string& path, FrameRate rate)
    : path_(path)
    , rate_(rate) {
    AccessUnitReader scan(path);
    std::vector<PictureOrder> pictures;
    while (const std::optional<AccessUnit> unit = scan.next()) {
        if (unit->fieldPicture)
            throw ToolFailure(path +
                              " codes fields as separate pictures, which cannot be put in an MP4 track here");
        // Parameter sets, width and height come from the first access unit that yields parameter
        // sets.
        if (parameterSets_.empty()) {
            parameterSets_ = parameterSets(unit->data.data(), unit->data.size());
            width_ = unit->width;
            height_ = unit->height;
        }
        pictures.push_back(PictureOrder{unit->pictureOrderCount, unit->idr});
    }
    if (pictures.empty())
        throw ToolFailure(path + " holds no H.264 picture");
    if (parameterSets_.empty() || width_ <= 0 || height_ <= 0)
        throw ToolFailure(path + " holds no H.264 parameter sets (SPS and PPS)");
    timing_ = presentationTiming(pictures);
    // The rate is the -rate option if given, else the stream's own rate, else 25 fps.
    if (!rate_.isSet()) {
        const AVRational own = scan.streamFrameRate();
        rate_ = own.num > 0 && own.den > 0 ? FrameRate{own.num, own.den} : FrameRate{25, 1};
    }
    // A second reader starts again from the beginning, for next.
    reader_ = std::make_unique<AccessUnitReader>(path);
}

RawH264Track::~RawH264Track() = default;

void RawH264Track::addStreams(AVFormatContext* out) {
    AVStream* stream = avformat_new_stream(out, nullptr);
    if (!stream)
        throw ToolFailure("out of memory");
    AVCodecParameters* parameters = stream->codecpar;
    parameters->codec_type = AVMEDIA_TYPE_VIDEO;
    parameters->codec_id = AV_CODEC_ID_H264;
    parameters->width = width_;
    parameters->height = height_;
    parameters->extradata =
        static_cast<uint8_t*>(av_mallocz(parameterSets_.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!parameters->extradata)
        throw ToolFailure("out of memory");
    std::memcpy(parameters->extradata, parameterSets_.data(), parameterSets_.size());
    parameters->extradata_size = static_cast<int>(parameterSets_.size());
    // One tick per frame: at 30000/1001 fps the time base is 1001/30000.
    stream->time_base = AVRational{rate_.den, rate_.num};
    stream->avg_frame_rate = AVRational{rate_.num, rate_.den};
    outputIndex_ = stream->index;
}

bool RawH264Track::next(AVFormatContext* out, AVPacket* packet) {
    const std::optional<AccessUnit> unit = reader_->next();
    if (!unit)
        return false;
    // This means more pictures than the first pass counted.
    if (nextIndex_ >= timing_.presentationIndex.size())
        throw ToolFailure(path_ + " changed while it was being read");
    if (av_new_packet(packet, static_cast<int>(unit->data.size())) < 0)
        throw ToolFailure("out of memory");
    std::memcpy(packet->data, unit->data.data(), unit->data.size());
    packet->stream_index = outputIndex_;
    packet->pts = timing_.presentationIndex[nextIndex_];
    // With a reorder delay of 1, the first picture gets pts 0 and dts -1. In general every dts is
    // at or below its pts.
    packet->dts = static_cast<int64_t>(nextIndex_) - timing_.reorderDelay;
    packet->duration = 1;
    if (unit->idr)
        packet->flags |= AV_PKT_FLAG_KEY;
    ++nextIndex_;
    // Frame numbers become ticks of the time base the stream has now, which the muxer may have
    // changed when writing the header.
    av_packet_rescale_ts(packet, AVRational{rate_.den, rate_.num}, out->streams[outputIndex_]->time_base);
    return true;
}

} // namespace mp4creator
