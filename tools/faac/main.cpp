// faac: encodes a sound file as AAC.
//
//   faac [-b KBPS] [--channels N] INPUT.wav
//
// writes INPUT.aac (an ADTS stream) beside the input, printing the percentage done as it goes (" 45%").
// -b is the bitrate of the whole stream in kbit/s (64 per channel without it); --channels mixes the sound
// to N channels (the input's are kept without it).

#include "AacEncoding.h"
#include "AtomicOutput.h"
#include "FfmpegRun.h"
#include "MediaInput.h"
#include "Paths.h"
#include "ProgressLine.h"
#include "ToolFailure.h"

namespace {

constexpr const char* kUsage =
    "usage: faac [-b KBPS] [--channels N] INPUT.wav   (writes INPUT.aac beside it)\n"
    "  -b KBPS        bitrate of the whole stream in kbit/s (default 64 per channel)\n"
    "  --channels N   channels written, 1 to 8 (default: those of the input)\n";

int encode(int argc, char** argv) {
    const faac::Request request = faac::parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    const std::string& input = request.input;
    const std::string output = faac::aacPathFor(input);
    if (output == input)
        throw toolkit::ToolFailure(input + " already has the name the AAC file would take");

    const toolkit::MediaInput source(input);
    const AVStream* audio = source.bestStream(AVMEDIA_TYPE_AUDIO);
    if (!audio)
        throw toolkit::ToolFailure(input + " has no sound");
    toolkit::AtomicOutput file(output);
    toolkit::ProgressLine progress("", toolkit::ProgressLine::Style::WholeRight3);
    progress.report(0);
    toolkit::runFfmpeg(faac::aacArguments(toolkit::fileUrl(input), audio->index,
                                          audio->codecpar->ch_layout.nb_channels, request,
                                          toolkit::fileUrl(file.temporaryPath())),
                       source.durationSeconds(), [&progress](double percent) { progress.report(percent); });
    file.commit();
    progress.report(100);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return toolkit::runTool("faac", kUsage, [&] { return encode(argc, argv); });
}
