/*
 * Checks a preset's raw JSON settings and works out whether the output they describe can be
 * written. cleanSettings keeps each known key whose value reads for it and lowercases codec and
 * container ids. It then drops conflicting or orphaned settings, adding a note for each.
 * unusableReason first looks up the ids in the format table, then builds a launch form with
 * outputFormOf and runs the pair and output checks on it. Notes and reasons are texts taken from
 * the strings table.
 */
#include "queue/PresetCleaning.h"

#include "formats/FormatTable.h"
#include "formats/OutputChoice.h"
#include "pipeline/LaunchChecks.h"
#include "platform/Strings.h"
#include "queue/Preset.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <cmath>

namespace Presets {
namespace {

// A value as the option would take it: texts as they are, whole numbers written as such.
std::optional<QString> valueText(const QJsonValue& value) {
    // A string comes back trimmed but otherwise unchecked; readable judges it afterwards.
    if (value.isString())
        return value.toString().trimmed();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Only whole numbers below a billion in magnitude become text: 23.0 gives "23", while
        // 23.5, 1e12, a bool or an object give nothing, and the caller notes the key as
        // unreadable.
        if (std::floor(number) == number && std::abs(number) < 1e9)
            return QString::number(static_cast<qint64>(number));
    }
    return std::nullopt;
}

bool isPositiveInteger(const QString& text) {
    bool ok = false;
    // A number too large for an int fails the conversion and counts as unreadable.
    const int value = text.toInt(&ok);
    return ok && value > 0;
}

// Unlike isPositiveInteger, zero and negative numbers pass; quality is the only key that uses this
// check.
bool isInteger(const QString& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

bool isCrop(const QString& text) {
    // Four whole numbers separated by commas, with spaces allowed around each, such as "8, 8,0,0";
    // the pattern allows no sign, so a negative edge fails.
    static const QRegularExpression fourCounts(QStringLiteral("^\\s*\\d+\\s*(,\\s*\\d+\\s*){3}$"));
    return fourCounts.match(text).hasMatch();
}

// Whether the value reads for its key; the codec and container ids are checked by unusableReason.
bool readable(const QString& key, const QString& text) {
    // After trimming, only the exact texts "1" and "2" pass, so "02" or "2.0" are refused.
    if (key == QLatin1String("passes") || key == QLatin1String("channels"))
        return text == QLatin1String("1") || text == QLatin1String("2");
    if (key == QLatin1String("size") || key == QLatin1String("bitrate") || key == QLatin1String("width") ||
        key == QLatin1String("abitrate"))
        return isPositiveInteger(text);
    if (key == QLatin1String("quality"))
        return isInteger(text);
    if (key == QLatin1String("ratio"))
        return text == QLatin1String("4:3") || text == QLatin1String("16:9");
    if (key == QLatin1String("crop"))
        return isCrop(text);
    // Every other value key, including the three ids, only has to be non-empty here.
    return !text.isEmpty();
}

QString idText(const QJsonObject& settings, const char* key) {
    return settings.value(QLatin1String(key)).toString();
}

// The container a preset without one is checked in: the first that holds its video codec, as a DEST of
// that kind would choose.
int containerFor(const QJsonObject& settings, int videoCodec) {
    // An unknown container id gives -1.
    if (settings.contains(QLatin1String("container")))
        return Formats::containerIndex(idText(settings, "container")).value_or(-1);
    const int count = static_cast<int>(Formats::containers().size());
    // Takes the first container in table order that has no pair problem with the video codec
    // alone, ignoring audio; when none fits, it falls back to row 0.
    for (int index = 0; index < count; ++index) {
        if (Formats::pairProblem(index, videoCodec, std::nullopt).isEmpty())
            return index;
    }
    return 0;
}

} // namespace

LaunchForm outputFormOf(const QJsonObject& settings) {
    LaunchForm form;
    // No vcodec means row 0; an unknown vcodec means -1.
    form.codecVideo = settings.contains(QLatin1String("vcodec"))
                          ? Formats::videoCodecIndex(idText(settings, "vcodec")).value_or(-1)
                          : 0;
    form.typeFile = containerFor(settings, form.codecVideo);
    if (const Formats::Container* container = Formats::container(form.typeFile))
        form.typeFileTitle = QLatin1String(container->title);
    // nbPass is an item index: passes "2" gives 1, and anything else or a missing key gives 0.
    form.nbPass = idText(settings, "passes") == QLatin1String("2") ? 1 : 0;
    form.constantQuality = settings.contains(QLatin1String("quality"));
    form.qualityField = idText(settings, "quality");
    form.withAudio = !settings.value(QLatin1String("no-audio")).toBool();
    form.acodec = 0;
    if (settings.contains(QLatin1String("acodec"))) {
        const auto audio = Formats::audioCodecIndex(idText(settings, "acodec"));
        const QList<int> offered = Formats::audioCodecsFor(form.typeFile, form.codecVideo);
        // acodec becomes the codec's position among the audio codecs offered for this container
        // and video codec, not its table row. It is -1 when the id is unknown or not offered,
        // since indexOf returns -1.
        form.acodec = audio ? static_cast<int>(offered.indexOf(*audio)) : -1;
    }
    // channels "1" gives item 0; anything else, including a missing key, gives item 1 (two
    // channels).
    form.canaux = idText(settings, "channels") == QLatin1String("1") ? 0 : 1;
    if (settings.contains(QLatin1String("abitrate")))
        form.abitrateTitle = idText(settings, "abitrate");
    return form;
}

QString unusableReason(const QJsonObject& settings) {
    // Names this Kestrane does not know: a preset of a newer or another version, kept for when it is.
    const struct {
        const char* key;
        std::optional<int> (*lookUp)(QStringView);
        QStringList (*known)();
    } ids[] = {{"container", Formats::containerIndex, Formats::containerIds},
               {"vcodec", Formats::videoCodecIndex, Formats::videoCodecIds},
               {"acodec", Formats::audioCodecIndex, Formats::audioCodecIds}};
    for (const auto& id : ids) {
        const QString value = idText(settings, id.key);
        // An absent key is not checked at all, and the first unknown id ends the check, so only
        // one is reported.
        if (settings.contains(QLatin1String(id.key)) && !id.lookUp(value))
            return Strings::text("Presets1")
                .arg(value, QLatin1String(id.key), id.known().join(QStringLiteral(", ")));
    }
    const LaunchForm form = outputFormOf(settings);
    std::optional<int> audio;
    // The audio codec joins the pair check only while the preset keeps sound.
    if (form.withAudio && settings.contains(QLatin1String("acodec")))
        audio = Formats::audioCodecIndex(idText(settings, "acodec"));
    if (const QString pair = Formats::pairProblem(form.typeFile, form.codecVideo, audio); !pair.isEmpty())
        return pair;
    // The remaining launch problems are joined into one text with whitespace collapsed; the result
    // is empty when there are none.
    return outputProblems(form).join(QLatin1Char(' ')).simplified();
}

CleanedSettings cleanSettings(const QJsonObject& raw) {
    CleanedSettings cleaned;
    // QJsonObject iterates in sorted key order, so the notes follow that order, not the file's.
    for (auto it = raw.begin(); it != raw.end(); ++it) {
        const QString key = it.key();
        if (!isPresetKey(key)) {
            cleaned.notes << Strings::text("Presets2").arg(key);
            continue;
        }
        // Flags must be JSON booleans. A false flag is dropped without a note, and any other type
        // is noted.
        if (isFlagKey(key)) {
            if (!it.value().isBool())
                cleaned.notes << Strings::text("Presets3").arg(key);
            else if (it.value().toBool())
                cleaned.settings.insert(key, true);
            continue;
        }
        const std::optional<QString> text = valueText(it.value());
        if (!text || !readable(key, *text)) {
            cleaned.notes << Strings::text("Presets3").arg(key);
            continue;
        }
        QString value = *text;
        // Ids are kept as the format table spells them.
        if (key == QLatin1String("container") || key == QLatin1String("vcodec") ||
            key == QLatin1String("acodec"))
            value = value.toLower();
        cleaned.settings.insert(key, value);
    }

    // One rate: the first of quality, bitrate and size the preset gives.
    bool rateKept = false;
    // Rate keys are tried in this order, so quality beats bitrate and bitrate beats size: a preset
    // with both bitrate and size keeps bitrate and notes size.
    for (const char* rate : {"quality", "bitrate", "size"}) {
        if (!cleaned.settings.contains(QLatin1String(rate)))
            continue;
        if (rateKept) {
            cleaned.settings.remove(QLatin1String(rate));
            cleaned.notes << Strings::text("Presets4").arg(QLatin1String(rate));
        }
        rateKept = true;
    }
    // dv and no-dv contradict each other, so both are removed rather than one being picked.
    if (cleaned.settings.contains(QLatin1String("dv")) && cleaned.settings.contains(QLatin1String("no-dv"))) {
        cleaned.settings.remove(QStringLiteral("dv"));
        cleaned.settings.remove(QStringLiteral("no-dv"));
        cleaned.notes << Strings::text("Presets5");
    }
    const struct {
        const char* key;
        const char* needs;
    } companions[] = {{"ratio", "width"}, {"adapt", "crop"}};
    // ratio without width and adapt without crop are dropped with a note, since formOfSettings
    // reads each only together with its companion; a preset giving ratio 16:9 and no width loses
    // ratio.
    for (const auto& pair : companions) {
        if (cleaned.settings.contains(QLatin1String(pair.key)) &&
            !cleaned.settings.contains(QLatin1String(pair.needs))) {
            cleaned.settings.remove(QLatin1String(pair.key));
            cleaned.notes
                << Strings::text("Presets6").arg(QLatin1String(pair.key), QLatin1String(pair.needs));
        }
    }
    // Computed on the cleaned settings, so values already dropped cannot make the preset unusable.
    cleaned.unusableReason = unusableReason(cleaned.settings);
    return cleaned;
}

} // namespace Presets
