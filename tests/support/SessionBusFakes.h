#pragma once

// A private session bus for a test program, and the desktop's services on it as small fakes of ours: the
// notification service and the file manager. Nothing on this bus is started on demand, so no real service of
// the machine ever answers a test.
#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

class PrivateSessionBus final {
public:
    // Starts dbus-daemon and makes it the session bus of this process: call before anything reaches the
    // session bus (before the application object is made, to be sure).
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    const QString& address() const { return m_address; }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QProcess> m_daemon;
    QString m_address;
};

// org.freedesktop.Notifications, recording what it is asked to show, on a connection of its own.
class FakeNotificationService final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notice {
        uint id = 0;
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions; // key, label, key, label...
        QVariantMap hints;
    };

    explicit FakeNotificationService(const QString& busAddress);
    ~FakeNotificationService() override;

    bool isRegistered() const { return m_registered; }
    QList<Notice> notices;

    // What the user does in the notification area.
    void invokeAction(uint id, const QString& key);
    void closeByUser(uint id);

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

private:
    void emitSignal(const QString& name, const QVariantList& arguments);

    QString m_connectionName;
    bool m_registered = false;
    uint m_nextId = 1;
};

// org.freedesktop.FileManager1, recording the files it is asked to show.
class FakeFileManager final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    explicit FakeFileManager(const QString& busAddress);
    ~FakeFileManager() override;

    bool isRegistered() const { return m_registered; }
    QList<QStringList> shown;

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId);

private:
    QString m_connectionName;
    bool m_registered = false;
};

// Files are handed to the desktop's opener by the window system's services, which the offscreen platform
// lacks: on a display (Xvfb in the test runs) the program under test uses it instead. Call before the
// application object is made; tells whether a display is used.
bool useDisplayForDesktopServices();

// Whether this program's windows, and so its desktop services, are on a display.
bool onDisplay();

// The desktop's opener (xdg-open, found on $PATH as the toolkit finds it) as a script that writes down each
// address it is handed, and one installed application of the user's (a desktop entry in $XDG_DATA_HOME) for
// the given kinds of document. Call before the first file is opened: the toolkit keeps the opener it finds.
class FakeDesktopOpener final {
public:
    explicit FakeDesktopOpener(const QStringList& mimeTypes);
    FakeDesktopOpener(const FakeDesktopOpener&) = delete;
    FakeDesktopOpener& operator=(const FakeDesktopOpener&) = delete;

    bool isReady() const { return m_ready; }
    // The local files handed to the opener so far, oldest first.
    QStringList openedFiles() const;

private:
    QTemporaryDir m_folder;
    bool m_ready = false;
};
