/*
 * Computes output frame sizes in multiples of 16 in three ways: from a width and a ratio, from the
 * "W x H pixels" source text, or from that size less a crop. The plain size is read as whole
 * numbers, and the crop adjustment reads floats.
 */
#include "rules/OutputDimensions.h"

#include <QRegularExpression>

int roundDownTo16(int value) {
    return (value / 16) * 16;
}

int heightForWidth(int width, int ratioIndex) {
    // Multiply, divide, multiply by 16, in this order: 3W/4 (or 9W/16) rounded down to a multiple of 16.
    return ratioIndex == 0 ? ((3 * width) / 64) * 16 : ((9 * width) / 256) * 16;
}

namespace {

const QRegularExpression& sizePattern() {
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*([+-]?\\d*\\.?\\d+(?:[eE][+-]?\\d+)?)(?:\\s*x\\s*([+-]?\\d*\\.?\\d+(?:[eE][+-]?\\d+)?))?"));
    return pattern;
}

} // namespace

QSize parseSourceSize(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?\\d+)(?:\\s*x\\s*([+-]?\\d+))?"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return {0, 0};
    // A missing height capture is an empty string, whose toInt is 0, so "720" reads as 720 x 0.
    return {match.captured(1).toInt(), match.captured(2).toInt()};
}

SourceSizeF parseSourceSizeF(const QString& text) {
    const auto match = sizePattern().match(text);
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toFloat(), match.captured(2).toFloat()};
}

QString sourceSizeText(int width, int height) {
    return QStringLiteral("%1 x %2 pixels").arg(width).arg(height);
}

QSize sameAsSourceSize(const QString& text) {
    const QSize source = parseSourceSize(text);
    return {roundDownTo16(source.width()), roundDownTo16(source.height())};
}

QSize adaptDimensionsToCrop(const QString& text, float outputWidth, float outputHeight,
                            const CropAmounts& crop) {
    const SourceSizeF source = parseSourceSizeF(text);
    const auto adapt = [](float output, float removed, float sourceSide) {
        if (sourceSide == 0.0f)
            return static_cast<int>(output);
        // Multiplying by 0.0625 and truncating divides by 16 toward zero. Example: output 720 with
        // 100 of a 480 source cropped gives 720 − 150 = 570, then 35.625, so 35 × 16 = 560.
        return static_cast<int>((output - output * (removed / sourceSide)) * 0.0625f) * 16;
    };
    const int height = adapt(outputHeight, crop.top + crop.bottom, source.height);
    const int width = adapt(outputWidth, crop.left + crop.right, source.width);
    return {width, height};
}
