#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// NAL units of an H.264 byte stream (start-code delimited, "Annex B").
namespace mp4creator {

enum NalType : int { kNalIdrSlice = 5, kNalSequenceParameters = 7, kNalPictureParameters = 8 };

struct NalUnit {
    std::size_t offset = 0; // of the first byte after the start code
    std::size_t size = 0;   // up to the next start code (trailing zero bytes excluded)
    int type = 0;
};

std::vector<NalUnit> nalUnits(const uint8_t* data, std::size_t size);

bool holdsNalType(const uint8_t* data, std::size_t size, int type);

// The parameter sets (SPS and PPS) of an access unit, each behind a 4-byte start code: the decoder
// configuration of an MP4 track. Empty when the unit holds none.
std::vector<uint8_t> parameterSets(const uint8_t* data, std::size_t size);

} // namespace mp4creator
