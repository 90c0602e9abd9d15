#pragma once

#include "queue/Preset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The built-in presets and the user's own, kept in a preset file in Kestrane's data folder that both
// front ends read. Every change is written at once, whole (a failed write changes nothing); a change that
// is refused leaves the store as it was and says why.
namespace Presets {

class PresetStore final {
public:
    // `path`: the user's preset file; empty: the shared one in Kestrane's data folder.
    explicit PresetStore(const QString& path = {});

    // ~/.local/share/Kestrane/presets.json (under test mode, in the test area).
    static QString defaultPath();
    QString path() const { return m_path; }

    // Reads the user's presets. A missing file is no preset and no error; a file that cannot be read leaves
    // the store as it was, and is copied aside before the first change writes over it.
    bool load(QString* error);
    // What reading left out (unknown settings, values that cannot be read), one line each.
    QStringList loadNotes() const { return m_notes; }

    QList<Preset> presets() const; // the built-ins, then the user's in the order saved
    QList<Preset> userPresets() const { return m_user; }
    std::optional<Preset> find(const QString& name) const;

    // Adds a user preset, or replaces the user's preset of that name; a built-in's name is refused.
    bool save(const Preset& preset, QString* error);
    bool rename(const QString& name, const QString& newName, QString* error);
    bool remove(const QString& name, QString* error);

    // Adds every preset of the file; a name already taken becomes "Name 2". `imported` gets their names,
    // `notes` what reading left out.
    bool importFrom(const QString& file, QStringList* imported, QStringList* notes, QString* error);
    // Writes the presets of those names (built-ins too) to a file of their own.
    bool exportTo(const QString& file, const QStringList& names, QString* error) const;

private:
    bool write(const QList<Preset>& user, QString* error);
    // A user preset's position, or -1; `error` says why the name cannot change when it is a built-in's.
    int userIndex(const QString& name, QString* error) const;

    QString m_path;
    QList<Preset> m_user;
    QStringList m_notes;
    bool m_fileUnread = false;
};

} // namespace Presets
