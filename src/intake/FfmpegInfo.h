#pragma once

#include <QString>
#include <array>

// One row of the codec name table: the text searched for in ffmpeg's description of a source, the name the
// form shows for it, and whether the conversion tools read that codec directly.
struct CodecNameRow {
    const char* searched;
    const char* displayName;
    bool directlyReadable;
};

// Tried in this order; every matching row replaces the name chosen so far, and a row marked readable sets
// the mark for good (a later unreadable row does not take it back). The rows after Cinepak name the codecs
// of the other kinds of movie Kestrane reads (MPEG, WebM, Windows Media, Flash video), all of which ffmpeg
// converts directly.
inline constexpr std::array<CodecNameRow, 19> kCodecNameTable{{
    {"svq1", "Sorenson video", true},
    {"svq3", "Sorenson video 3", true},
    {"mjpeg", "MJPEG", true},
    {"Apple Pixlet Video", "Apple Pixlet", false},
    {"DVCPRO", "DVCPRO", true},
    {"qtrle", "Animation", false},
    {"H.261", "H261", false},
    {"h263", "H263", true},
    {"h264", "H264", true},
    {"none", "Aucun", false},
    {"dvvideo", "DV", true},
    {"mpeg4", "MPEG4", true},
    {"cinepak", "Cinepak", true},
    {"mpeg1video", "MPEG-1", true},
    {"mpeg2video", "MPEG-2", true},
    {"vp8", "VP8", true},
    {"vp9", "VP9", true},
    {"wmv", "WMV", true},
    {"flv1", "Sorenson Spark", true},
}};

// What the description printed by `ffmpeg -i SOURCE` says of the source. Each fact is read from the
// stream it belongs to: the picture's from the first video stream that is not cover art, the sound's
// from the audio streams. Timecode, metadata, chapter and text tracks decide nothing, nor does the
// source path that ffmpeg repeats. Every search is case-insensitive.
struct FfmpegInfo {
    // The picture stream's number in ffmpeg's list, -1 when the description shows none.
    int pictureStream = -1;
    // Display name of the last row of the table matching the picture stream; empty when none matched.
    QString codecName;
    bool directlyReadable = false;
    // The first audio stream plays at "48000 Hz".
    bool hz48000 = false;
    // "could not find codec parameters" for the picture stream: ffmpeg could not identify it. The same
    // words about a data or text track do not make the movie unreadable.
    bool codecParametersNotFound = false;
    // The picture's pixel format, as ffmpeg names it ("yuv420p", "yuvj422p", "yuv420p10le").
    QString pixelFormat;
    // Anything but exactly yuv420p: the picture needs a pixel format conversion.
    bool needChangeYuv = true;
    // An audio stream.
    bool hasAudio = false;
    // "bitrate: " followed by at least one character; the value is the integer the next five characters
    // start with (0 for "N/A").
    bool hasBitrate = false;
    int bitrateKbps = 0;
};

FfmpegInfo readFfmpegInfo(const QString& text);

// The texts of the form: the codec's display name, or `unknownText` when no row matched; the bitrate as
// "%d kbit/s", or `unknownText` when the description gave none.
QString codecFieldText(const FfmpegInfo& info, const QString& unknownText);
QString bitrateFieldText(const FfmpegInfo& info, const QString& unknownText);
