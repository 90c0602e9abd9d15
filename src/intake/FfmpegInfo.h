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
// the mark for good (a later unreadable row does not take it back).
inline constexpr std::array<CodecNameRow, 13> kCodecNameTable{{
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
}};

// What the description printed by `ffmpeg -i SOURCE` says of the source. Every search is case-insensitive
// and covers the whole text, the source path that ffmpeg repeats included.
struct FfmpegInfo {
    // Display name of the last matching row of the table; empty when no row matched.
    QString codecName;
    bool directlyReadable = false;
    // "48000 Hz"
    bool hz48000 = false;
    // "could not find codec parameters": ffmpeg could not identify a stream.
    bool codecParametersNotFound = false;
    // No "yuv420p" (yuvj420p does not contain it): the picture needs a pixel format conversion.
    bool needChangeYuv = true;
    // " Audio:" with its leading space.
    bool hasAudio = false;
    // "bitrate: " followed by at least one character; the value is the integer the next five characters
    // start with (0 for "N/A").
    bool hasBitrate = false;
    int bitrateKbps = 0;
};

FfmpegInfo readFfmpegInfo(const QString& text);

// The texts of the form: the codec's display name, or `unknownText` when no row matched; the bitrate as
// "%d k/sec", or `unknownText` when the description gave none.
QString codecFieldText(const FfmpegInfo& info, const QString& unknownText);
QString bitrateFieldText(const FfmpegInfo& info, const QString& unknownText);
