/*
 * Decodes the best video stream of the source with libavcodec and passes each picture to
 * StreamWriter, which scales it with libswscale to 4:2:0, turns it upright when the track carries
 * a rotation, and writes it as yuv4mpeg to the given file. Before the writer exists, pump works
 * out the written rate, the display aspect and the length of one source frame. The writer works
 * one picture behind: it holds the latest picture as pending until the next one's time shows how
 * often to write it. Packets of other streams are read and dropped, and decoder errors are counted
 * rather than fatal.
 */
#include "Pump.h"

#include "Handles.h"
#include "MediaInput.h"
#include "ToolFailure.h"
#include "Y4mFormat.h"
#include "platform/DisplayRotation.h"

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

// Lets unique_ptr release the libswscale context through sws_freeContext.
struct ScalerFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

using toolkit::FramePtr;

// Turns one plane of `from` clockwise by `clockwise` degrees (90, 180 or 270) into the plane of `to`, whose
// width and height are those of `from` swapped for a quarter turn.
void turnPlane(const uint8_t* from, int fromStride, int fromWidth, int fromHeight, uint8_t* to, int toStride,
               int clockwise) {
    // A half turn keeps the size and 90 or 270 swap it, so a 4x2 plane turned 90 degrees becomes 2
    // wide and 4 tall.
    const int toWidth = clockwise == 180 ? fromWidth : fromHeight;
    const int toHeight = clockwise == 180 ? fromHeight : fromWidth;
    for (int y = 0; y < toHeight; ++y) {
        uint8_t* line = to + static_cast<std::ptrdiff_t>(y) * toStride;
        for (int x = 0; x < toWidth; ++x) {
            // Each output pixel is fetched from the source. For 90, output (x, y) reads source (y,
            // fromHeight-1-x), so output (0, 0) of that 4x2 plane takes source (0, 1), its
            // bottom-left pixel. 270 mirrors this and 180 reverses both axes.
            const int fromX = clockwise == 90 ? y : clockwise == 180 ? fromWidth - 1 - x : fromWidth - 1 - y;
            const int fromY = clockwise == 90    ? fromHeight - 1 - x
                              : clockwise == 180 ? fromHeight - 1 - y
                                                 : x;
            // Strides are used only to find rows, so padding at the end of each row is neither
            // read nor written.
            line[x] = from[static_cast<std::ptrdiff_t>(fromY) * fromStride + fromX];
        }
    }
}

// Writes pictures as they come: scales each into a 4:2:0 frame, turns it upright when the source's track
// says so (as ffmpeg does when it converts), and, with a fixed rate, repeats or drops them on the output
// clock. The written size is the upright one.
class StreamWriter final {
public:
    StreamWriter(const PumpOptions& options, Ratio rate, Ratio displayAspect, AVRational timeBase,
                 double sourceFrameSeconds, int clockwise, std::FILE* out)
        : options_(options)
        , rate_(rate)
        , displayAspect_(displayAspect)
        , timeBase_(timeBase)
        , sourceFrameSeconds_(sourceFrameSeconds)
        , clockwise_(clockwise)
        , out_(out) {}

    // The header is written from the first decoded picture, because its size and interlacing are
    // only known then.
    void take(const AVFrame* decoded) {
        if (!headerWritten_)
            writeHeader(*decoded);
        // A picture without a timestamp is placed one source frame after the previous one.
        // Otherwise times count from the first timestamped picture, so a stream whose first
        // picture is stamped at 10 s starts at 0 here.
        double seconds = lastSeconds_ + sourceFrameSeconds_;
        if (decoded->best_effort_timestamp != AV_NOPTS_VALUE) {
            if (firstTimestamp_ == AV_NOPTS_VALUE)
                firstTimestamp_ = decoded->best_effort_timestamp;
            seconds =
                static_cast<double>(decoded->best_effort_timestamp - firstTimestamp_) * av_q2d(timeBase_);
        } else if (!hasPending_) {
            // A first picture without a timestamp starts at 0 rather than one frame in.
            seconds = 0;
        }
        // The pending picture is written before the new one replaces it: under a fixed rate as
        // often as the output clock needs up to the new picture's time, otherwise once. At -F 30:1
        // with a 10 fps source, the second picture arrives at 0.1 s and outputFramesBefore gives
        // 3, so the first is written three times. A target not above written_ writes nothing and
        // the pending picture is dropped.
        if (hasPending_ && options_.fixedRate)
            writePendingUntil(outputFramesBefore(seconds, rate_));
        else if (hasPending_)
            writePicture(*pending_);
        // The new picture is scaled into the spare frame and the two are swapped, so the old
        // pending buffer is reused and no frame is allocated per picture.
        scaleInto(*decoded, *spare_);
        std::swap(pending_, spare_);
        hasPending_ = true;
        lastSeconds_ = seconds;
    }

    // Writes the last picture: once, or until the source's end on the output clock.
    void finish() {
        // When no picture was ever taken, nothing is written, not even the header.
        if (!hasPending_)
            return;
        // The last picture lasts one source frame; max makes it appear at least once even when the
        // clock has already reached that count.
        if (options_.fixedRate)
            writePendingUntil(
                std::max(written_ + 1, outputFramesBefore(lastSeconds_ + sourceFrameSeconds_, rate_)));
        else
            writePicture(*pending_);
        hasPending_ = false;
        // Flushing here turns a failed write of buffered bytes into a ToolFailure.
        if (std::fflush(out_) != 0)
            failWrite();
    }

    long long written() const { return written_; }

private:
    void writeHeader(const AVFrame& first) {
        // With a quarter turn the default size is the decoded one swapped, so a 1920x1080 picture
        // stored turned 90 degrees is written 1080 wide and 1920 tall; -w and -h always give the
        // upright size.
        const bool quarterTurn = clockwise_ % 180 != 0;
        width_ = options_.width > 0 ? options_.width : quarterTurn ? first.height : first.width;
        height_ = options_.height > 0 ? options_.height : quarterTurn ? first.width : first.height;
        // Interlacing is taken from the first picture only and holds for the whole stream.
        const Interlacing interlacing = !first.interlaced_frame ? Interlacing::Progressive
                                        : first.top_field_first ? Interlacing::TopFieldFirst
                                                                : Interlacing::BottomFieldFirst;
        // The pixel aspect is worked out for the written size, so a -w/-h that changes the shape
        // still shows at the display aspect.
        write(
            y4mHeader(width_, height_, rate_, pixelAspectFor(displayAspect_, width_, height_), interlacing));
        // All frames are allocated once here and never resized, so every later picture is scaled
        // to this size whatever its own.
        pending_ = pictureFrame(width_, height_);
        spare_ = pictureFrame(width_, height_);
        if (clockwise_ != 0)
            stored_ = clockwise_ == 180 ? pictureFrame(width_, height_) : pictureFrame(height_, width_);
        headerWritten_ = true;
    }

    // A 4:2:0 picture; two of the written size are kept, the one waiting to be written and the next one,
    // and one of the stored orientation for a picture to turn.
    static FramePtr pictureFrame(int width, int height) {
        FramePtr picture(av_frame_alloc());
        if (!picture)
            throw ToolFailure("out of memory");
        picture->width = width;
        picture->height = height;
        picture->format = AV_PIX_FMT_YUV420P;
        // An alignment of 0 lets libavutil choose the buffer alignment.
        if (av_frame_get_buffer(picture.get(), 0) < 0)
            throw ToolFailure("out of memory");
        return picture;
    }

    void scaleInto(const AVFrame& decoded, AVFrame& picture) {
        // With a rotation the scaler writes into stored_ and turnPlane then fills picture; without
        // one it scales straight into picture.
        AVFrame& scaled = clockwise_ != 0 ? *stored_ : picture;
        // sws_getCachedContext keeps the context while the input size and format stay the same and
        // builds a new one when a picture changes them. release/reset hands it the old context and
        // takes ownership of the one it returns.
        scaler_.reset(sws_getCachedContext(
            scaler_.release(), decoded.width, decoded.height, static_cast<AVPixelFormat>(decoded.format),
            scaled.width, scaled.height, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
        if (!scaler_)
            throw ToolFailure("cannot scale pictures of format " +
                              std::string(av_get_pix_fmt_name(static_cast<AVPixelFormat>(decoded.format))));
        sws_scale(scaler_.get(), decoded.data, decoded.linesize, 0, decoded.height, scaled.data,
                  scaled.linesize);
        if (clockwise_ == 0)
            return;
        for (int plane = 0; plane < 3; ++plane) {
            // Chroma planes are half size rounded up, so a 1081-row picture has 541 chroma rows.
            const int width = plane == 0 ? scaled.width : (scaled.width + 1) / 2;
            const int height = plane == 0 ? scaled.height : (scaled.height + 1) / 2;
            turnPlane(scaled.data[plane], scaled.linesize[plane], width, height, picture.data[plane],
                      picture.linesize[plane], clockwise_);
        }
    }

    // Writes nothing when target is not above written_, which is how pictures are dropped.
    void writePendingUntil(long long target) {
        while (written_ < target)
            writePicture(*pending_);
    }

    void writePicture(const AVFrame& picture) {
        write("FRAME\n");
        // Rounded up as in y4mPictureBytes, so each picture has the byte count the header size
        // implies.
        const int chromaWidth = (width_ + 1) / 2;
        const int chromaHeight = (height_ + 1) / 2;
        for (int plane = 0; plane < 3; ++plane) {
            const int planeWidth = plane == 0 ? width_ : chromaWidth;
            const int planeHeight = plane == 0 ? height_ : chromaHeight;
            for (int row = 0; row < planeHeight; ++row) {
                const uint8_t* line =
                    picture.data[plane] + static_cast<std::ptrdiff_t>(row) * picture.linesize[plane];
                // Rows are written one by one so that linesize padding stays out of the stream.
                if (std::fwrite(line, 1, static_cast<std::size_t>(planeWidth), out_) !=
                    static_cast<std::size_t>(planeWidth))
                    failWrite();
            }
        }
        // written_ counts pictures, repeats included; the fixed-rate clock compares its targets
        // with it.
        ++written_;
    }

    void write(const std::string& text) {
        if (std::fwrite(text.data(), 1, text.size(), out_) != text.size())
            failWrite();
    }

    [[noreturn]] void failWrite() {
        // errno is read before anything else can overwrite it.
        const int error = errno;
        // EPIPE means the other end of the pipe closed, so it gets its own message.
        if (error == EPIPE)
            throw ToolFailure("the reader of the stream stopped reading");
        throw ToolFailure("cannot write the stream: " + toolkit::systemError(error));
    }

    // Held by reference: the options must outlive the writer.
    const PumpOptions& options_;
    Ratio rate_;
    Ratio displayAspect_;
    AVRational timeBase_;
    double sourceFrameSeconds_;
    // Degrees clockwise; 0 means no turning and no stored_ frame.
    int clockwise_;
    std::FILE* out_;
    std::unique_ptr<SwsContext, ScalerFreer> scaler_;
    FramePtr pending_;
    FramePtr spare_;
    // Allocated only when clockwise_ is not 0.
    FramePtr stored_;
    bool hasPending_ = false;
    bool headerWritten_ = false;
    int width_ = 0;
    int height_ = 0;
    // AV_NOPTS_VALUE until the first picture with a timestamp arrives.
    int64_t firstTimestamp_ = AV_NOPTS_VALUE;
    // Time of the pending picture in seconds from the first picture.
    double lastSeconds_ = 0;
    long long written_ = 0;
};

// A rational with a part that is not positive, such as 0/1 for an unknown rate, becomes an unset
// 0/0 Ratio.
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
    // 0 lets libavcodec choose the number of decoding threads.
    codec->thread_count = 0;
    // Gives the decoder the stream's time base, in which take reads best_effort_timestamp.
    codec->pkt_timebase = stream->time_base;
    int result = avcodec_open2(codec.get(), decoder, nullptr);
    if (result < 0)
        throw ToolFailure("cannot decode the picture of " + options.source + toolkit::libraryDetails(result));

    // The average rate is preferred; r_frame_rate is used when its numerator is 0.
    const AVRational sourceRate =
        stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    // The -F value wins, then the source's rate, then 25/1 when neither is known.
    const Ratio rate = options.rate.isSet()          ? options.rate
                       : ratioOf(sourceRate).isSet() ? ratioOf(sourceRate)
                                                     : Ratio{25, 1};
    const int clockwise = DisplayRotation::quarterTurnClockwise(stream);
    Ratio displayAspect = options.displayAspect;
    if (!displayAspect.isSet()) {
        // The display aspect is the coded size times the pixel aspect: 720x576 with 16:15 pixels
        // gives 11520:8640, reduced to 4:3. An unknown pixel aspect counts as square.
        AVRational pixel = av_guess_sample_aspect_ratio(source.context(), stream, nullptr);
        if (pixel.num <= 0 || pixel.den <= 0)
            pixel = AVRational{1, 1};
        AVRational display{};
        av_reduce(&display.num, &display.den, static_cast<int64_t>(stream->codecpar->width) * pixel.num,
                  static_cast<int64_t>(stream->codecpar->height) * pixel.den, 1 << 30);
        // A quarter turn swaps it, so 4:3 becomes 3:4 to match the upright picture.
        if (clockwise % 180 != 0)
            std::swap(display.num, display.den);
        displayAspect = ratioOf(display);
    }
    // One source frame lasts the inverse of the source rate, about 0.0334 s at 30000/1001; without
    // a source rate it is one frame at the output rate.
    const double sourceFrameSeconds =
        ratioOf(sourceRate).isSet() ? av_q2d(av_inv_q(sourceRate)) : static_cast<double>(rate.den) / rate.num;
    StreamWriter writer(options, rate, displayAspect, stream->time_base, sourceFrameSeconds, clockwise, out);

    PumpResult outcome;
    const toolkit::PacketPtr packet(av_packet_alloc());
    const FramePtr frame(av_frame_alloc());
    // Takes every picture the decoder has ready. EAGAIN means it needs more input and EOF means it
    // is drained; any other result counts as one damaged packet.
    const auto drain = [&] {
        while ((result = avcodec_receive_frame(codec.get(), frame.get())) >= 0) {
            writer.take(frame.get());
            av_frame_unref(frame.get());
        }
        if (result != AVERROR(EAGAIN) && result != AVERROR_EOF)
            ++outcome.damagedPackets;
    };
    // Each packet is unreferenced after use so the same packet can be read into again; packets of
    // other streams never reach the decoder.
    while ((result = av_read_frame(source.context(), packet.get())) >= 0) {
        if (packet->stream_index == stream->index) {
            // A refused packet is counted and skipped, and decoding goes on.
            if (avcodec_send_packet(codec.get(), packet.get()) < 0)
                ++outcome.damagedPackets;
            drain();
        }
        av_packet_unref(packet.get());
    }
    // The read loop ends on any error; only end of file is a normal end.
    if (result != AVERROR_EOF)
        throw ToolFailure("cannot read " + options.source + toolkit::libraryDetails(result));
    // A null packet puts the decoder into draining mode, so the last drain collects the pictures
    // it still holds.
    avcodec_send_packet(codec.get(), nullptr);
    drain();
    writer.finish();
    outcome.framesWritten = writer.written();
    // When every packet failed, nothing was written, not even a header, and the failure is
    // reported as invalid data.
    if (outcome.framesWritten == 0)
        throw ToolFailure("no picture could be decoded from " + options.source +
                          toolkit::libraryDetails(AVERROR_INVALIDDATA));
    return outcome;
}

} // namespace framepump
