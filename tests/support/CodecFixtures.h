#pragma once

#include <QList>
#include <QString>
#include <optional>

// Movies in the codecs ffmpeg decodes but the converter sends through its intermediate movie, written as
// phones, cameras and old QuickTime programs write them. Each holds a moving test picture that turns white
// for one frame at the cue (1 s) and a tone that starts at the cue, so that whether picture and sound stay in
// step can be read from any conversion of it.
namespace CodecFixtures {

struct Codec {
    QString name;    // a row name for data tables
    QString encoder; // the ffmpeg encoder that makes it
};

// HEVC from a phone (hvc1, a display matrix turning it a quarter, AAC sound), 10-bit HEVC, ProRes 422 with a
// timecode track and 24-bit sound, PNG with alpha, Hap, and Animation at 15 fps with 8-bit mono sound.
QList<Codec> codecs();

// Whether the system ffmpeg has an encoder; a codec without one cannot be made here.
bool hasEncoder(const QString& encoder);

inline constexpr double kCueSeconds = 1.0;
inline constexpr double kSeconds = 2.0;

// Writes the movie of a codec as `name`.mov in folder, 160x120; an empty path when ffmpeg failed.
QString make(const QString& folder, const Codec& codec);

// When the white picture and the tone start in a movie, in seconds of its timeline; nothing when not found.
struct Cues {
    std::optional<double> picture;
    std::optional<double> sound;
};
Cues cuesOf(const QString& path);

} // namespace CodecFixtures
