/*
 * unique_ptr deleters for the FFmpeg objects the tools allocate, so every exit path, exceptions
 * included, releases them through the matching free function.
 */
#pragma once

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

// Owning handles for FFmpeg objects.
namespace toolkit {

struct OutputFormatFreer {
    void operator()(AVFormatContext* context) const {
        // A format marked AVFMT_NOFILE opens no I/O context of its own, so pb is closed only for
        // the others. The free functions take a pointer to a pointer, which is why the parameter's
        // address is passed.
        if (context && context->pb && !(context->oformat->flags & AVFMT_NOFILE))
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};

using OutputFormatPtr = std::unique_ptr<AVFormatContext, OutputFormatFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;

} // namespace toolkit
