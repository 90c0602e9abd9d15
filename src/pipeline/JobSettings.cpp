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
    return hasAudio(settings) || isH264InMp4(settings);
}

bool isTwoPass(const JobSettings& settings) {
    return settings.value(QStringLiteral("nbPass")).toInt() != 1;
}

} // namespace JobTerms
