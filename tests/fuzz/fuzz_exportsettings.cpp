// Reframer's export settings reader: a settings file of any content is read or refused with a message.
#include "ExportSettings.h"
#include "ToolFailure.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        reframer::parseExportSettings(std::string(reinterpret_cast<const char*>(data), size), "fuzzed.set");
    } catch (const toolkit::ToolFailure&) {
    }
    return 0;
}
