#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// A named set of output settings, independent of any source: the keys are the option names of
// `kestrane-cli convert` ("container", "vcodec", "quality", "deinterlace"...), the values the texts those
// options take, or true for an option without a value. What a preset leaves out takes the option's default.
namespace Presets {

enum class PresetType { BuiltIn, User };

struct Preset {
    QString name;
    QString description;
    PresetType type = PresetType::User;
    QJsonObject settings;
    // Why the preset cannot be used (a codec or container this Kestrane does not write...); empty when it
    // can.
    QString unusableReason;

    bool usable() const { return unusableReason.isEmpty(); }
    bool builtIn() const { return type == PresetType::BuiltIn; }
};

// How an option is written in a preset.
enum class KeyKind { Value, Flag };

struct PresetKey {
    const char* name;
    KeyKind kind;
};

// Every setting a preset may hold, in the order the form and the command line present them.
const QList<PresetKey>& presetKeys();
bool isPresetKey(const QString& name);
bool isFlagKey(const QString& name);

// The command-line options that replace a preset's setting: the option itself, and the options it cannot go
// with (a bitrate given replaces the preset's quality; sound asked for replaces its "no-audio").
QStringList overriddenBy(const QString& key);

// The preset of that name among `presets`, compared without regard to case; null when there is none.
const Preset* findPreset(const QList<Preset>& presets, const QString& name);

// `wanted`, or "wanted 2", "wanted 3"... whichever is not yet a name among `taken` (compared without case).
QString uniqueName(const QString& wanted, const QStringList& taken);

QStringList namesOf(const QList<Preset>& presets);

} // namespace Presets
