#include "StreamCopy.h"

#include "ToolFailure.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace toolkit {
namespace {

// The four-character code to write: the source's when it means the same codec in the output format (or when
// the format has no code of its own for that codec), otherwise the muxer's own choice.
unsigned int copiedCodecTag(const AVOutputFormat* format, const AVCodecParameters* source) {
    unsigned int ownTag = 0;
    if (!format->codec_tag || av_codec_get_id(format->codec_tag, source->codec_tag) == source->codec_id ||
        !av_codec_get_tag2(format->codec_tag, source->codec_id, &ownTag))
        return source->codec_tag;
    return 0;
}

} // namespace

AVStream* addCopiedStream(AVFormatContext* out, const AVStream* source) {
    if (avformat_query_codec(out->oformat, source->codecpar->codec_id, FF_COMPLIANCE_NORMAL) != 1)
        return nullptr;
    AVStream* copy = avformat_new_stream(out, nullptr);
    if (!copy || avcodec_parameters_copy(copy->codecpar, source->codecpar) < 0)
        throw ToolFailure("out of memory");
    copy->codecpar->codec_tag = copiedCodecTag(out->oformat, source->codecpar);
    copy->time_base = source->time_base;
    copy->sample_aspect_ratio = source->sample_aspect_ratio;
    copy->avg_frame_rate = source->avg_frame_rate;
    copy->disposition = source->disposition;
    av_dict_copy(&copy->metadata, source->metadata, 0);
    return copy;
}

} // namespace toolkit
