/*
 * Sends notices to the org.freedesktop.Notifications service through asynchronous Notify calls on
 * the session bus, and acts on the service's signals for its own notices. listen() connects to
 * ActionInvoked and NotificationClosed once, and notify() then sends the call. A reply with an id
 * is remembered together with the file, for notices that name one; an error drops the notice.
 * onActionInvoked opens or reveals the remembered file, and onNotificationClosed forgets it.
 */
#include "platform/DesktopNotifications.h"

#include "platform/DesktopHandlers.h"
#include "platform/FileManagerReveal.h"
#include "platform/Strings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMimeDatabase>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// A notification service started on demand by the bus may take a moment; the call never blocks meanwhile.
constexpr int kAnswerTimeoutMs = 10000;

} // namespace

DesktopNotifications& DesktopNotifications::shared() {
    static DesktopNotifications notifications;
    return notifications;
}

DesktopNotifications::DesktopNotifications()
    : m_reveal(new FileManagerReveal(this)) {}

bool DesktopNotifications::listen() {
    // Until both signal connections succeed, m_listening stays false, so the next notice tries
    // again.
    if (m_listening)
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // The signals are matched by sender name, so a service that starts later is heard too.
    m_listening = bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                              SLOT(onActionInvoked(uint, QString))) &&
                  bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                              SLOT(onNotificationClosed(uint, uint)));
    return m_listening;
}

void DesktopNotifications::notify(const DesktopNotice& notice) {
    if (!listen()) {
        drop(notice, QStringLiteral("no session bus"));
        return;
    }
    QStringList actions;
    // The actions list alternates key and label, as the Notify call expects; a notice without a
    // file gets no actions.
    if (!notice.filePath.isEmpty())
        actions << QString::fromLatin1(kOpenAction) << Strings::text("DesktopNotice1")
                << QString::fromLatin1(kShowAction) << Strings::text("DesktopNotice2");
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("kestrane"));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Bodies may be read as markup by the service: the plain text is escaped.
    call << QStringLiteral("Kestrane") << uint(0) << QStringLiteral("kestrane") << notice.summary
         << notice.body.toHtmlEscaped() << actions << hints << int(-1);
    // The watcher is parented to this object and deleted later from its own handler; the notice is
    // captured by value so it outlives notify().
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kAnswerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notice](QDBusPendingCallWatcher* reply) {
                reply->deleteLater();
                const QDBusPendingReply<uint> answer = *reply;
                if (answer.isError()) {
                    drop(notice, answer.error().message());
                    return;
                }
                if (!notice.filePath.isEmpty())
                    m_files.insert(answer.value(), notice.filePath);
                emit shown(answer.value(), notice);
            });
}

void DesktopNotifications::drop(const DesktopNotice& notice, const QString& reason) {
    // Only the first drop is logged for the life of the process; dropped() is emitted for each
    // one.
    if (!m_toldUnavailable) {
        m_toldUnavailable = true;
        qInfo("Kestrane: desktop notifications are not shown (%s)", qPrintable(reason));
    }
    emit dropped(notice);
}

void DesktopNotifications::onActionInvoked(uint id, const QString& action) {
    const QString path = m_files.value(id);
    if (path.isEmpty())
        return; // another program's notice, or one already closed
    if (action == QLatin1String(kOpenAction)) {
        const QString mimeType = QMimeDatabase().mimeTypeForFile(path).name();
        // The file's MIME type, found by QMimeDatabase from its name and content, picks the
        // application; done reports whether it could be opened.
        emit actionTaken(action, path, DesktopHandlers::open(QUrl::fromLocalFile(path), mimeType));
    } else if (action == QLatin1String(kShowAction)) {
        m_reveal->showItem(path);
        // The reveal reports its own outcome, so done is always true here.
        emit actionTaken(action, path, true);
    }
}

void DesktopNotifications::onNotificationClosed(uint id, uint) {
    m_files.remove(id);
}
