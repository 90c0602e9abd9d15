// The reader of `ffmpeg -i` output: any text ffmpeg might print for a damaged or hostile movie.
#include "intake/FfmpegInfo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const FfmpegInfo info = readFfmpegInfo(text);
    codecFieldText(info, QStringLiteral("Unknown"));
    bitrateFieldText(info, QStringLiteral("Unknown"));
    return 0;
}
