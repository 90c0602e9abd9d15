/*
 * Lists the audio codecs the chosen container and video codec allow and keeps a sensible selection
 * when that list is rebuilt. It also maps the current choices to a compatibility image name and
 * the pair of text keys that explain it.
 */
#include "rules/Compatibility.h"

#include "formats/FormatTable.h"
#include "formats/OutputChoice.h"

QStringList audioCodecItems(int videoCodecIndex, int containerIndex) {
    // The format table takes the container first.
    return Formats::audioCodecTitles(containerIndex, videoCodecIndex);
}

int audioCodecSelectionAfterRebuild(const QStringList& items, const QString& previousTitle,
                                    int previousIndex) {
    // The same title wins. A single item is the only choice. Otherwise the previous index stays if
    // it still fits: items A and B with a previous choice "C" at 3 give 0.
    if (const qsizetype same = items.indexOf(previousTitle); same >= 0)
        return static_cast<int>(same);
    if (items.size() == 1)
        return 0;
    return previousIndex >= 0 && previousIndex < items.size() ? previousIndex : 0;
}

QString compatibilityImageName(int videoCodecIndex, int containerIndex, int audioCodecItem, bool withAudio) {
    const Formats::VideoCodec* video = Formats::videoCodec(videoCodecIndex);
    const auto audio = Formats::audioCodecAt(containerIndex, videoCodecIndex, audioCodecItem);
    const bool mp4 = containerIndex == ContainerItem::Mp4;
    const bool playsInMp4 = video && video->playsInQuickTimeMp4;
    // An MP4 with a video codec marked as playing there yields "qtyes" with AAC sound or with no
    // sound; an unknown video codec never does.
    if (mp4 && playsInMp4 && audio == Formats::audioCodecIndex(u"aac"))
        return QStringLiteral("qtyes");
    if (mp4 && playsInMp4 && !withAudio)
        return QStringLiteral("qtyes");
    // Otherwise AVI with MPEG-4 or Xvid yields "qtif"; every other choice yields "qtno".
    const bool aviOfOld = containerIndex == ContainerItem::Avi && (videoCodecIndex == VideoCodecItem::Mpeg4 ||
                                                                   videoCodecIndex == VideoCodecItem::Xvid);
    return aviOfOld ? QStringLiteral("qtif") : QStringLiteral("qtno");
}

ExplanationKeys compatibilityExplanation(const QString& imageName) {
    // Any name other than these two, "qtif" included, gets the third pair.
    if (imageName == QLatin1String("qtyes"))
        return {"KestraneCTRL27", "KestraneCTRL31"};
    if (imageName == QLatin1String("qtno"))
        return {"KestraneCTRL28", "KestraneCTRL30"};
    return {"KestraneCTRL26", "KestraneCTRL29"};
}
