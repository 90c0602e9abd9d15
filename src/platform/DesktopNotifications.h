#pragma once

#include "platform/DesktopNotice.h"

#include <QHash>
#include <QObject>
#include <QString>

class FileManagerReveal;

// Tells the user in the desktop's notification area (org.freedesktop.Notifications on the session bus), with
// the actions "Open" and "Show in folder" when a notice names a file, and carries out the action the user
// picks. Never blocks and never bothers the user when there is no session bus or no notification service:
// the notice is then dropped with one line in the log.
class DesktopNotifications final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopNotifications)

public:
    // The action keys sent with a notice that names a file.
    static constexpr const char* kOpenAction = "open";
    static constexpr const char* kShowAction = "show";

    static DesktopNotifications& shared();

    // Returns at once; the service answers later, or never.
    void notify(const DesktopNotice& notice);

    // For tests: the file reveal behind "Show in folder".
    FileManagerReveal* fileManager() const { return m_reveal; }

signals:
    // The service took the notice under `id`.
    void shown(uint id, const DesktopNotice& notice);
    // No bus, or no service answered: the notice is dropped.
    void dropped(const DesktopNotice& notice);
    // The user picked `action` on the notice of `filePath`; `done` tells whether the desktop could do it
    // (for "show", the reveal's own done() tells how the file was shown).
    void actionTaken(const QString& action, const QString& filePath, bool done);

private:
    DesktopNotifications();

    bool listen();
    void drop(const DesktopNotice& notice, const QString& reason);

private slots:
    // The service's signals, for every client's notices: only ours are acted on.
    void onActionInvoked(uint id, const QString& action);
    void onNotificationClosed(uint id, uint reason);

private:
    FileManagerReveal* m_reveal;
    QHash<uint, QString> m_files; // our notices still up that name a file, by id
    bool m_listening = false;
    bool m_toldUnavailable = false;
};
