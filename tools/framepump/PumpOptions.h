#pragma once

#include <string>
#include <vector>

// framepump's command line: -w WIDTH -h HEIGHT -F RATE_NUM:RATE_DEN -a ASPECT_NUM:ASPECT_DEN [-f] -s SOURCE
//
//   -w, -h  the size of the pictures written (default: the source's)
//   -F      the frame rate written in the stream header (default: the source's)
//   -a      the display aspect of the pictures (default: the source's); the stream header carries the
//   matching
//           pixel aspect for the written size
//   -f      fixed rate: the pictures follow the source's clock at the -F rate, repeated or dropped as needed,
//   so
//           the stream lasts as long as the source. Without it every decoded picture is written once and only
//           labelled with the -F rate.
//   -s      the source movie
namespace framepump {

struct Ratio {
    int num = 0;
    int den = 0;
    bool isSet() const { return num > 0 && den > 0; }
};

struct PumpOptions {
    int width = 0;  // 0: the source's
    int height = 0; // 0: the source's
    Ratio rate;
    Ratio displayAspect;
    bool fixedRate = false;
    std::string source;
};

// Throws toolkit::UsageFailure on an unknown option, a missing value, a bad number or a missing source.
PumpOptions parsePumpOptions(const std::vector<std::string>& arguments);

// "N:D" with N and D positive whole numbers; throws toolkit::UsageFailure otherwise.
Ratio parseRatio(const std::string& text, const std::string& option);

} // namespace framepump
