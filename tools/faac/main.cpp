// faac: encodes a sound file as AAC.
//
//   faac INPUT.wav
//
// writes INPUT.aac (an ADTS stream) beside the input, printing the percentage done as it goes (" 45%").

#include "AacEncoding.h"
#include "AtomicOutput.h"
#include "FfmpegRun.h"
#include "MediaInput.h"
#include "Paths.h"
#include "ProgressLine.h"
#include "ToolFailure.h"

namespace {

constexpr const char* kUsage = "usage: faac INPUT.wav   (writes INPUT.aac beside it)\n";

int encode(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0')
        throw toolkit::UsageFailure(argc < 2 ? "no input file given" : "exactly one input file is expected");
    const std::string input = argv[1];
    if (input[0] == '-')
        throw toolkit::UsageFailure("unknown option \"" + input + "\"");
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
                                          audio->codecpar->ch_layout.nb_channels,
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
