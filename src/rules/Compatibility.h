#pragma once

#include <QString>
#include <QStringList>

// Item indexes of the output pop-ups: the rows of the format table, the form's first items first.
namespace VideoCodecItem {
inline constexpr int Mpeg4 = 0;
inline constexpr int Xvid = 1;
inline constexpr int H264 = 2;
inline constexpr int H265 = 3;
inline constexpr int Av1 = 4;
inline constexpr int Vp9 = 5;
} // namespace VideoCodecItem
namespace ContainerItem {
inline constexpr int Avi = 0;
inline constexpr int Mp4 = 1;
inline constexpr int Mkv = 2;
inline constexpr int Webm = 3;
} // namespace ContainerItem

// The audio codecs a container and video codec allow, as pop-up titles: MP3 alone in AVI, MP3, AAC and
// Opus in MP4 and MKV, Opus alone in WebM; none when the container cannot hold the video.
QStringList audioCodecItems(int videoCodecIndex, int containerIndex);

// The item to select after the audio list was rebuilt: the codec chosen before when the list still has it,
// the only item of a list of one, else the same position when it still exists.
int audioCodecSelectionAfterRebuild(const QStringList& items, const QString& previousTitle,
                                    int previousIndex);

// "qtyes", "qtno" or "qtif": whether the chosen output will play in QuickTime. audioCodecItem is the
// selected item of the list audioCodecItems gives.
QString compatibilityImageName(int videoCodecIndex, int containerIndex, int audioCodecItem, bool withAudio);

// The message and informative text keys that explain a compatibility image.
struct ExplanationKeys {
    const char* message;
    const char* informative;
};
ExplanationKeys compatibilityExplanation(const QString& imageName);
