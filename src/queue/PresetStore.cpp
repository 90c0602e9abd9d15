/*
 * Keeps the user's presets beside the built-ins and writes them to one preset file. Each change
 * works on a copy of m_user, checks the name against the built-ins and the other user presets, and
 * hands the whole list to write. write adopts the list only once the file is written.
 * m_fileUnread, set when load could not read the file, makes that first write copy the file aside.
 */
#include "queue/PresetStore.h"

#include "platform/Strings.h"
#include "queue/BuiltInPresets.h"
#include "queue/PresetCleaning.h"
#include "queue/PresetFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Presets {

PresetStore::PresetStore(const QString& path)
    : m_path(path.isEmpty() ? defaultPath() : path) {}

QString PresetStore::defaultPath() {
    // The data folder of Kestrane, not of one program: the window and kestrane-cli share the presets.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Kestrane/presets.json");
}

bool PresetStore::load(QString* error) {
    // With no file the store holds no user preset and no note, and the next write creates the file
    // without setting anything aside.
    if (!QFileInfo::exists(m_path)) {
        m_user.clear();
        m_notes.clear();
        m_fileUnread = false;
        return true;
    }
    const PresetReading reading = readPresetFile(m_path);
    if (!reading.ok()) {
        // Marked so that write copies the unreadable file aside before a change replaces it;
        // m_user and m_notes keep what they held.
        m_fileUnread = true;
        *error = reading.error;
        return false;
    }
    m_fileUnread = false;
    m_notes = reading.notes;
    // A name the built-ins took since the preset was saved stays the user's under a name of its own.
    m_user.clear();
    // `taken` starts with the built-ins' names and grows with each name kept, so two presets of
    // the file under one name are told apart too. The new names live only in memory until a change
    // writes the file.
    QStringList taken = namesOf(builtInPresets());
    for (Preset preset : reading.presets) {
        preset.name = uniqueName(preset.name, taken);
        taken << preset.name;
        m_user << preset;
    }
    return true;
}

QList<Preset> PresetStore::presets() const {
    return builtInPresets() + m_user;
}

// Returns a copy: findPreset's pointer points into `all`, which goes when this returns.
std::optional<Preset> PresetStore::find(const QString& name) const {
    const QList<Preset> all = presets();
    if (const Preset* found = findPreset(all, name))
        return *found;
    return std::nullopt;
}

int PresetStore::userIndex(const QString& name, QString* error) const {
    // Kept while its preset is read: findPreset points into the list.
    const QList<Preset> builtIns = builtInPresets();
    if (const Preset* builtIn = findPreset(builtIns, name)) {
        *error = Strings::text("Presets17").arg(builtIn->name);
        return -1;
    }
    // The name asked for is trimmed and case is ignored: " my clip" finds "My clip".
    for (int index = 0; index < m_user.size(); ++index) {
        if (m_user.at(index).name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return index;
    }
    *error = Strings::text("Presets16").arg(name);
    return -1;
}

bool PresetStore::save(const Preset& preset, QString* error) {
    Preset saved = preset;
    // simplified() trims and folds inner runs of spaces, so "  My   clip " is kept as "My clip".
    saved.name = preset.name.simplified();
    saved.type = PresetType::User;
    // Kept as a file would give it back: what a reader would leave out is not written.
    const CleanedSettings cleaned = cleanSettings(preset.settings);
    saved.settings = cleaned.settings;
    saved.unusableReason = cleaned.unusableReason;
    if (saved.name.isEmpty()) {
        *error = Strings::text("Presets13");
        return false;
    }
    if (findPreset(builtInPresets(), saved.name)) {
        *error = Strings::text("Presets14").arg(saved.name);
        return false;
    }
    QList<Preset> user = m_user;
    QString notFound;
    // The message userIndex writes is dropped: a name not found just means a new preset, and a
    // built-in's was refused above. Case is ignored, so saving "my clip" over "My clip" replaces
    // it, and the stored name becomes "my clip".
    if (const int index = userIndex(saved.name, &notFound); index >= 0)
        user[index] = saved;
    else
        user << saved;
    return write(user, error);
}

bool PresetStore::rename(const QString& name, const QString& newName, QString* error) {
    // userIndex refuses both a built-in's name and a name no user preset has, each with its own
    // message.
    const int index = userIndex(name, error);
    if (index < 0)
        return false;
    const QString wanted = newName.simplified();
    if (wanted.isEmpty()) {
        *error = Strings::text("Presets13");
        return false;
    }
    if (findPreset(builtInPresets(), wanted)) {
        *error = Strings::text("Presets14").arg(wanted);
        return false;
    }
    // A match that is the preset being renamed is no clash.
    const Preset* other = findPreset(m_user, wanted);
    if (other && other != &m_user.at(index)) {
        *error = Strings::text("Presets15").arg(other->name);
        return false;
    }
    QList<Preset> user = m_user;
    user[index].name = wanted;
    return write(user, error);
}

bool PresetStore::remove(const QString& name, QString* error) {
    const int index = userIndex(name, error);
    if (index < 0)
        return false;
    QList<Preset> user = m_user;
    user.removeAt(index);
    return write(user, error);
}

bool PresetStore::importFrom(const QString& file, QStringList* imported, QStringList* notes, QString* error) {
    const PresetReading reading = readPresetFile(file);
    if (!reading.ok()) {
        *error = reading.error;
        return false;
    }
    if (reading.presets.isEmpty()) {
        *error = Strings::text("Presets18").arg(QDir::toNativeSeparators(file));
        return false;
    }
    QList<Preset> user = m_user;
    // Imported names are checked against built-ins and user presets alike; `imported` and `notes`
    // are filled only once the file is written.
    QStringList taken = namesOf(presets());
    QStringList names;
    for (Preset preset : reading.presets) {
        preset.name = uniqueName(preset.name, taken);
        taken << preset.name;
        names << preset.name;
        user << preset;
    }
    if (!write(user, error))
        return false;
    *imported = names;
    *notes = reading.notes;
    return true;
}

bool PresetStore::exportTo(const QString& file, const QStringList& names, QString* error) const {
    const QList<Preset> all = presets();
    QList<Preset> chosen;
    // Presets are taken in the order of `names`; the first unknown name stops the export before
    // any file is written.
    for (const QString& name : names) {
        const Preset* preset = findPreset(all, name);
        if (!preset) {
            *error = Strings::text("Presets16").arg(name);
            return false;
        }
        chosen << *preset;
    }
    return writePresetFile(file, chosen, error);
}

bool PresetStore::write(const QList<Preset>& user, QString* error) {
    // The copy is named after the preset file with ".unread-" and the local time to the second; if
    // it cannot be made, nothing is written.
    if (m_fileUnread && QFileInfo::exists(m_path)) {
        // The file this store could not read may be a newer Kestrane's or a damaged one: kept beside.
        const QString aside =
            QStringLiteral("%1.unread-%2")
                .arg(m_path, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
        if (!QFile::copy(m_path, aside)) {
            *error = Strings::text("Presets12")
                         .arg(QDir::toNativeSeparators(m_path), Strings::text("Presets19").arg(aside));
            return false;
        }
    }
    if (!writePresetFile(m_path, user, error))
        return false;
    // Cleared only after a successful write, so after a failed one the next write tries the copy
    // again.
    m_fileUnread = false;
    m_user = user;
    return true;
}

} // namespace Presets
