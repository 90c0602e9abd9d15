// Reframer: re-saves a movie as a DV or intermediate QuickTime movie, writes its sound as a WAV file, or
// makes a self-contained copy of a reference movie.
//
//   Reframer -i INPUT -o OUTPUT -s SETTINGS -f mov|wav
//   Reframer -i INPUT -o OUTPUT -f same
//
// While it works it prints "Exportation en cours : " and the percentage done, one line at a time.

#include "AtomicOutput.h"
#include "ExportPlan.h"
#include "ExportSettings.h"
#include "FfmpegRun.h"
#include "MediaInput.h"
#include "Paths.h"
#include "ProgressLine.h"
#include "SelfContainedCopy.h"
#include "ToolFailure.h"

#include <map>
#include <string>

namespace {

constexpr const char* kUsage = "usage: Reframer -i INPUT -o OUTPUT -s SETTINGS -f mov|wav\n"
                               "       Reframer -i INPUT -o OUTPUT -f same\n";

// Gathers the facts about the source that exportArguments needs. When there is no video or audio
// stream, those fields keep their SourceFacts defaults.
reframer::SourceFacts factsOf(const toolkit::MediaInput& input) {
    reframer::SourceFacts facts;
    facts.quickTimeFamily = input.isQuickTimeFamily();
    if (const AVStream* video = input.bestStream(AVMEDIA_TYPE_VIDEO)) {
        facts.videoStream = video->index;
        // If the average frame rate is unknown (numerator not positive), r_frame_rate is used
        // instead. If that rate's denominator is zero, frameRate stays 0.
        const AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
        facts.frameRate = rate.den > 0 ? av_q2d(rate) : 0;
        facts.width = video->codecpar->width;
        facts.height = video->codecpar->height;
        const AVRational aspect =
            av_guess_sample_aspect_ratio(input.context(), const_cast<AVStream*>(video), nullptr);
        // An unknown or invalid sample aspect ratio is treated as square pixels (1.0).
        facts.sampleAspect = aspect.num > 0 && aspect.den > 0 ? av_q2d(aspect) : 1.0;
    }
    if (const AVStream* audio = input.bestStream(AVMEDIA_TYPE_AUDIO))
        facts.audioStream = audio->index;
    return facts;
}

// Flags are read in pairs, and a repeated flag keeps its last value. "-s" is required only for mov
// and wav, so "-i a.mov -o b.mov -f same" is accepted without it.
int reframe(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; i += 2) {
        const std::string flag = argv[i];
        // A flag other than these four, or a flag in last place with no value after it, is a usage
        // error.
        if ((flag != "-i" && flag != "-o" && flag != "-s" && flag != "-f") || i + 1 >= argc)
            throw toolkit::UsageFailure("unexpected argument \"" + flag + "\"");
        options[flag] = argv[i + 1];
    }
    const std::string kind = options["-f"];
    if (options["-i"].empty() || options["-o"].empty() ||
        (kind != "mov" && kind != "wav" && kind != "same") || (kind != "same" && options["-s"].empty()))
        throw toolkit::UsageFailure("missing or wrong arguments");
    const std::string& input = options["-i"];

    toolkit::ProgressLine progress("Exportation en cours : ", toolkit::ProgressLine::Style::Tenths);
    const auto report = [&progress](double percent) { progress.report(percent); };
    // The same path reads no settings and does not probe the source. The input only has to be a
    // readable file.
    if (kind == "same") {
        toolkit::requireReadableFile(input);
        toolkit::AtomicOutput output(options["-o"]);
        progress.report(0);
        reframer::writeSelfContainedCopy(input, output, report);
        // Commit is called only after the copy returns. If writeSelfContainedCopy throws, this
        // line is never reached.
        output.commit();
    } else {
        const reframer::ExportSettings settings = reframer::loadExportSettings(options["-s"]);
        // The source is opened and probed before the output is set up, so a bad input fails first.
        const toolkit::MediaInput source(input, true);
        const reframer::SourceFacts facts = factsOf(source);
        toolkit::AtomicOutput output(options["-o"]);
        const auto arguments = reframer::exportArguments(settings, kind, facts, toolkit::fileUrl(input),
                                                         toolkit::fileUrl(output.temporaryPath()));
        progress.report(0);
        // ffmpeg writes to the temporary path. The source duration is passed along with the
        // progress callback.
        toolkit::runFfmpeg(arguments, source.durationSeconds(), report);
        output.commit();
    }
    // The final 100 is reported only after a successful commit, on both paths.
    progress.report(100);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return toolkit::runTool("Reframer", kUsage, [&] { return reframe(argc, argv); });
}
