/*
 * Finds the NAL units of an Annex B byte stream by scanning for 00 00 01 start codes, then uses
 * them to test whether an access unit holds a given NAL type and to collect its SPS and PPS.
 */
#include "AnnexB.h"

namespace mp4creator {
namespace {

// The position just after the next 00 00 01 start code at or after from, or size when there is none.
std::size_t afterStartCode(const uint8_t* data, std::size_t size, std::size_t from) {
    for (std::size_t i = from; i + 3 <= size; ++i) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1)
            return i + 3;
    }
    return size;
}

} // namespace

std::vector<NalUnit> nalUnits(const uint8_t* data, std::size_t size) {
    std::vector<NalUnit> units;
    // Bytes before the first start code are skipped.
    std::size_t start = afterStartCode(data, size, 0);
    while (start < size) {
        const std::size_t next = afterStartCode(data, size, start);
        std::size_t end = next == size ? size : next - 3;
        // Dropping trailing zeros also removes the extra leading zero of a 4-byte start code (00
        // 00 00 01) from the end of the unit before it.
        while (end > start && data[end - 1] == 0)
            --end;
        if (end > start)
            units.push_back(NalUnit{start, end - start, data[start] & 0x1f});
        start = next;
    }
    return units;
}

bool holdsNalType(const uint8_t* data, std::size_t size, int type) {
    for (const NalUnit& unit : nalUnits(data, size)) {
        if (unit.type == type)
            return true;
    }
    return false;
}

std::vector<uint8_t> parameterSets(const uint8_t* data, std::size_t size) {
    std::vector<uint8_t> sets;
    for (const NalUnit& unit : nalUnits(data, size)) {
        if (unit.type != kNalSequenceParameters && unit.type != kNalPictureParameters)
            continue;
        // Each set gets a 4-byte start code, whichever length the input used.
        sets.insert(sets.end(), {0, 0, 0, 1});
        sets.insert(sets.end(), data + unit.offset, data + unit.offset + unit.size);
    }
    return sets;
}

} // namespace mp4creator
