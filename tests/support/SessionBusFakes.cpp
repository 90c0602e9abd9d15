/*
 * Gives a test process its own desktop services. A private dbus-daemon becomes the session bus,
 * and fake notification and file-manager services sit on it. Each fake opens a named connection of
 * its own, exports its public slots as bus methods, and records each call in a public list. A fake
 * xdg-open logs the addresses it is handed. The bus must start before anything connects to the
 * session bus.
 */
#include "SessionBusFakes.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>

namespace {

// Numbers the connection names so each fake gets a connection of its own: connectToBus with a name
// already in use hands back that existing connection.
int connectionCount = 0;

QString newConnectionName(const char* what) {
    return QStringLiteral("%1-%2").arg(QLatin1String(what)).arg(++connectionCount);
}

bool writeFile(const QString& path, const QByteArray& content, bool executable = false) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    return !executable || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Registers `object` at `path` under `service` on a connection of its own to `busAddress`.
bool offer(const QString& busAddress, const QString& connectionName, const QString& service,
           const QString& path, QObject* object) {
    QDBusConnection connection = QDBusConnection::connectToBus(busAddress, connectionName);
    // ExportAllSlots makes every public slot a bus method. The service name is claimed last, so a
    // caller cannot reach the name before the object is in place.
    return connection.isConnected() &&
           connection.registerObject(path, object, QDBusConnection::ExportAllSlots) &&
           connection.registerService(service);
}

} // namespace

bool useDisplayForDesktopServices() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    // The platform is chosen when the application object is made, so this only has effect before
    // then; without DISPLAY nothing changes.
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

bool onDisplay() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

PrivateSessionBus::PrivateSessionBus() {
    const QString config = m_folder.filePath(QStringLiteral("session.conf"));
    // No service activation: a real notification daemon or file manager must not start during the tests.
    if (!writeFile(config,
                   "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                   "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                   "<auth>EXTERNAL</auth><policy context=\"default\">"
                   "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                   "<allow own=\"*\"/></policy></busconfig>\n"))
        return;
    m_daemon = std::make_unique<QProcess>();
    m_daemon->setStandardErrorFile(QProcess::nullDevice());
    // --print-address=1 writes the bus address on standard output, which is read below as the
    // first line. --nofork keeps the daemon itself as the child that this QProcess can kill.
    m_daemon->start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                     QStringLiteral("--print-address=1")});
    // Any failure leaves m_address empty, so isRunning reports false and the session bus variable
    // is left untouched.
    if (!m_daemon->waitForStarted(5000) || !m_daemon->waitForReadyRead(5000))
        return;
    m_address = QString::fromUtf8(m_daemon->readLine()).trimmed();
    // From here on, the session bus of this process and of any program it starts is the private
    // daemon.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
}

PrivateSessionBus::~PrivateSessionBus() {
    if (m_daemon && m_daemon->state() != QProcess::NotRunning) {
        m_daemon->kill();
        m_daemon->waitForFinished(3000);
    }
}

FakeNotificationService::FakeNotificationService(const QString& busAddress)
    : m_connectionName(newConnectionName("notifications")) {
    m_registered = offer(busAddress, m_connectionName, QStringLiteral("org.freedesktop.Notifications"),
                         QStringLiteral("/org/freedesktop/Notifications"), this);
}

FakeNotificationService::~FakeNotificationService() {
    QDBusConnection::disconnectFromBus(m_connectionName);
}

uint FakeNotificationService::Notify(const QString& appName, uint, const QString& appIcon,
                                     const QString& summary, const QString& body, const QStringList& actions,
                                     const QVariantMap& hints, int) {
    // replacesId and the expiry are ignored: every call records a new notice under the next id, 1,
    // 2, 3 and so on.
    notices.append({m_nextId, appName, appIcon, summary, body, actions, hints});
    return m_nextId++;
}

void FakeNotificationService::emitSignal(const QString& name, const QVariantList& arguments) {
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                     QStringLiteral("org.freedesktop.Notifications"), name);
    signal.setArguments(arguments);
    // Sent on the fake's own connection, which owns org.freedesktop.Notifications, so the signal
    // comes from that service.
    QDBusConnection(m_connectionName).send(signal);
}

void FakeNotificationService::invokeAction(uint id, const QString& key) {
    emitSignal(QStringLiteral("ActionInvoked"), {id, key});
}

void FakeNotificationService::closeByUser(uint id) {
    emitSignal(QStringLiteral("NotificationClosed"), {id, uint(2)}); // 2: dismissed by the user
}

FakeFileManager::FakeFileManager(const QString& busAddress)
    : m_connectionName(newConnectionName("file-manager")) {
    m_registered = offer(busAddress, m_connectionName, QStringLiteral("org.freedesktop.FileManager1"),
                         QStringLiteral("/org/freedesktop/FileManager1"), this);
}

FakeFileManager::~FakeFileManager() {
    QDBusConnection::disconnectFromBus(m_connectionName);
}

void FakeFileManager::ShowItems(const QStringList& uris, const QString&) {
    shown << uris;
}

FakeDesktopOpener::FakeDesktopOpener(const QStringList& mimeTypes) {
    const QString bin = m_folder.filePath(QStringLiteral("bin"));
    const QString applications = m_folder.filePath(QStringLiteral("share/applications"));
    if (!QDir().mkpath(bin) || !QDir().mkpath(applications))
        return;
    const QByteArray log = QFile::encodeName(m_folder.filePath(QStringLiteral("opened.log")));
    if (!writeFile(bin + QStringLiteral("/xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log + "'\n",
                   true))
        return;
    // The kinds are joined with semicolons and end with one: video/mp4 and video/x-msvideo give
    // video/mp4;video/x-msvideo;.
    if (!writeFile(applications + QStringLiteral("/player.desktop"),
                   "[Desktop Entry]\nType=Application\nName=Player\nExec=true %U\nMimeType=" +
                       mimeTypes.join(QLatin1Char(';')).toUtf8() + ";\n"))
        return;
    qunsetenv("BROWSER");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("share"))));
    // The system's folders stay for the shared MIME database, which names the kinds of the files opened.
    qputenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    // Putting bin first on PATH makes the fake xdg-open be found before the system's.
    qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
    m_ready = true;
}

QStringList FakeDesktopOpener::openedFiles() const {
    QFile log(m_folder.filePath(QStringLiteral("opened.log")));
    QStringList files;
    if (!log.open(QIODevice::ReadOnly))
        return files;
    // Each logged address is turned back into a local path. With no log yet, nothing has been
    // opened and the list is empty.
    for (const QByteArray& line : log.readAll().split('\n'))
        if (!line.isEmpty())
            files << QUrl::fromEncoded(line).toLocalFile();
    return files;
}
