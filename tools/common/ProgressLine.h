#pragma once

#include <string>

// Progress written on standard output as whole lines, each flushed at once, and only when the shown value
// grows: the application reads the value from the chunks of text it receives.
namespace toolkit {

class ProgressLine final {
public:
    enum class Style {
        Tenths,      // "<prefix>45.5%": one decimal
        WholeRight3, // "<prefix> 45%": a whole number right-aligned in three characters
    };
    ProgressLine(std::string prefix, Style style)
        : prefix_(std::move(prefix))
        , style_(style) {}

    // percent is clamped to 0..100.
    void report(double percent);
    // The line for a value, without its newline.
    std::string format(double percent) const;

private:
    std::string prefix_;
    Style style_;
    long lastShown_ = -1;
};

} // namespace toolkit
