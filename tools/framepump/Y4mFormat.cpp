/*
 * Builds the pieces of the yuv4mpeg stream: the header line, the pixel aspect it carries, the size
 * of one picture, and the output-clock frame count used to repeat or drop pictures at a fixed
 * rate.
 */
#include "Y4mFormat.h"

#include <cmath>
#include <numeric>

namespace framepump {

// The pixel aspect is the display aspect times height over width: 16:9 at 720x576 gives 9216:6480,
// reduced by 144 to 64:45. An unset aspect or size gives square pixels.
Ratio pixelAspectFor(Ratio displayAspect, int width, int height) {
    if (!displayAspect.isSet() || width <= 0 || height <= 0)
        return Ratio{1, 1};
    long long num = static_cast<long long>(displayAspect.num) * height;
    long long den = static_cast<long long>(displayAspect.den) * width;
    const long long divisor = std::gcd(num, den);
    num /= divisor;
    den /= divisor;
    // Keep the fraction within the header's int range, losing only precision nobody sees.
    while (num > (1 << 30) || den > (1 << 30)) {
        // Halving rounds up, so neither part can reach 0.
        num = (num + 1) / 2;
        den = (den + 1) / 2;
    }
    return Ratio{static_cast<int>(num), static_cast<int>(den)};
}

std::string y4mHeader(int width, int height, Ratio rate, Ratio pixelAspect, Interlacing interlacing) {
    const char interlace = interlacing == Interlacing::TopFieldFirst      ? 't'
                           : interlacing == Interlacing::BottomFieldFirst ? 'b'
                                                                          : 'p';
    return "YUV4MPEG2 W" + std::to_string(width) + " H" + std::to_string(height) + " F" +
           std::to_string(rate.num) + ":" + std::to_string(rate.den) + " I" + interlace + " A" +
           std::to_string(pixelAspect.num) + ":" + std::to_string(pixelAspect.den) +
           " C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED\n";
}

// For 1920x1080: 2073600 luma bytes plus two 960x540 chroma planes, 3110400 bytes in all.
long long y4mPictureBytes(int width, int height) {
    const long long chromaWidth = (width + 1) / 2;
    const long long chromaHeight = (height + 1) / 2;
    return static_cast<long long>(width) * height + 2 * chromaWidth * chromaHeight;
}

long long outputFramesBefore(double seconds, Ratio rate) {
    if (!rate.isSet() || seconds <= 0)
        return 0;
    // Rounded to the nearest frame: 1 s at 30000/1001 is 29.97, so 30 frames.
    return std::llround(seconds * rate.num / rate.den);
}

} // namespace framepump
