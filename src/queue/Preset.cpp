/*
 * Holds the table of settings a preset may carry, along with small lookups over presets and their
 * names. The key table is built once and searched in order, so isPresetKey and isFlagKey always
 * agree with it. overriddenBy groups keys that exclude one another. findPreset and uniqueName
 * compare names without regard to case, and namesOf gives the names in list order.
 */
#include "queue/Preset.h"

namespace Presets {

const QList<PresetKey>& presetKeys() {
    // Built on the first call and kept for the program's life, so the pointers keyNamed returns
    // stay valid; presetArguments writes options in this order.
    static const QList<PresetKey> keys{
        {"container", KeyKind::Value}, {"vcodec", KeyKind::Value},  {"passes", KeyKind::Value},
        {"size", KeyKind::Value},      {"bitrate", KeyKind::Value}, {"quality", KeyKind::Value},
        {"width", KeyKind::Value},     {"ratio", KeyKind::Value},   {"crop", KeyKind::Value},
        {"adapt", KeyKind::Flag},      {"acodec", KeyKind::Value},  {"abitrate", KeyKind::Value},
        {"channels", KeyKind::Value},  {"no-audio", KeyKind::Flag}, {"dv", KeyKind::Flag},
        {"no-dv", KeyKind::Flag},      {"hq", KeyKind::Flag},       {"qpel", KeyKind::Flag},
        {"trell", KeyKind::Flag},      {"nr", KeyKind::Flag},       {"deinterlace", KeyKind::Flag},
        {"gray", KeyKind::Flag},       {"4mv", KeyKind::Flag},
    };
    return keys;
}

namespace {

// Exact, case-sensitive comparison against the table; a name not in it gives null, so both callers
// treat it as neither a preset key nor a flag.
const PresetKey* keyNamed(const QString& name) {
    for (const PresetKey& key : presetKeys()) {
        if (name == QLatin1String(key.name))
            return &key;
    }
    return nullptr;
}

} // namespace

bool isPresetKey(const QString& name) {
    return keyNamed(name) != nullptr;
}

bool isFlagKey(const QString& name) {
    const PresetKey* key = keyNamed(name);
    return key && key->kind == KeyKind::Flag;
}

QStringList overriddenBy(const QString& key) {
    static const QStringList rate{QStringLiteral("size"), QStringLiteral("bitrate"),
                                  QStringLiteral("quality")};
    static const QStringList intermediate{QStringLiteral("dv"), QStringLiteral("no-dv")};
    static const QStringList sound{QStringLiteral("acodec"), QStringLiteral("abitrate"),
                                   QStringLiteral("channels")};
    // The three rate keys replace one another, so a --bitrate on the command line drops the
    // preset's size and quality alike.
    if (rate.contains(key))
        return rate;
    if (intermediate.contains(key))
        return intermediate;
    // For example, overriddenBy("no-audio") gives {no-audio, acodec, abitrate, channels}.
    if (key == QLatin1String("no-audio"))
        return QStringList{key} + sound;
    // One sound option replaces only itself and no-audio, not its siblings; acodec gives {acodec,
    // no-audio}.
    if (sound.contains(key))
        return {key, QStringLiteral("no-audio")};
    // Any other key, including an unknown one, overrides only itself.
    return {key};
}

const Preset* findPreset(const QList<Preset>& presets, const QString& name) {
    for (const Preset& preset : presets) {
        // Only the wanted name is trimmed, and stored names are compared as they are. When two
        // stored names differ only in case, the first in the list wins.
        if (preset.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &preset;
    }
    return nullptr;
}

QString uniqueName(const QString& wanted, const QStringList& taken) {
    const auto isTaken = [&taken](const QString& name) { return taken.contains(name, Qt::CaseInsensitive); };
    if (!isTaken(wanted))
        return wanted;
    // Numbering starts at 2, so the first clash on "Film" gives "Film 2". A finite list always
    // leaves some number free, which ends the loop.
    for (int number = 2;; ++number) {
        const QString candidate = QStringLiteral("%1 %2").arg(wanted).arg(number);
        if (!isTaken(candidate))
            return candidate;
    }
}

QStringList namesOf(const QList<Preset>& presets) {
    QStringList names;
    for (const Preset& preset : presets)
        names << preset.name;
    return names;
}

} // namespace Presets
