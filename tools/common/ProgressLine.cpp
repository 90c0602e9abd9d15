#include "ProgressLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace toolkit {
namespace {

// The value as it is shown, in the unit of its last digit (tenths or whole percents), floored so that 100 is
// only shown at the very end.
long shownUnits(double percent, ProgressLine::Style style) {
    const double clamped = std::clamp(percent, 0.0, 100.0);
    return static_cast<long>(
        std::floor(style == ProgressLine::Style::Tenths ? clamped * 10 + 1e-9 : clamped + 1e-9));
}

} // namespace

std::string ProgressLine::format(double percent) const {
    const long units = shownUnits(percent, style_);
    char text[32] = {};
    if (style_ == Style::Tenths)
        std::snprintf(text, sizeof text, "%ld.%ld%%", units / 10, units % 10);
    else
        std::snprintf(text, sizeof text, "%3ld%%", units);
    return prefix_ + text;
}

void ProgressLine::report(double percent) {
    const long units = shownUnits(percent, style_);
    if (units <= lastShown_)
        return;
    lastShown_ = units;
    const std::string line = format(percent) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

} // namespace toolkit
