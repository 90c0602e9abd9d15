/*
 * Looks for an installed application that can open a MIME type by reading the desktop entry files
 * in the XDG application folders. Only when one is found does it ask QDesktopServices to open the
 * URL, so a missing application is logged instead of failing unseen.
 */
#include "platform/DesktopHandlers.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringDecoder>
#include <QUrl>

namespace DesktopHandlers {

namespace {

QStringList pathList(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    // An unset or empty variable uses the fallback; empty parts between colons are dropped.
    return (value.isEmpty() ? fallback : value).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

} // namespace

QStringList applicationFolders() {
    QStringList folders = pathList("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    folders += pathList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (QString& folder : folders)
        folder += QStringLiteral("/applications");
    return folders;
}

bool entryHandles(const QString& entryText, const QString& mimeType) {
    bool inEntry = false;
    bool offers = false;
    for (const QString& rawLine : entryText.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Only the main group counts; actions and other groups have their own keys.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // A hidden entry offers nothing, even when its MimeType line came earlier in the group.
        if (key == QLatin1String("Hidden") && value == QLatin1String("true"))
            return false;
        // A later MimeType line replaces an earlier one. Example:
        // "MimeType=application/pdf;image/png;" checked for "Application/PDF" gives true, as the
        // match ignores case.
        if (key == QLatin1String("MimeType"))
            offers =
                value.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(mimeType, Qt::CaseInsensitive);
    }
    return offers;
}

bool hasApplicationFor(const QString& mimeType, const QStringList& folders) {
    // The prefix covers both x-scheme-handler/http and x-scheme-handler/https.
    if (mimeType.startsWith(QLatin1String("x-scheme-handler/http")) &&
        !qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    for (const QString& folder : folders) {
        // Subfolders are searched too. The first readable entry that offers the type ends the
        // search, and files that cannot be opened are skipped.
        QDirIterator entries(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            QFile file(entries.next());
            if (file.open(QIODevice::ReadOnly) &&
                entryHandles(QStringDecoder(QStringDecoder::Utf8)(file.readAll()), mimeType))
                return true;
        }
    }
    return false;
}

bool open(const QUrl& url, const QString& mimeType) {
    if (!hasApplicationFor(mimeType)) {
        qWarning("Kestrane: no application for %s is installed to open %s", qPrintable(mimeType),
                 qPrintable(url.toDisplayString()));
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        qWarning("Kestrane: the desktop could not open %s", qPrintable(url.toDisplayString()));
        return false;
    }
    return true;
}

} // namespace DesktopHandlers
