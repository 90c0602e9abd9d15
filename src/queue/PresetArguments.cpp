/*
 * Turns a chosen preset into command-line options and picks that preset from a list.
 * presetArguments walks the key table in its fixed order and skips keys the preset lacks or the
 * command line overrides. choosePreset resolves a name through findPreset. When nothing matches,
 * it asks closestNames for suggestions, which ranks candidates by prefix match and then by edit
 * distance.
 */
#include "queue/PresetArguments.h"

#include <QVarLengthArray>
#include <algorithm>

namespace Presets {

QStringList presetArguments(const QJsonObject& settings,
                            const std::function<bool(const QString& option)>& givenOnCommandLine) {
    QStringList arguments;
    for (const PresetKey& key : presetKeys()) {
        const QString name = QLatin1String(key.name);
        if (!settings.contains(name))
            continue;
        const QStringList overriding = overriddenBy(name);
        // A key is dropped when the predicate holds for the key itself or for any option
        // overriddenBy pairs with it; a preset holding quality, run with --size, emits no
        // --quality.
        if (std::any_of(overriding.begin(), overriding.end(), givenOnCommandLine))
            continue;
        if (key.kind == KeyKind::Flag) {
            // A flag stored as false, or as any non-boolean, yields nothing; only true becomes the
            // bare option.
            if (settings.value(name).toBool())
                arguments << QStringLiteral("--") + name;
        } else {
            // toString gives an empty text for a non-string value, so this relies on values being
            // texts, as cleanSettings stores them.
            arguments << QStringLiteral("--") + name << settings.value(name).toString();
        }
    }
    return arguments;
}

namespace {

// Levenshtein distance kept in a single row. diagonal holds the previous row's value at j-1, and
// above holds its value at j before that cell is overwritten.
int editDistance(const QString& a, const QString& b) {
    // Up to 64 cells stay on the stack, which covers candidates of up to 63 characters; longer
    // ones allocate.
    QVarLengthArray<int, 64> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            // Takes the cheapest of deletion, insertion and substitution, where substitution is
            // free on matching characters; "hq" to "hd" costs 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a.at(i - 1) == b.at(j - 1) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

QStringList closestNames(const QString& name, const QStringList& candidates) {
    const QString wanted = name.trimmed().toCaseFolded();
    if (wanted.isEmpty())
        return {};
    // A few edits for a short name, more for a long one.
    const int tolerance = std::max(2, static_cast<int>(wanted.size()) / 3);
    // With the tolerance above, a 9-character name allows 3 edits; a 4-character one allows 2,
    // since 4 / 3 truncates to 1.
    QList<std::pair<int, QString>> ranked;
    for (const QString& candidate : candidates) {
        const QString folded = candidate.toCaseFolded();
        if (folded.startsWith(wanted) || wanted.startsWith(folded)) {
            // Rank -1 puts every prefix match before every distance match; identical folded names
            // land here too, since each starts with the other.
            ranked.append({-1, candidate});
            continue;
        }
        if (const int distance = editDistance(wanted, folded); distance <= tolerance)
            ranked.append({distance, candidate});
    }
    // stable_sort keeps the candidates' own order among equal ranks.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& [distance, candidate] : ranked)
        names << candidate;
    return names;
}

PresetChoice choosePreset(const QList<Preset>& presets, const QString& name, const QString& source) {
    PresetChoice choice;
    const QString names = namesOf(presets).join(QStringLiteral(", "));
    if (name.isEmpty()) {
        // With no name, only a single-preset list chooses itself; an empty list and a list of
        // several both give the message listing the names.
        if (presets.size() != 1) {
            choice.error = QStringLiteral("%1 holds %2 presets: choose one with --preset NAME (%3)")
                               .arg(source)
                               .arg(presets.size())
                               .arg(names);
            return choice;
        }
        choice.preset = presets.first();
    } else if (const Preset* found = findPreset(presets, name)) {
        choice.preset = *found;
    } else {
        // Suggestions are computed only when the name matched nothing; the error then carries them
        // as well as every name.
        const QStringList nearest = closestNames(name, namesOf(presets));
        choice.error = QStringLiteral("no preset \"%1\" in %2").arg(name, source);
        if (!nearest.isEmpty())
            choice.error +=
                QStringLiteral("; did you mean \"%1\"?").arg(nearest.join(QStringLiteral("\", \"")));
        choice.error += QStringLiteral(" The presets are: %1").arg(names);
        return choice;
    }
    // Checked whichever way the preset was found. An unusable preset ends with an error and an
    // empty preset, so a choice never holds both a preset and an error.
    if (!choice.preset->usable()) {
        choice.error = QStringLiteral("the preset \"%1\" cannot be used: %2")
                           .arg(choice.preset->name, choice.preset->unusableReason);
        choice.preset.reset();
    }
    return choice;
}

} // namespace Presets
