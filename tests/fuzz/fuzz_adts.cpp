// mp4creator's AAC (ADTS) input: a sound file of any content is read packet by packet or refused.
#include "FuzzFile.h"
#include "MediaInput.h"
#include "ToolFailure.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzFile file(data, size, ".aac");
    try {
        toolkit::MediaInput input(file.path());
        AVPacket* packet = av_packet_alloc();
        for (int packets = 0; packets < 10000 && av_read_frame(input.context(), packet) >= 0; ++packets)
            av_packet_unref(packet);
        av_packet_free(&packet);
    } catch (const toolkit::ToolFailure&) {
    }
    return 0;
}
