/*
 * Answers yes-or-no questions about a job from its settings map alone, each by comparing a few
 * keys as strings; needsMuxing and isSingleRun build on hasAudio and isH264InMp4.
 */
#include "pipeline/JobSettings.h"

namespace JobTerms {

bool hasAudio(const JobSettings& settings) {
    return settings.contains(QStringLiteral("codecAudio"));
}

bool isH264InMp4(const JobSettings& settings) {
    return settings.value(QStringLiteral("videoCodec")) == QLatin1String("h264") &&
           settings.value(QStringLiteral("extension")) == QLatin1String("mp4");
}

bool needsMuxing(const JobSettings& settings) {
    return !isSingleRun(settings) && (hasAudio(settings) || isH264InMp4(settings));
}

// A missing or unreadable "nbPass" reads as 0 and so counts as two passes; only a value reading as
// 1 makes a single pass.
bool isTwoPass(const JobSettings& settings) {
    return settings.value(QStringLiteral("nbPass")).toInt() != 1;
}

bool hasConstantQuality(const JobSettings& settings) {
    return settings.contains(QStringLiteral("quality"));
}

bool isSingleRun(const JobSettings& settings) {
    const QString video = settings.value(QStringLiteral("videoCodec"));
    const QString container = settings.value(QStringLiteral("extension"));
    const QString audio = settings.value(QStringLiteral("codecAudio"));
    const bool videoOfOld =
        video == QLatin1String("mpeg4") || video == QLatin1String("xvid") || video == QLatin1String("h264");
    const bool containerOfOld = container == QLatin1String("avi") || container == QLatin1String("mp4");
    const bool audioOfOld = !hasAudio(settings) || audio == QLatin1String("mp3") ||
                            (audio == QLatin1String("aac") && isH264InMp4(settings));
    // A constant quality makes any job a single run; otherwise the codec, the container and the
    // sound must all be of the old set. Example: XviD in AVI with AAC is a single run, because AAC
    // counts only beside H.264 in MP4.
    return !(videoOfOld && containerOfOld && audioOfOld) || hasConstantQuality(settings);
}

} // namespace JobTerms
