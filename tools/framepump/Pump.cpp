#include "Pump.h"

#include "Handles.h"
#include "MediaInput.h"
#include "ToolFailure.h"
#include "Y4mFormat.h"

#include <cerrno>
#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace framepump {
namespace {

using toolkit::ToolFailure;

struct ScalerFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

using toolkit::FramePtr;

// Writes pictures as they come: scales each into a 4:2:0 frame and, with a fixed rate, repeats or drops them
// on the output clock.
class StreamWriter final {
public:
    StreamWriter(const PumpOptions& options, Ratio rate, Ratio displayAspect, AVRational timeBase,
                 double sourceFrameSeconds, std::FILE* out)
        : options_(options)
        , rate_(rate)
        , displayAspect_(displayAspect)
        , timeBase_(timeBase)
        , sourceFrameSeconds_(sourceFrameSeconds)
        , out_(out) {}

    void take(const AVFrame* decoded) {
        if (!headerWritten_)
            writeHeader(*decoded);
        double seconds = lastSeconds_ + sourceFrameSeconds_;
        if (decoded->best_effort_timestamp != AV_NOPTS_VALUE) {
            if (firstTimestamp_ == AV_NOPTS_VALUE)
                firstTimestamp_ = decoded->best_effort_timestamp;
            seconds =
                static_cast<double>(decoded->best_effort_timestamp - firstTimestamp_) * av_q2d(timeBase_);
        } else if (!hasPending_) {
            seconds = 0;
        }
        if (hasPending_ && options_.fixedRate)
            writePendingUntil(outputFramesBefore(seconds, rate_));
        else if (hasPending_)
            writePicture(*pending_);
        scaleInto(*decoded, *spare_);
        std::swap(pending_, spare_);
        hasPending_ = true;
        lastSeconds_ = seconds;
    }

    // Writes the last picture: once, or until the source's end on the output clock.
    void finish() {
        if (!hasPending_)
            return;
        if (options_.fixedRate)
            writePendingUntil(
                std::max(written_ + 1, outputFramesBefore(lastSeconds_ + sourceFrameSeconds_, rate_)));
        else
            writePicture(*pending_);
        hasPending_ = false;
        if (std::fflush(out_) != 0)
            failWrite();
    }

    long long written() const { return written_; }

private:
    void writeHeader(const AVFrame& first) {
        width_ = options_.width > 0 ? options_.width : first.width;
        height_ = options_.height > 0 ? options_.height : first.height;
        const Interlacing interlacing = !first.interlaced_frame ? Interlacing::Progressive
                                        : first.top_field_first ? Interlacing::TopFieldFirst
                                                                : Interlacing::BottomFieldFirst;
        write(
            y4mHeader(width_, height_, rate_, pixelAspectFor(displayAspect_, width_, height_), interlacing));
        pending_ = pictureFrame();
        spare_ = pictureFrame();
        headerWritten_ = true;
    }

    // A 4:2:0 picture of the written size; two are kept, the one waiting to be written and the next one.
    FramePtr pictureFrame() const {
        FramePtr picture(av_frame_alloc());
        if (!picture)
            throw ToolFailure("out of memory");
        picture->width = width_;
        picture->height = height_;
        picture->format = AV_PIX_FMT_YUV420P;
        if (av_frame_get_buffer(picture.get(), 0) < 0)
            throw ToolFailure("out of memory");
        return picture;
    }

    void scaleInto(const AVFrame& decoded, AVFrame& picture) {
        scaler_.reset(sws_getCachedContext(scaler_.release(), decoded.width, decoded.height,
                                           static_cast<AVPixelFormat>(decoded.format), width_, height_,
                                           AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
        if (!scaler_)
            throw ToolFailure("cannot scale pictures of format " +
                              std::string(av_get_pix_fmt_name(static_cast<AVPixelFormat>(decoded.format))));
        sws_scale(scaler_.get(), decoded.data, decoded.linesize, 0, decoded.height, picture.data,
                  picture.linesize);
    }

    void writePendingUntil(long long target) {
        while (written_ < target)
            writePicture(*pending_);
    }

    void writePicture(const AVFrame& picture) {
        write("FRAME\n");
        const int chromaWidth = (width_ + 1) / 2;
        const int chromaHeight = (height_ + 1) / 2;
        for (int plane = 0; plane < 3; ++plane) {
            const int planeWidth = plane == 0 ? width_ : chromaWidth;
            const int planeHeight = plane == 0 ? height_ : chromaHeight;
            for (int row = 0; row < planeHeight; ++row) {
                const uint8_t* line =
                    picture.data[plane] + static_cast<std::ptrdiff_t>(row) * picture.linesize[plane];
                if (std::fwrite(line, 1, static_cast<std::size_t>(planeWidth), out_) !=
                    static_cast<std::size_t>(planeWidth))
                    failWrite();
            }
        }
        ++written_;
    }

    void write(const std::string& text) {
        if (std::fwrite(text.data(), 1, text.size(), out_) != text.size())
            failWrite();
    }

    [[noreturn]] void failWrite() {
        const int error = errno;
        if (error == EPIPE)
            throw ToolFailure("the reader of the stream stopped reading");
        throw ToolFailure("cannot write the stream: " + toolkit::systemError(error));
    }

    const PumpOptions& options_;
    Ratio rate_;
    Ratio displayAspect_;
    AVRational timeBase_;
    double sourceFrameSeconds_;
    std::FILE* out_;
    std::unique_ptr<SwsContext, ScalerFreer> scaler_;
    FramePtr pending_;
    FramePtr spare_;
    bool hasPending_ = false;
    bool headerWritten_ = false;
    int width_ = 0;
    int height_ = 0;
    int64_t firstTimestamp_ = AV_NOPTS_VALUE;
    double lastSeconds_ = 0;
    long long written_ = 0;
};

Ratio ratioOf(AVRational value) {
    return value.num > 0 && value.den > 0 ? Ratio{value.num, value.den} : Ratio{};
}

} // namespace

PumpResult pump(const PumpOptions& options, std::FILE* out) {
    const toolkit::MediaInput source(options.source, true);
    AVStream* stream = source.bestStream(AVMEDIA_TYPE_VIDEO);
    if (!stream)
        throw ToolFailure(options.source + " has no picture");
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder)
        throw ToolFailure("no decoder for the picture of " + options.source + " (" +
                          avcodec_get_name(stream->codecpar->codec_id) + ")");
    const toolkit::CodecPtr codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0)
        throw ToolFailure("out of memory");
    codec->thread_count = 0;
    codec->pkt_timebase = stream->time_base;
    int result = avcodec_open2(codec.get(), decoder, nullptr);
    if (result < 0)
        throw ToolFailure("cannot decode the picture of " + options.source + toolkit::libraryDetails(result));

    const AVRational sourceRate =
        stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    const Ratio rate = options.rate.isSet()          ? options.rate
                       : ratioOf(sourceRate).isSet() ? ratioOf(sourceRate)
                                                     : Ratio{25, 1};
    Ratio displayAspect = options.displayAspect;
    if (!displayAspect.isSet()) {
        AVRational pixel = av_guess_sample_aspect_ratio(source.context(), stream, nullptr);
        if (pixel.num <= 0 || pixel.den <= 0)
            pixel = AVRational{1, 1};
        AVRational display{};
        av_reduce(&display.num, &display.den, static_cast<int64_t>(stream->codecpar->width) * pixel.num,
                  static_cast<int64_t>(stream->codecpar->height) * pixel.den, 1 << 30);
        displayAspect = ratioOf(display);
    }
    const double sourceFrameSeconds =
        ratioOf(sourceRate).isSet() ? av_q2d(av_inv_q(sourceRate)) : static_cast<double>(rate.den) / rate.num;
    StreamWriter writer(options, rate, displayAspect, stream->time_base, sourceFrameSeconds, out);

    PumpResult outcome;
    const toolkit::PacketPtr packet(av_packet_alloc());
    const FramePtr frame(av_frame_alloc());
    const auto drain = [&] {
        while ((result = avcodec_receive_frame(codec.get(), frame.get())) >= 0) {
            writer.take(frame.get());
            av_frame_unref(frame.get());
        }
        if (result != AVERROR(EAGAIN) && result != AVERROR_EOF)
            ++outcome.damagedPackets;
    };
    while ((result = av_read_frame(source.context(), packet.get())) >= 0) {
        if (packet->stream_index == stream->index) {
            if (avcodec_send_packet(codec.get(), packet.get()) < 0)
                ++outcome.damagedPackets;
            drain();
        }
        av_packet_unref(packet.get());
    }
    if (result != AVERROR_EOF)
        throw ToolFailure("cannot read " + options.source + toolkit::libraryDetails(result));
    avcodec_send_packet(codec.get(), nullptr);
    drain();
    writer.finish();
    outcome.framesWritten = writer.written();
    if (outcome.framesWritten == 0)
        throw ToolFailure("no picture could be decoded from " + options.source +
                          toolkit::libraryDetails(AVERROR_INVALIDDATA));
    return outcome;
}

} // namespace framepump
