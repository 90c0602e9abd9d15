/*
 * Reads and writes the preset file as JSON. readPresetJson checks the top-level object and
 * version, then gives each entry a unique name and runs it through cleanSettings, collecting notes
 * per preset. readPresetFile adds the file errors and prefixes the path to any error. presetJson
 * writes each preset as a user preset at the current version, and writePresetFile goes through
 * QSaveFile so the former file is replaced only on commit.
 */
#include "queue/PresetFile.h"

#include "platform/Strings.h"
#include "queue/PresetCleaning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace Presets {

PresetReading readPresetJson(const QByteArray& json) {
    PresetReading reading;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    const QJsonObject top = document.object();
    // A parse error, a top level that is not an object, or a missing or non-numeric presets array
    // or version all give the same message.
    if (parseError.error != QJsonParseError::NoError || !document.isObject() ||
        !top.value(QLatin1String("presets")).isArray() || !top.value(QLatin1String("version")).isDouble()) {
        reading.error = Strings::text("Presets7");
        return reading;
    }
    const int version = top.value(QLatin1String("version")).toInt();
    // A newer version is refused outright rather than read in part; a version below 1 gets the
    // malformed-file message instead.
    if (version > kPresetFileVersion) {
        reading.error = Strings::text("Presets8").arg(version).arg(kPresetFileVersion);
        return reading;
    }
    if (version < 1) {
        reading.error = Strings::text("Presets7");
        return reading;
    }
    int position = 0;
    for (const QJsonValue& entry : top.value(QLatin1String("presets")).toArray()) {
        // position counts every entry, skipped ones included, so notes give the entry's 1-based
        // place in the array.
        ++position;
        // An entry that is not an object becomes an empty object and is then skipped as nameless.
        const QJsonObject object = entry.toObject();
        // simplified trims and collapses inner whitespace, so "My  preset " is stored as "My
        // preset".
        const QString name = object.value(QLatin1String("name")).toString().simplified();
        if (name.isEmpty()) {
            reading.notes << Strings::text("Presets9").arg(position);
            continue;
        }
        Preset preset;
        // Names are made unique only against presets already read from this file, so a second
        // "Film" becomes "Film 2". The type stays the struct's default, User.
        preset.name = uniqueName(name, namesOf(reading.presets));
        preset.description = object.value(QLatin1String("description")).toString();
        const CleanedSettings cleaned = cleanSettings(object.value(QLatin1String("settings")).toObject());
        preset.settings = cleaned.settings;
        preset.unusableReason = cleaned.unusableReason;
        for (const QString& note : cleaned.notes)
            reading.notes << QStringLiteral("%1: %2").arg(preset.name, note);
        reading.presets << preset;
    }
    return reading;
}

PresetReading readPresetFile(const QString& path) {
    QFile file(path);
    // A missing file and one that fails to open get different messages.
    if (!file.exists()) {
        PresetReading missing;
        missing.error = Strings::text("Presets10").arg(QDir::toNativeSeparators(path));
        return missing;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        PresetReading unreadable;
        unreadable.error = Strings::text("Presets11").arg(QDir::toNativeSeparators(path), file.errorString());
        return unreadable;
    }
    PresetReading reading = readPresetJson(file.readAll());
    if (!reading.ok())
        reading.error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reading.error);
    return reading;
}

QByteArray presetJson(const QList<Preset>& presets) {
    QJsonArray list;
    for (const Preset& preset : presets) {
        QJsonObject object;
        object.insert(QStringLiteral("name"), preset.name);
        object.insert(QStringLiteral("description"), preset.description);
        // Every preset is marked user, built-in ones included; readPresetJson never reads this
        // field.
        object.insert(QStringLiteral("type"), QStringLiteral("user"));
        object.insert(QStringLiteral("settings"), preset.settings);
        list.append(object);
    }
    QJsonObject top;
    top.insert(QStringLiteral("version"), kPresetFileVersion);
    top.insert(QStringLiteral("presets"), list);
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

bool writePresetFile(const QString& path, const QList<Preset>& presets, QString* error) {
    // Creates any missing parent folders before the save file opens.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The checks short-circuit: nothing is written if open fails, and commit replaces the target
    // only after a full write. error must point to a string and is set only on failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(presetJson(presets)) < 0 || !file.commit()) {
        *error = Strings::text("Presets12").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

} // namespace Presets
