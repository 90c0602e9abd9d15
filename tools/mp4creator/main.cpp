// mp4creator: adds media files as tracks of an MP4 file.
//
//   mp4creator MEDIA... OUTPUT.mp4 [-aac-profile=2|4] [-rate=FPS]
//
// MEDIA is a raw H.264 stream (its frame rate given by -rate), an AAC file in ADTS form or an MP3 file;
// several are added in one run, in their order.
// OUTPUT.mp4 is created when it does not exist; otherwise it keeps the tracks it holds and gains the new one.
// H.264 pictures get the display order their picture order counts give them (B-frames included).

#include "CreatorOptions.h"
#include "Mp4Assembly.h"
#include "ToolFailure.h"

#include <vector>

namespace {

constexpr const char* kUsage = "usage: mp4creator MEDIA... OUTPUT.mp4 [-aac-profile=2|4] [-rate=FPS]\n"
                               "  MEDIA: a raw H.264 stream, an AAC (ADTS) file or an MP3 file\n";

} // namespace

int main(int argc, char** argv) {
    return toolkit::runTool("mp4creator", kUsage, [&] {
        mp4creator::addTracks(
            mp4creator::parseCreatorOptions(std::vector<std::string>(argv + 1, argv + argc)));
        return 0;
    });
}
