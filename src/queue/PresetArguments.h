#pragma once

#include "queue/Preset.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// How `kestrane-cli convert --preset NAME` and `--preset-file FILE` become the options the command reads.
namespace Presets {

// The preset's settings as command-line options ("--quality", "23", "--deinterlace"...), leaving out
// each one the command line gives itself or overrides (see overriddenBy): what the user types wins.
QStringList presetArguments(const QJsonObject& settings,
                            const std::function<bool(const QString& option)>& givenOnCommandLine);

// The names nearest to a name that matched none: those it begins, or begins with, then those a few edits
// away, closest first.
QStringList closestNames(const QString& name, const QStringList& candidates);

// The preset the command line chose among `presets`: by name (without regard to case), or the only one
// of a preset file when no name is given. `source` names where they were looked for in messages.
struct PresetChoice {
    std::optional<Preset> preset;
    QString error; // unknown name (with the nearest and all names), several presets and no name, unusable
};

PresetChoice choosePreset(const QList<Preset>& presets, const QString& name, const QString& source);

} // namespace Presets
