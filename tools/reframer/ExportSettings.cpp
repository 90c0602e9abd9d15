/*
 * Parses an export settings file line by line into ExportSettings. Each key's value is checked as
 * it is met, and at the end the keys each output kind needs are checked. Every failure is a
 * ToolFailure naming the file and, for line errors, the line number counted from 1.
 */
#include "ExportSettings.h"

#include "MediaInput.h"
#include "ToolFailure.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace reframer {
namespace {

using toolkit::ToolFailure;

std::string trimmed(const std::string& text) {
    // Carriage returns are trimmed too, so files with CRLF line ends parse the same.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Encoder, profile and pixel format names: what ffmpeg's own names are made of.
bool isName(const std::string& value) {
    if (value.empty())
        return false;
    for (const char c : value) {
        // Only lowercase letters, digits and underscores are accepted: libx264 and yuv420p pass,
        // while an empty value, uppercase or a hyphen fails.
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

// A whole number in [low, high], the whole text.
int wholeNumber(const std::string& value, int low, int high, const std::string& where,
                bool orSource = false) {
    std::size_t used = 0;
    int number = 0;
    try {
        // stoi throws on text with no number or out of int range, and used set to 0 then makes the
        // check below fail.
        number = std::stoi(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The whole text must be digits from its first character, so -1, +5 and 5x fail. Example:
    // 44100 for audio.rate lies in 8000 to 192000 and passes.
    if (used != value.size() || value.empty() || !std::isdigit(static_cast<unsigned char>(value.front())) ||
        number < low || number > high)
        throw ToolFailure(where + "\"" + value + "\" is " + (orSource ? "neither \"source\" nor" : "not") +
                          " a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return number;
}

// A whole number in [low, high], or "source" (0).
int countOrSource(const std::string& value, int low, int high, const std::string& where) {
    // 0 stands for keeping the source's value.
    return value == "source" ? 0 : wholeNumber(value, low, high, where, true);
}

} // namespace

ExportSettings parseExportSettings(const std::string& text, const std::string& name) {
    ExportSettings settings;
    std::set<std::string> seen;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const std::string where = "settings file " + name + ", line " + std::to_string(lineNumber) + ": ";
        // Everything from the first # is a comment, even inside a value.
        const std::string content = trimmed(line.substr(0, line.find('#')));
        if (content.empty())
            continue;
        const auto equals = content.find('=');
        if (equals == std::string::npos)
            throw ToolFailure(where + "expected \"key = value\"");
        // The line splits at its first =, so a value may hold further = signs, which each key's
        // own check then judges.
        const std::string key = trimmed(content.substr(0, equals));
        const std::string value = trimmed(content.substr(equals + 1));
        // A repeated key fails even when its value is the same.
        if (!seen.insert(key).second)
            throw ToolFailure(where + "\"" + key + "\" is given twice");
        if (key == "output") {
            if (value != "mov" && value != "wav")
                throw ToolFailure(where + "output must be mov or wav, not \"" + value + "\"");
            settings.output = value;
        } else if (key == "video.standard") {
            if (value != "dv" && value != "source")
                throw ToolFailure(where + "video.standard must be dv or source, not \"" + value + "\"");
            settings.dvStandard = value == "dv";
        } else if (key == "audio.rate") {
            settings.audioRate = countOrSource(value, 8000, 192000, where);
        } else if (key == "video.quality") {
            // The range starts at 1 because 0 in videoQuality means the encoder's default.
            settings.videoQuality = wholeNumber(value, 1, 31, where);
        } else if (key == "video.strict") {
            if (value != "very" && value != "strict" && value != "normal" && value != "unofficial" &&
                value != "experimental")
                throw ToolFailure(
                    where + "video.strict must be very, strict, normal, unofficial or experimental, not \"" +
                    value + "\"");
            settings.videoStrict = value;
        } else if (key == "audio.channels") {
            settings.audioChannels = countOrSource(value, 1, 8, where);
        } else if (key == "video.codec" || key == "video.profile" || key == "video.pixel_format" ||
                   key == "audio.codec") {
            if (!isName(value))
                throw ToolFailure(where + "\"" + value + "\" is not a valid name for " + key);
            (key == "video.codec"     ? settings.videoCodec
             : key == "video.profile" ? settings.videoProfile
             : key == "audio.codec"   ? settings.audioCodec
                                      : settings.videoPixelFormat) = value;
        } else {
            throw ToolFailure(where + "unknown setting \"" + key + "\"");
        }
    }
    const std::string file = "settings file " + name + ": ";
    // These checks need the whole file, since keys may come in any order.
    if (settings.output.empty())
        throw ToolFailure(file + "it does not say which output it makes (output = mov or wav)");
    if (settings.audioCodec.empty())
        throw ToolFailure(file + "audio.codec is missing");
    if (settings.output == "mov" && settings.videoCodec.empty())
        throw ToolFailure(file + "video.codec is missing");
    if (settings.output == "wav" && !settings.videoCodec.empty())
        throw ToolFailure(file + "a wav output has no picture, so video.codec does not belong here");
    return settings;
}

ExportSettings loadExportSettings(const std::string& path) {
    // This check fails before any reading.
    toolkit::requireReadableFile(path);
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    // The path names the file in every error message.
    return parseExportSettings(text.str(), path);
}

} // namespace reframer
