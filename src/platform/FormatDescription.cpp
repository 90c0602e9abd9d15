#include "platform/FormatDescription.h"

#include <QByteArray>
#include <QFile>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace FormatDescription {

namespace {

// The messages of one description, written as ffmpeg's default log callback writes them to its standard
// error when that is no terminal: the "[name @ 0x...] " prefixes at the start of each line, control
// characters shown as "?", and a message repeated line for line counted instead of printed again.
class Capture final {
public:
    void take(void* context, int level, const char* format, va_list arguments) {
        if (level >= 0)
            level &= 0xff; // without the colour the message asks for
        if (level > AV_LOG_INFO)
            return; // ffmpeg's default level

        // Formatted twice only when a line is longer than the buffer; the prefix state is that of the first
        // try.
        const int printPrefixBefore = m_printPrefix;
        char line[kComparedLength];
        va_list firstTry;
        va_copy(firstTry, arguments);
        const int length =
            av_log_format_line2(context, level, format, firstTry, line, sizeof line, &m_printPrefix);
        va_end(firstTry);
        if (length < 0)
            return;
        QByteArray whole(line);
        if (length >= int(sizeof line)) {
            m_printPrefix = printPrefixBefore;
            whole = QByteArray(length + 1, '\0');
            av_log_format_line2(context, level, format, arguments, whole.data(), length + 1, &m_printPrefix);
            whole.truncate(length);
        }

        const QByteArray compared(line); // ffmpeg compares lines cut to its buffer
        if (m_printPrefix && compared == m_previous && !compared.isEmpty() && !compared.endsWith('\r')) {
            ++m_repeated;
            return;
        }
        flushRepeats();
        m_previous = compared;
        for (char& c : whole) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x08 || (byte > 0x0D && byte < 0x20))
                c = '?';
        }
        m_text += whole;
    }

    // What ffmpeg prints of a repeated message when the next message comes.
    void flushRepeats() {
        if (m_repeated > 0)
            m_text += QByteArrayLiteral("    Last message repeated ") + QByteArray::number(m_repeated) +
                      QByteArrayLiteral(" times\n");
        m_repeated = 0;
    }

    const QByteArray& text() const { return m_text; }

private:
    static constexpr int kComparedLength = 1024;
    QByteArray m_text;
    QByteArray m_previous;
    int m_printPrefix = 1;
    int m_repeated = 0;
};

// The capture of the description running on this thread, if any.
thread_local Capture* t_capture = nullptr;

// Every thread's library messages come here. Those of a description are taken; the others go on to the
// libraries' own callback, which prints them as before, at the level the program chose.
void onLibraryMessage(void* context, int level, const char* format, va_list arguments) {
    if (Capture* capture = t_capture)
        capture->take(context, level, format, arguments);
    else
        av_log_default_callback(context, level, format, arguments);
}

// Installed before main(), while the process has one thread: the callback is a plain pointer that every
// thread reads as it logs.
[[maybe_unused]] const bool callbackInstalled = [] {
    av_log_set_callback(onLibraryMessage);
    return true;
}();

class CaptureScope final {
public:
    explicit CaptureScope(Capture& capture) { t_capture = &capture; }
    ~CaptureScope() { t_capture = nullptr; }
    CaptureScope(const CaptureScope&) = delete;
    CaptureScope& operator=(const CaptureScope&) = delete;
};

struct InputCloser {
    void operator()(AVFormatContext* input) const { avformat_close_input(&input); }
};
using InputPointer = std::unique_ptr<AVFormatContext, InputCloser>;

// As ffmpeg reports a file it cannot open.
void logOpenError(const char* fileName, int error) {
    char reason[128];
    const char* shown = reason;
    if (av_strerror(error, reason, sizeof reason) < 0)
        shown = std::strerror(AVUNERROR(error));
    av_log(nullptr, AV_LOG_ERROR, "%s: %s\n", fileName, shown);
    if (error == AVERROR_PROTOCOL_NOT_FOUND)
        av_log(nullptr, AV_LOG_ERROR, "Did you mean file:%s?\n", fileName);
}

// ffmpeg makes a decoder context of each stream's parameters and writes it back before listing the
// streams; a sound stream whose channels have no layout is given the usual one for their number, with a
// warning, and is then listed with it ("stereo" rather than "2 channels").
void takeStreamsAsInputs(AVFormatContext* input) {
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        AVStream* stream = input->streams[i];
        AVCodecContext* decoder = avcodec_alloc_context3(avcodec_find_decoder(stream->codecpar->codec_id));
        if (!decoder)
            continue;
        if (avcodec_parameters_to_context(decoder, stream->codecpar) >= 0) {
            if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO &&
                decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
                av_channel_layout_default(&decoder->ch_layout, decoder->ch_layout.nb_channels);
                if (decoder->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC) {
                    char layout[256];
                    av_channel_layout_describe(&decoder->ch_layout, layout, sizeof layout);
                    av_log(nullptr, AV_LOG_WARNING, "Guessed Channel Layout for Input Stream #%d.%d : %s\n",
                           0, stream->index, layout);
                }
            }
            avcodec_parameters_from_context(stream->codecpar, decoder);
        }
        avcodec_free_context(&decoder);
    }
}

// Opens the file with ffmpeg's options for "-i": every program map of a transport stream scanned, and
// data references followed when asked. Logs and gives nothing when ffmpeg would stop there.
InputPointer openInput(const char* fileName, bool followDataReferences) {
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw)
        return {};
    raw->flags |= AVFMT_FLAG_NONBLOCK;

    AVDictionary* options = nullptr;
    if (followDataReferences)
        av_dict_set(&options, "enable_drefs", "1", 0);
    av_dict_set(&options, "scan_all_pmts", "1", AV_DICT_DONT_OVERWRITE);
    const int opened = avformat_open_input(&raw, fileName, nullptr, &options);
    if (opened < 0) {
        av_dict_free(&options);
        logOpenError(fileName, opened);
        return {};
    }
    InputPointer input(raw);
    av_dict_set(&options, "scan_all_pmts", nullptr, AV_DICT_MATCH_CASE);
    if (const AVDictionaryEntry* unused = av_dict_get(options, "", nullptr, AV_DICT_IGNORE_SUFFIX)) {
        // A reader other than QuickTime's refuses "enable_drefs", and ffmpeg stops there.
        av_log(nullptr, AV_LOG_FATAL, "Option %s not found.\n", unused->key);
        input.reset();
    }
    av_dict_free(&options);
    return input;
}

// Identifies the streams and lists the file as ffmpeg's "-i" does, logging as it goes. False when ffmpeg
// would have stopped before its last line.
bool identifyAndList(AVFormatContext* input, const char* fileName) {

    // One set of decoder options per stream, empty as the command line gives none.
    const unsigned streamsBefore = input->nb_streams;
    AVDictionary** streamOptions =
        streamsBefore > 0 ? static_cast<AVDictionary**>(av_calloc(streamsBefore, sizeof(AVDictionary*)))
                          : nullptr;
    const int found = avformat_find_stream_info(input, streamOptions);
    for (unsigned i = 0; streamOptions && i < streamsBefore; ++i)
        av_dict_free(&streamOptions[i]);
    av_freep(&streamOptions);
    if (found < 0) {
        av_log(nullptr, AV_LOG_FATAL, "%s: could not find codec parameters\n", fileName);
        if (input->nb_streams == 0)
            return false;
    }

    takeStreamsAsInputs(input);
    av_dump_format(input, 0, fileName, 0);
    return true;
}

} // namespace

QString describe(const QString& path, bool followDataReferences) {
    const QByteArray fileName = QFile::encodeName(path);
    // Another library of the process may have put its own callback in place since (GStreamer's FFmpeg
    // plugin does as the preview player loads it), and the description would then come out empty.
    av_log_set_callback(onLibraryMessage);
    Capture capture;
    const CaptureScope scope(capture);
    InputPointer input = openInput(fileName.constData(), followDataReferences);
    if (input && identifyAndList(input.get(), fileName.constData()))
        capture.flushRepeats(); // as ffmpeg's closing message would
    const QByteArray text = capture.text();
    // Closed with the capture still in place: ffmpeg prints nothing of it before its last line, and
    // nothing of it must reach the terminal.
    input.reset();
    return QString::fromUtf8(text);
}

} // namespace FormatDescription
