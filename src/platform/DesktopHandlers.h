#pragma once

#include <QString>
#include <QStringList>

class QUrl;

// Which of the desktop's applications can open a kind of document. The desktop's opener (xdg-open) starts
// even when nothing can open the document and then fails out of sight, so Kestrane looks for an application
// itself first and can tell the user what to install.
namespace DesktopHandlers {

// The folders of desktop entries, most personal first: $XDG_DATA_HOME/applications (~/.local/share by
// default), then the applications folder of each of $XDG_DATA_DIRS (/usr/local/share:/usr/share by default).
QStringList applicationFolders();

// Whether a desktop entry's text offers to open `mimeType` (listed in its MimeType= key, not hidden).
bool entryHandles(const QString& entryText, const QString& mimeType);

// Whether some installed application opens `mimeType` ("application/pdf", "inode/directory",
// "x-scheme-handler/https"). For web addresses a browser named by $BROWSER counts too.
bool hasApplicationFor(const QString& mimeType, const QStringList& folders = applicationFolders());

// Hands `url` to the desktop's application for `mimeType`. False when there is none or it could not be
// started; the reason is logged.
bool open(const QUrl& url, const QString& mimeType);

} // namespace DesktopHandlers
