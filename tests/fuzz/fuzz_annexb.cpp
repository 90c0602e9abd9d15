// mp4creator's H.264 (Annex B) reader: its own start-code scanning, then the access units of a raw stream.
#include "AccessUnitReader.h"
#include "AnnexB.h"
#include "FuzzFile.h"
#include "ToolFailure.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const mp4creator::NalUnit& unit : mp4creator::nalUnits(data, size))
        (void)unit;
    mp4creator::holdsNalType(data, size, mp4creator::kNalIdrSlice);
    mp4creator::parameterSets(data, size);
    const FuzzFile file(data, size, ".h264");
    try {
        mp4creator::AccessUnitReader reader(file.path());
        for (int units = 0; units < 1000 && reader.next(); ++units) {
        }
        reader.streamFrameRate();
    } catch (const toolkit::ToolFailure&) {
    }
    return 0;
}
