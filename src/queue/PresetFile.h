#pragma once

#include "queue/Preset.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The preset file: {"version": 1, "presets": [{"name", "description", "settings": {...}}, ...]}. Reading
// cleans each preset's settings; a file that cannot be read at all gives an error and no presets.
namespace Presets {

inline constexpr int kPresetFileVersion = 1;

struct PresetReading {
    QList<Preset> presets; // user presets, names made unique within the file
    QStringList notes;     // what was left out, one line each, naming the preset
    QString error;         // empty: read

    bool ok() const { return error.isEmpty(); }
};

PresetReading readPresetJson(const QByteArray& json);

// Reads the file; a missing file is an error that names it.
PresetReading readPresetFile(const QString& path);

QByteArray presetJson(const QList<Preset>& presets);

// Writes the file whole or not at all (a crash midway leaves the former file); false with the reason.
bool writePresetFile(const QString& path, const QList<Preset>& presets, QString* error);

} // namespace Presets
