// The progress reader: tool output in chunks of any size, lines cut anywhere, any bytes.
#include "pipeline/ProgressReading.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the source duration and how the output is cut into chunks.
    const int dureeTotal = data[0] % 4 == 0 ? 0 : data[0] * 37;
    const size_t chunk = 1 + data[0] % 17;
    ToolOutputReader reader(dureeTotal, {QStringLiteral("framepump"), QStringLiteral("ffmpeg")});
    for (size_t at = 1; at < size; at += chunk)
        reader.feed(QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(std::min(chunk, size - at))));
    reader.finish();
    reader.lastLines(12);
    readingOfLine(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)), dureeTotal);
    return 0;
}
