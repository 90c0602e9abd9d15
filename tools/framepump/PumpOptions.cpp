/*
 * Parses framepump's arguments into PumpOptions, checking each number as it is read so that a bad
 * value stops parsing with a UsageFailure that names the option.
 */
#include "PumpOptions.h"

#include "ToolFailure.h"

#include <cctype>

namespace framepump {
namespace {

using toolkit::UsageFailure;

// Largest -w or -h accepted.
constexpr int kLargestSide = 16384;

// A whole number in [1, largest], the whole text.
int positiveNumber(const std::string& text, int largest, const std::string& option) {
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stol alone would accept leading spaces, a sign or trailing text. Requiring a leading
    // digit and the whole text to be used rejects " 12", "+12", "-3" and "12px". An out-of-range
    // stol throws and counts as nothing used.
    if (text.empty() || used != text.size() || value < 1 || value > largest || !std::isdigit(text.front()))
        throw UsageFailure(option + " takes a whole number from 1 to " + std::to_string(largest) +
                           ", not \"" + text + "\"");
    return static_cast<int>(value);
}

} // namespace

Ratio parseRatio(const std::string& text, const std::string& option) {
    // Splits at the first colon, so "16:9:1" fails because "9:1" is not a whole number.
    const auto colon = text.find(':');
    if (colon == std::string::npos)
        throw UsageFailure(option + " takes N:D, not \"" + text + "\"");
    constexpr int largest = 1 << 30;
    return Ratio{positiveNumber(text.substr(0, colon), largest, option),
                 positiveNumber(text.substr(colon + 1), largest, option)};
}

PumpOptions parsePumpOptions(const std::vector<std::string>& arguments) {
    PumpOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // -f is the only option that takes no value.
        if (option == "-f") {
            options.fixedRate = true;
            continue;
        }
        if (option != "-w" && option != "-h" && option != "-F" && option != "-a" && option != "-s")
            throw UsageFailure("unknown option \"" + option + "\"");
        if (i + 1 >= arguments.size())
            throw UsageFailure(option + " needs a value");
        // The next argument is taken as the value even when it starts with '-'; repeating an
        // option overwrites the earlier value.
        const std::string& value = arguments[++i];
        if (option == "-w")
            options.width = positiveNumber(value, kLargestSide, option);
        else if (option == "-h")
            options.height = positiveNumber(value, kLargestSide, option);
        else if (option == "-F")
            options.rate = parseRatio(value, option);
        else if (option == "-a")
            options.displayAspect = parseRatio(value, option);
        else
            options.source = value;
    }
    // -s is the only option that is required.
    if (options.source.empty())
        throw UsageFailure("no source movie given (-s SOURCE)");
    return options;
}

} // namespace framepump
