/*
 * Carries a later start's request to the running instance over a local socket. handOver connects,
 * writes an encoded request and waits until it has been fully written. InstanceServer listens,
 * gives each incoming connection its own RequestReader, and emits openRequested for every complete
 * request it reads. The socket name comes from InstanceProtocol, built from the environment
 * override, the runtime folder and the user id.
 */
#include "platform/InstanceChannel.h"

#include "platform/InstanceProtocol.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <memory>
#include <unistd.h>

namespace InstanceChannel {

QString socketName() {
    return InstanceProtocol::socketName(qEnvironmentVariable(InstanceProtocol::kSocketVariable),
                                        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                                        uint(getuid()));
}

bool handOver(const QString& name, const QStringList& paths, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // A request cut short lacks its closing empty line, so the server's reader completes nothing
    // from it.
    socket.write(InstanceProtocol::encodeRequest(paths));
    // Disconnecting writes what is left first.
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState && !socket.waitForDisconnected(timeoutMs))
        return false;
    // True only when every byte left the socket before it closed.
    return socket.bytesToWrite() == 0;
}

} // namespace InstanceChannel

InstanceServer::InstanceServer(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this)) {
    // UserAccessOption restricts the socket to this user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::acceptConnections);
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const QString& name) {
    // Listening would take the name even from a Kestrane that runs (the socket file is replaced), so ask
    // first. A probe sends no request: the Kestrane that answers it opens nothing.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(1000)) {
        m_error = QStringLiteral("another Kestrane listens on it");
        return false;
    }
    // Nobody answered within a second, so any socket file under this name is stale; removing it
    // lets listen take the name.
    QLocalServer::removeServer(name);
    if (m_server->listen(name))
        return true;
    m_error = m_server->errorString();
    return false;
}

bool InstanceServer::isListening() const {
    return m_server->isListening();
}

QString InstanceServer::errorString() const {
    return m_error;
}

void InstanceServer::acceptConnections() {
    while (QLocalSocket* connection = m_server->nextPendingConnection()) {
        // One reader per connection, shared by both handlers, so a request split across reads or
        // finished just before the disconnect is still joined whole.
        auto reader = std::make_shared<InstanceProtocol::RequestReader>();
        const auto readRequests = [this, connection, reader] {
            for (const QStringList& paths : reader->feed(connection->readAll()))
                emit openRequested(paths);
        };
        connect(connection, &QLocalSocket::readyRead, this, readRequests);
        connect(connection, &QLocalSocket::disconnected, this, [connection, readRequests] {
            readRequests();
            connection->deleteLater();
        });
        // Bytes that arrived before the readyRead connection was made would otherwise wait for a
        // signal that may never come.
        readRequests(); // what came with the connection
    }
}
