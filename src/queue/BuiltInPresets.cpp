/*
 * Builds the fixed list of built-in presets. Each one is a name, a translated description and a
 * JSON object of encoding settings, with every value, numbers included, held as a string.
 */
#include "queue/BuiltInPresets.h"

#include "platform/Strings.h"

namespace Presets {
namespace {

// The description is looked up on each call, while the name stays the given Latin-1 text. Every
// preset built here is marked PresetType::BuiltIn.
Preset builtIn(const char* name, const char* descriptionKey, QJsonObject settings) {
    Preset preset;
    preset.name = QLatin1String(name);
    preset.description = Strings::text(descriptionKey);
    preset.type = PresetType::BuiltIn;
    preset.settings = std::move(settings);
    return preset;
}

} // namespace

// Four presets ask for constant quality through "quality". "Old players" gives a "bitrate"
// instead. Only "Phones and the web" (1280, 16:9) and "Old players" (640, 4:3) set a width and
// ratio; the others leave the picture size alone. Readers of these settings must parse the numbers
// from strings, and the list order here is the order callers receive.
QList<Preset> builtInPresets() {
    // Names stay English so that scripts name them the same in every language; constant quality where the
    // codec offers it, at each encoder's own middle ground, so that the size follows the picture.
    return {
        builtIn("Phones and the web", "Presets20",
                {{"container", "mp4"},
                 {"vcodec", "h264"},
                 {"quality", "23"},
                 {"width", "1280"},
                 {"ratio", "16:9"},
                 {"acodec", "aac"},
                 {"abitrate", "128"},
                 {"channels", "2"}}),
        builtIn("Small archive", "Presets21",
                {{"container", "mkv"},
                 {"vcodec", "h265"},
                 {"quality", "28"},
                 {"acodec", "opus"},
                 {"abitrate", "96"},
                 {"channels", "2"}}),
        builtIn("Open formats (VP9)", "Presets22",
                {{"container", "webm"},
                 {"vcodec", "vp9"},
                 {"quality", "31"},
                 {"acodec", "opus"},
                 {"abitrate", "128"},
                 {"channels", "2"}}),
        builtIn("Open formats (AV1)", "Presets23",
                {{"container", "webm"},
                 {"vcodec", "av1"},
                 {"quality", "35"},
                 {"acodec", "opus"},
                 {"abitrate", "128"},
                 {"channels", "2"}}),
        builtIn("Old players", "Presets24",
                {{"container", "avi"},
                 {"vcodec", "xvid"},
                 {"bitrate", "1000"},
                 {"width", "640"},
                 {"ratio", "4:3"},
                 {"acodec", "mp3"},
                 {"abitrate", "128"},
                 {"channels", "2"}}),
    };
}

} // namespace Presets
