// framepump: decodes the picture of a movie and writes it, scaled, as a yuv4mpeg stream on standard output.
//
//   framepump -w WIDTH -h HEIGHT -F RATE_NUM:RATE_DEN -a ASPECT_NUM:ASPECT_DEN [-f] -s SOURCE | consumer
//
// The options are described in PumpOptions.h. It prints nothing but failures (on standard error).

#include "Pump.h"
#include "PumpOptions.h"
#include "ToolFailure.h"

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: framepump [-w WIDTH] [-h HEIGHT] [-F N:D] [-a N:D] [-f] -s SOURCE > stream.y4m\n";

int run(int argc, char** argv) {
    const framepump::PumpOptions options =
        framepump::parsePumpOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (isatty(STDOUT_FILENO))
        throw toolkit::UsageFailure("the stream goes to standard output: send it into a pipe or a file");
    static char buffer[1 << 20];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const framepump::PumpResult result = framepump::pump(options, stdout);
    if (result.damagedPackets > 0)
        std::fprintf(stderr, "framepump: %lld damaged packets of %s were skipped\n", result.damagedPackets,
                     options.source.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return toolkit::runTool("framepump", kUsage, [&] { return run(argc, argv); });
}
