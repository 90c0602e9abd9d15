#include "rules/Compatibility.h"

QStringList audioCodecItems(int videoCodecIndex, int containerIndex) {
    QStringList items{QStringLiteral("MP3")};
    if (videoCodecIndex == VideoCodecItem::H264 && containerIndex == ContainerItem::Mp4)
        items << QStringLiteral("AAC");
    return items;
}

int audioCodecSelectionAfterRebuild(int itemCount, int previousIndex) {
    if (itemCount == 1)
        return 0;
    return previousIndex;
}

QString compatibilityImageName(int videoCodecIndex, int containerIndex, int audioCodecIndex, bool withAudio) {
    const bool h264 = videoCodecIndex == VideoCodecItem::H264;
    const bool mp4 = containerIndex == ContainerItem::Mp4;
    if (h264 && mp4 && audioCodecIndex == AudioCodecItem::Aac)
        return QStringLiteral("qtyes");
    if (mp4 && !withAudio)
        return QStringLiteral("qtyes");
    if (h264 || mp4)
        return QStringLiteral("qtno");
    return QStringLiteral("qtif");
}

ExplanationKeys compatibilityExplanation(const QString& imageName) {
    if (imageName == QLatin1String("qtyes"))
        return {"KestraneCTRL27", "KestraneCTRL31"};
    if (imageName == QLatin1String("qtno"))
        return {"KestraneCTRL28", "KestraneCTRL30"};
    return {"KestraneCTRL26", "KestraneCTRL29"};
}
