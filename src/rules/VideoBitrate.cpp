/*
 * Derives the video bitrate that fills a target file size, and reads the number a bitrate text
 * starts with.
 */
#include "rules/VideoBitrate.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdint>
#include <limits>

int videoBitrateForSize(int megabytes, int seconds, int audioKbps) {
    if (seconds == 0)
        return 0;
    // In 64 bits: from 259,046 MB on, the product no longer fits 32 bits.
    const std::int64_t bitrate =
        std::int64_t{megabytes} * kKilobitsPerMegabyte / seconds - std::int64_t{audioKbps};
    // Example: 700 MB over 3600 s beside 128 kbit/s of audio gives 5,803,000 / 3600 = 1611, minus
    // 128 = 1483; a negative result becomes 0.
    return static_cast<int>(std::clamp<std::int64_t>(bitrate, 0, std::numeric_limits<int>::max()));
}

int leadingInteger(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}
