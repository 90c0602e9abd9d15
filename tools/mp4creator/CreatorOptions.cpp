/*
 * Parses mp4creator's arguments: -aac-profile= and -rate= may appear anywhere, and there must be
 * at least two file names, the last being the MP4 output and the others the media inputs in the
 * order given.
 */
#include "CreatorOptions.h"

#include "ToolFailure.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace mp4creator {

using toolkit::UsageFailure;

FrameRate parseFrameRate(const std::string& text) {
    char* end = nullptr;
    // The first character must be a digit or a dot, which rejects the signs and spaces strtod
    // would accept. When it is not, end stays null and the check below fails.
    const double rate = text.empty() || !(std::isdigit(text.front()) || text.front() == '.')
                            ? 0
                            : std::strtod(text.c_str(), &end);
    // The whole text must be used, and !(rate > 0) also rejects NaN.
    if (end != text.c_str() + text.size() || !(rate > 0) || rate > 1000)
        throw UsageFailure("-rate takes frames per second above 0 and up to 1000, not \"" + text + "\"");
    // Rates within 0.01 of an NTSC rate become exact: 29.97 gives 30000/1001.
    for (const int nominal : {24, 30, 60, 120}) {
        if (std::fabs(rate - nominal * 1000.0 / 1001.0) < 0.01)
            return FrameRate{nominal * 1000, 1001};
    }
    // Other rates are rounded to thousandths and reduced: 12.5 gives 12500/1000, then 25/2.
    int num = static_cast<int>(std::llround(rate * 1000));
    int den = 1000;
    const int divisor = std::gcd(num, den);
    return FrameRate{num / divisor, den / divisor};
}

CreatorOptions parseCreatorOptions(const std::vector<std::string>& arguments) {
    CreatorOptions options;
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        if (argument.rfind("-aac-profile=", 0) == 0) {
            // 13 is the length of "-aac-profile=".
            const std::string value = argument.substr(13);
            if (value != "2" && value != "4")
                throw UsageFailure("-aac-profile takes 2 or 4, not \"" + value + "\"");
            // When an option is repeated, the last value wins.
            options.aacProfile = value[0] - '0';
        } else if (argument.rfind("-rate=", 0) == 0) {
            options.rate = parseFrameRate(argument.substr(6));
        } else if (!argument.empty() && argument[0] == '-') {
            throw UsageFailure("unknown option \"" + argument + "\"");
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() < 2)
        throw UsageFailure("expected a media file and an MP4 file, got " + std::to_string(files.size()) +
                           " file" + (files.size() == 1 ? "" : "s"));
    // The last file name is the output and all earlier ones are inputs.
    options.output = files.back();
    files.pop_back();
    options.media = std::move(files);
    return options;
}

} // namespace mp4creator
