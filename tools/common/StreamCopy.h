#pragma once

extern "C" {
#include <libavformat/avformat.h>
}

// Copying a stream from one file into another without re-encoding it.
namespace toolkit {

// Adds to out a stream with the parameters of source (codec, tag, time base, aspect, rate, disposition,
// language...); returns nullptr when the output format cannot hold that codec. Throws ToolFailure when out of
// memory.
AVStream* addCopiedStream(AVFormatContext* out, const AVStream* source);

} // namespace toolkit
