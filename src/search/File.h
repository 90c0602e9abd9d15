#pragma once

#include <QIcon>
#include <QString>

// One movie found by the search: its full path as the search printed it, its file name, its extension (case
// kept, no dot) and the icon the desktop shows for it.
class File final {
public:
    File() = default;
    // A record for a path, without its icon (the window fetches icons when it shows them).
    static File fromPath(const QString& path);

    const QString& path() const { return m_path; }
    const QString& file() const { return m_file; }
    const QString& extension() const { return m_extension; }
    const QIcon& icon() const { return m_icon; }

    void setPath(const QString& path) { m_path = path; }
    void setFile(const QString& file) { m_file = file; }
    void setExtension(const QString& extension) { m_extension = extension; }
    void setIcon(const QIcon& icon) { m_icon = icon; }

private:
    QString m_path;
    QString m_file;
    QString m_extension;
    QIcon m_icon;
};
