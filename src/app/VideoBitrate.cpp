#include "app/VideoBitrate.h"

#include <QRegularExpression>

#include <cstdint>

int videoBitrateForSize(int megabytes, int seconds, int audioKbps) {
    if (seconds == 0)
        return 0;
    // 32-bit signed product as the form has always computed it: huge sizes wrap rather than widen.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(megabytes) *
                                                   static_cast<std::uint32_t>(kKilobitsPerMegabyte));
    const int bitrate = product / seconds - audioKbps;
    return bitrate < 0 ? 0 : bitrate;
}

int leadingInteger(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}
