#pragma once

#include <QString>
#include <QStringList>

// Item indexes of the output pop-ups.
namespace VideoCodecItem {
inline constexpr int Mpeg4 = 0;
inline constexpr int Xvid = 1;
inline constexpr int H264 = 2;
} // namespace VideoCodecItem
namespace ContainerItem {
inline constexpr int Avi = 0;
inline constexpr int Mp4 = 1;
} // namespace ContainerItem
namespace AudioCodecItem {
inline constexpr int Mp3 = 0;
inline constexpr int Aac = 1;
} // namespace AudioCodecItem

// The audio codecs a container and video codec allow: "MP3" always, "AAC" only for H.264 in MP4.
QStringList audioCodecItems(int videoCodecIndex, int containerIndex);

// The item to select after the audio list was rebuilt from the previous selection.
int audioCodecSelectionAfterRebuild(int itemCount, int previousIndex);

// "qtyes", "qtno" or "qtif": whether the chosen output will play in QuickTime.
QString compatibilityImageName(int videoCodecIndex, int containerIndex, int audioCodecIndex, bool withAudio);

// The message and informative text keys that explain a compatibility image.
struct ExplanationKeys {
    const char* message;
    const char* informative;
};
ExplanationKeys compatibilityExplanation(const QString& imageName);
