#include "intake/FfmpegInfo.h"

#include "app/VideoBitrate.h"

namespace {

bool contains(const QString& text, const char* searched) {
    return text.contains(QLatin1String(searched), Qt::CaseInsensitive);
}

} // namespace

FfmpegInfo readFfmpegInfo(const QString& text) {
    FfmpegInfo info;
    info.hz48000 = contains(text, "48000 Hz");
    info.codecParametersNotFound = contains(text, "could not find codec parameters");
    for (const CodecNameRow& row : kCodecNameTable) {
        if (!contains(text, row.searched))
            continue;
        info.codecName = QLatin1String(row.displayName);
        info.directlyReadable = info.directlyReadable || row.directlyReadable;
    }
    info.needChangeYuv = !contains(text, "yuv420p");
    info.hasAudio = contains(text, " Audio:");

    static const QLatin1String bitrateLabel("bitrate: ");
    const qsizetype label = text.indexOf(bitrateLabel, 0, Qt::CaseInsensitive);
    if (label >= 0) {
        const QString following = text.mid(label + bitrateLabel.size(), 5);
        if (!following.isEmpty()) {
            info.hasBitrate = true;
            info.bitrateKbps = leadingInteger(following);
        }
    }
    return info;
}

QString codecFieldText(const FfmpegInfo& info, const QString& unknownText) {
    return info.codecName.isEmpty() ? unknownText : info.codecName;
}

QString bitrateFieldText(const FfmpegInfo& info, const QString& unknownText) {
    return info.hasBitrate ? QStringLiteral("%1 k/sec").arg(info.bitrateKbps) : unknownText;
}
