// The search output reader: what locate or the folder walk print, one path a line, cut anywhere.
#include "search/SearchOutput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray output(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& line : SearchOutput::readCompleteLines(output))
        SearchOutput::movieGroupOf(line);
    SearchOutput::filesFromOutput(output);
    return 0;
}
