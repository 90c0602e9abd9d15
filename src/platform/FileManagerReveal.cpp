/*
 * Reveals a file by asking the desktop's file manager over the session bus. When there is no bus,
 * or the call fails or times out, it opens the folder that holds the file through DesktopHandlers
 * instead. Each showItem call ends in one done signal carrying the path and the route taken,
 * unless this object is destroyed before the bus answers. The answer arrives later through a
 * watcher that this object owns.
 */
#include "platform/FileManagerReveal.h"

#include "platform/DesktopHandlers.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QUrl>

namespace {

// A file manager started on demand by the bus may take a while to answer.
constexpr int kAnswerTimeoutMs = 15000;

} // namespace

FileManagerReveal::FileManagerReveal(QObject* parent)
    : QObject(parent) {}

void FileManagerReveal::showItem(const QString& path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(path);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URIs and a startup id; the empty string sends no startup id.
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    // Asynchronous: a file manager that starts slowly must not freeze the window.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kAnswerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, path](QDBusPendingCallWatcher* reply) {
        // The watcher is still emitting this signal, so it is freed later rather than deleted
        // here.
        reply->deleteLater();
        if (reply->isError()) {
            qInfo("Kestrane: no file manager answered (%s); opening the folder instead",
                  qPrintable(reply->error().message()));
            openFolder(path);
            return;
        }
        emit done(path, Route::FileManager);
    });
}

void FileManagerReveal::openFolder(const QString& path) {
    // The folder is the path's parent, e.g. /a/b/movie.mov opens /a/b; done reports Failed when no
    // handler opens it.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    emit done(path, DesktopHandlers::open(folder, QStringLiteral("inode/directory")) ? Route::FolderOpened
                                                                                     : Route::Failed);
}
