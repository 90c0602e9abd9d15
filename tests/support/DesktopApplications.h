#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

// The desktop's installed applications as the program under test sees them: $XDG_DATA_HOME and
// $XDG_DATA_DIRS point into a folder of the test's own, holding one desktop entry that opens the given kinds
// of document, or none at all, beside the system's MIME database. $BROWSER is cleared so that only the
// entries count.
class DesktopApplications final {
public:
    DesktopApplications() { qunsetenv("BROWSER"); }
    DesktopApplications(const DesktopApplications&) = delete;
    DesktopApplications& operator=(const DesktopApplications&) = delete;

    // Installs one application that opens `mimeTypes`; an empty list leaves no application at all.
    bool install(const QStringList& mimeTypes) {
        const QString home = m_folder.filePath(QStringLiteral("home"));
        const QString system = m_folder.filePath(QStringLiteral("system"));
        const QString applications = system + QStringLiteral("/applications");
        QDir(applications).removeRecursively();
        if (!QDir().mkpath(home) || !QDir().mkpath(applications))
            return false;
        // The kinds of file stay known: Qt reloads its MIME database from these folders when it looks again.
        const QString mime = system + QStringLiteral("/mime");
        if (!QFileInfo::exists(mime) && !QFile::link(QStringLiteral("/usr/share/mime"), mime))
            return false;
        qputenv("XDG_DATA_HOME", home.toLocal8Bit());
        qputenv("XDG_DATA_DIRS", system.toLocal8Bit());
        if (mimeTypes.isEmpty())
            return true;
        QFile entry(applications + QStringLiteral("/opener.desktop"));
        return entry.open(QIODevice::WriteOnly) &&
               entry.write("[Desktop Entry]\nType=Application\nName=Opener\nExec=true %U\nMimeType=" +
                           mimeTypes.join(QLatin1Char(';')).toUtf8() + ";\n") > 0;
    }

private:
    QTemporaryDir m_folder;
};
