#include "platform/MovieToolbox.h"

#include "platform/DataReferences.h"
#include "platform/DisplayRotation.h"

#include <QFile>
#include <QFileInfo>
#include <QTransform>
#include <cstring>
#include <mutex>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

InternalInconsistencyException::InternalInconsistencyException(const QString& description)
    : m_description(description)
    , m_what(description.toUtf8()) {}

namespace MovieToolbox {

namespace {

[[noreturn]] void fail(const char* call) {
    throw InternalInconsistencyException(QString::fromLatin1(call));
}

// The libraries' own messages would only repeat, on the user's terminal, what the callers report.
void quietLibraries() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

struct FormatCloser {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecCloser {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
using FormatPointer = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPointer = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePointer = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPointer = std::unique_ptr<AVPacket, PacketFreer>;
using ScalerPointer = std::unique_ptr<SwsContext, ScalerFreer>;

bool isQuickTimeFormat(const AVInputFormat* format) {
    return format && std::strstr(format->name, "mov") != nullptr;
}

// A QuickTime movie header already says all the toolbox needs of a picture (its codec, coded and display
// size, duration, every frame's place): no frame need be decoded to find it out.
bool describedByItsHeader(AVFormatContext* format) {
    if (!isQuickTimeFormat(format->iformat))
        return false;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* picture = format->streams[i]->codecpar;
        if (picture->codec_type == AVMEDIA_TYPE_VIDEO && picture->codec_id != AV_CODEC_ID_NONE &&
            picture->width > 0 && picture->height > 0)
            return true;
    }
    return false;
}

// Opens the container with data references followed (a reference movie's tracks live in other files).
FormatPointer openFormat(const QByteArray& fileName) {
    AVFormatContext* raw = nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "enable_drefs", "1", 0);
    const int opened = avformat_open_input(&raw, fileName.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        if (opened == AVERROR(ENOENT) || opened == AVERROR(EACCES) || opened == AVERROR(EISDIR))
            fail("OpenMovieFile");
        fail("NewMovieFromFile");
    }
    FormatPointer format(raw);
    if (!describedByItsHeader(format.get()) && avformat_find_stream_info(format.get(), nullptr) < 0)
        fail("NewMovieFromFile");
    return format;
}

// The stream that carries the picture; cover art attached to a file is not one.
int pictureStreamIndex(AVFormatContext* format) {
    const int best = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (best >= 0 && !(format->streams[best]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        return best;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
            !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return static_cast<int>(i);
    }
    return -1;
}

// Frames over the span of their start times: n frames starting from `first` to `last` are n - 1
// intervals apart, and the last one lasts as long as the others on average.
double rateOfSpan(qint64 frames, qint64 first, qint64 last, AVRational timeBase) {
    if (frames < 2 || last <= first)
        return 0;
    return static_cast<double>(frames - 1) / (static_cast<double>(last - first) * av_q2d(timeBase));
}

} // namespace

// --- The movie ----------------------------------------------------------------------------------------

struct Movie::Private {
    QString path;
    QByteArray fileName;
    FormatPointer format;
    int videoIndex = -1;
    qint64 scale = AV_TIME_BASE;
    qint64 duration = 0;
    CodecPointer decoder;
    ScalerPointer scaler;
    bool referenceMovie = false;

    AVStream* video() const { return videoIndex >= 0 ? format->streams[videoIndex] : nullptr; }
    bool isQuickTime() const { return isQuickTimeFormat(format->iformat); }
    qint64 fileSize() const { return format->pb ? avio_size(format->pb) : -1; }
    void keepOnlyVideo();
    void rewind();
    // The picture track's frames: how many the movie shows, and how many its media holds with the span
    // of their start times (stream time base), which gives the rate.
    struct FrameSpan {
        qint64 frames = 0;
        qint64 stored = 0;
        qint64 first = 0;
        qint64 last = 0;

        void add(qint64 start) {
            first = stored == 0 ? start : qMin(first, start);
            last = stored == 0 ? start : qMax(last, start);
            ++stored;
        }
    };
    std::optional<FrameSpan> frameSpan; // read once, on first use
    const FrameSpan& frames();
    std::optional<FrameSpan> indexedFrames();
    FrameSpan countPackets();
    qint64 countRawDvFrames();
    bool isRawDv() const;
    bool isAvi() const;
    AVFrame* decodeAt(qint64 target, AVFrame* best);
};

Movie::Movie(std::unique_ptr<Private> data)
    : d(std::move(data)) {}

Movie::~Movie() = default;

bool probesAsQuickTime(const QString& path) {
    quietLibraries();
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    AVIOContext* input = nullptr;
    const QByteArray fileName = QFile::encodeName(info.absoluteFilePath());
    if (avio_open(&input, fileName.constData(), AVIO_FLAG_READ) < 0)
        return false;
    // Given the name, the probe weighs the extension as opening the file does.
    const AVInputFormat* format = nullptr;
    const int probed = av_probe_input_buffer2(input, &format, fileName.constData(), nullptr, 0, 0);
    avio_closep(&input);
    return probed >= 0 && isQuickTimeFormat(format);
}

std::unique_ptr<Movie> openMovie(const QString& path) {
    quietLibraries();
    const QFileInfo info(path);
    // Only regular files: a pipe or device named like a movie would block the reading forever.
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        fail("OpenMovieFile");
    auto d = std::make_unique<Movie::Private>();
    d->path = info.absoluteFilePath();
    d->fileName = QFile::encodeName(d->path);
    d->format = openFormat(d->fileName);
    d->videoIndex = pictureStreamIndex(d->format.get());

    const AVStream* video = d->video();
    if (video && video->time_base.num == 1 && video->time_base.den > 0)
        d->scale = video->time_base.den;
    const AVRational movieUnits{1, static_cast<int>(d->scale)};
    if (d->format->duration != AV_NOPTS_VALUE && d->format->duration > 0)
        d->duration = av_rescale_q(d->format->duration, AVRational{1, AV_TIME_BASE}, movieUnits);
    else if (video && video->duration != AV_NOPTS_VALUE && video->duration > 0)
        d->duration = av_rescale_q(video->duration, video->time_base, movieUnits);

    d->referenceMovie = d->isQuickTime() && DataReferences::fileReferencesOtherFiles(d->path);
    return std::unique_ptr<Movie>(new Movie(std::move(d)));
}

qint64 Movie::duration() const {
    return d->duration;
}
qint64 Movie::timeScale() const {
    return d->scale;
}
double Movie::seconds() const {
    return static_cast<double>(d->duration) / static_cast<double>(d->scale);
}
bool Movie::hasVideo() const {
    return d->videoIndex >= 0;
}
bool Movie::isReferenceMovie() const {
    return d->referenceMovie;
}
QString Movie::formatName() const {
    return QString::fromLatin1(d->format->iformat->name);
}
bool Movie::isQuickTime() const {
    return d->isQuickTime();
}

QSize Movie::box() const {
    const AVStream* video = d->video();
    if (!video)
        return {};
    int width = video->codecpar->width;
    const int height = video->codecpar->height;
    // A QuickTime track header gives the size the track is shown at; elsewhere (raw DV above all) the
    // pixel aspect is the codec's business and the box is the coded size.
    const AVRational ratio = video->sample_aspect_ratio;
    if (d->isQuickTime() && ratio.num > 0 && ratio.den > 0 && ratio.num != ratio.den)
        width = static_cast<int>(av_rescale(width, ratio.num, ratio.den));
    const QSize stored(width, height);
    return rotation() % 180 == 0 ? stored : stored.transposed();
}

int Movie::rotation() const {
    const AVStream* video = d->video();
    return video ? DisplayRotation::quarterTurnClockwise(video) : 0;
}

// The demuxer then skips the sound and everything else instead of handing it over.
void Movie::Private::keepOnlyVideo() {
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = static_cast<int>(i) == videoIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
}

void Movie::Private::rewind() {
    if (av_seek_frame(format.get(), -1, 0, AVSEEK_FLAG_BACKWARD) < 0)
        avformat_seek_file(format.get(), -1, INT64_MIN, 0, INT64_MAX, AVSEEK_FLAG_BYTE);
}

Movie::Private::FrameSpan Movie::Private::countPackets() {
    keepOnlyVideo();
    rewind();
    PacketPointer packet(av_packet_alloc());
    // Decoding times when every frame has one: a program stream stamps the presentation time of only some
    // frames, and mixing the two kinds of time would stretch or shrink the span.
    FrameSpan byDecoding;
    FrameSpan byPresentation;
    bool everyDecodingTime = true;
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == videoIndex) {
            if (packet->dts != AV_NOPTS_VALUE)
                byDecoding.add(packet->dts);
            else
                everyDecodingTime = false;
            const qint64 start = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (start != AV_NOPTS_VALUE)
                byPresentation.add(start);
            ++byDecoding.frames;
            ++byPresentation.frames;
        }
        av_packet_unref(packet.get());
    }
    rewind();
    return everyDecodingTime ? byDecoding : byPresentation;
}

// The sample tables of a QuickTime file list every frame with its decoding time; those an edit leaves out
// of the movie are marked discarded. They still count for the rate: the kept ones alone span the decoding
// delay of reordered frames at the cut. Nothing when the container keeps no such index.
std::optional<Movie::Private::FrameSpan> Movie::Private::indexedFrames() {
    AVStream* stream = video();
    if (!isQuickTime() || stream->nb_frames <= 0)
        return std::nullopt;
    const int entries = avformat_index_get_entries_count(stream);
    FrameSpan span;
    for (int i = 0; i < entries; ++i) {
        const AVIndexEntry* entry = avformat_index_get_entry(stream, i);
        if (!entry)
            continue;
        span.add(entry->timestamp);
        if (!(entry->flags & AVINDEX_DISCARD_FRAME))
            ++span.frames;
    }
    if (span.frames == 0)
        return std::nullopt;
    return span;
}

const Movie::Private::FrameSpan& Movie::Private::frames() {
    if (!frameSpan) {
        if (auto indexed = indexedFrames())
            frameSpan = *indexed;
        else
            frameSpan = countPackets();
    }
    return *frameSpan;
}

// Raw DV is a run of frames of one size: the file's size says how many it holds.
qint64 Movie::Private::countRawDvFrames() {
    rewind();
    PacketPointer packet(av_packet_alloc());
    qint64 frameSize = 0;
    qint64 firstFrameAt = -1;
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        const bool isVideo = packet->stream_index == videoIndex;
        if (isVideo) {
            frameSize = packet->size;
            firstFrameAt = packet->pos;
        }
        av_packet_unref(packet.get());
        if (isVideo)
            break;
    }
    rewind();
    const qint64 size = fileSize();
    if (frameSize <= 0 || firstFrameAt < 0 || size < firstFrameAt)
        return -1;
    return (size - firstFrameAt) / frameSize;
}

bool Movie::Private::isRawDv() const {
    return std::strcmp(format->iformat->name, "dv") == 0;
}

bool Movie::Private::isAvi() const {
    return std::strcmp(format->iformat->name, "avi") == 0;
}

qint64 Movie::frameCount() {
    if (!d->video())
        return 0;
    if (d->isRawDv()) {
        const qint64 frames = d->countRawDvFrames();
        if (frames >= 0)
            return frames;
    }
    return d->frames().frames;
}

double Movie::frameRate() {
    const AVStream* video = d->video();
    if (!video)
        return 0;
    if (d->isRawDv()) {
        // Every DV frame lasts the same: the standard's rate.
        const AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
        return rate.num > 0 && rate.den > 0 && frameCount() > 0 ? av_q2d(rate) : 0;
    }
    if (d->isAvi() && video->time_base.num > 0 && video->time_base.den > 0) {
        // An AVI stream gives each frame one tick of its time base: a frame the capture dropped is a tick
        // without data, not a longer frame.
        return frameCount() > 0 ? av_q2d(av_inv_q(video->time_base)) : 0;
    }
    const Private::FrameSpan& span = d->frames();
    if (const double rate = rateOfSpan(span.stored, span.first, span.last, video->time_base); rate > 0)
        return rate;
    // A single frame: it lasts as long as the track.
    if (span.stored == 1 && video->duration > 0 && video->duration != AV_NOPTS_VALUE)
        return 1.0 / (static_cast<double>(video->duration) * av_q2d(video->time_base));
    return 0;
}

// Decodes forward from the current position and keeps the last frame that starts at or before `target`
// (or the first one when the movie starts later). Returns `best` holding it, or nullptr when nothing
// could be decoded.
AVFrame* Movie::Private::decodeAt(qint64 target, AVFrame* best) {
    PacketPointer packet(av_packet_alloc());
    FramePointer frame(av_frame_alloc());
    bool haveBest = false;
    bool done = false;
    const auto take = [&](AVFrame* decoded) {
        const qint64 start = decoded->best_effort_timestamp;
        if (start != AV_NOPTS_VALUE && start > target && haveBest)
            return true;
        av_frame_unref(best);
        av_frame_move_ref(best, decoded);
        haveBest = true;
        return start != AV_NOPTS_VALUE && start >= target;
    };
    const auto drain = [&] {
        while (!done && avcodec_receive_frame(decoder.get(), frame.get()) == 0)
            done = take(frame.get());
    };
    while (!done) {
        if (av_read_frame(format.get(), packet.get()) < 0) {
            avcodec_send_packet(decoder.get(), nullptr);
            drain();
            break;
        }
        if (packet->stream_index == videoIndex) {
            // A damaged packet is skipped; the frames around it still count.
            while (avcodec_send_packet(decoder.get(), packet.get()) == AVERROR(EAGAIN) && !done)
                drain();
            drain();
        }
        av_packet_unref(packet.get());
    }
    return haveBest ? best : nullptr;
}

QImage Movie::pictureAt(qint64 timeValue) {
    AVStream* video = d->video();
    if (!video)
        fail("GetMoviePict");
    if (!d->decoder) {
        const AVCodec* codec = avcodec_find_decoder(video->codecpar->codec_id);
        CodecPointer decoder(codec ? avcodec_alloc_context3(codec) : nullptr);
        if (!decoder || avcodec_parameters_to_context(decoder.get(), video->codecpar) < 0)
            fail("GetMoviePict");
        decoder->thread_count = 0; // one per core
        decoder->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        decoder->pkt_timebase = video->time_base;
        if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
            fail("GetMoviePict");
        d->decoder = std::move(decoder);
    }
    d->keepOnlyVideo();

    const qint64 origin = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
    const AVRational movieUnits{1, static_cast<int>(d->scale)};
    const qint64 target = origin + av_rescale_q(qMax<qint64>(timeValue, 0), movieUnits, video->time_base);
    if (av_seek_frame(d->format.get(), d->videoIndex, target, AVSEEK_FLAG_BACKWARD) < 0) {
        // Containers that cannot seek are read again from their start.
        d->format = openFormat(d->fileName);
        d->keepOnlyVideo();
    }
    avcodec_flush_buffers(d->decoder.get());

    FramePointer best(av_frame_alloc());
    const AVFrame* picture = d->decodeAt(target, best.get());
    if (!picture) {
        // A transport stream's seek can land past the key frame before the target, and nothing after it
        // decodes: read it again from its start.
        d->format = openFormat(d->fileName);
        d->keepOnlyVideo();
        avcodec_flush_buffers(d->decoder.get());
        picture = d->decodeAt(target, best.get());
    }
    if (!picture)
        fail("GetMoviePict");

    // Scaled to the stored box, then turned upright.
    const int turn = rotation();
    QSize size = turn % 180 == 0 ? box() : box().transposed();
    if (size.isEmpty())
        size = QSize(picture->width, picture->height);
    if (picture->width <= 0 || picture->height <= 0 || size.isEmpty())
        fail("GetHandleSize");
    d->scaler.reset(sws_getCachedContext(
        d->scaler.release(), picture->width, picture->height, static_cast<AVPixelFormat>(picture->format),
        size.width(), size.height(), AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr, nullptr));
    QImage image(size, QImage::Format_RGB32);
    if (!d->scaler || image.isNull())
        fail("GetHandleSize");
    uint8_t* const planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    if (sws_scale(d->scaler.get(), picture->data, picture->linesize, 0, picture->height, planes, strides) <=
        0)
        fail("GetHandleSize");
    return turn == 0 ? image : image.transformed(QTransform().rotate(turn));
}

} // namespace MovieToolbox
