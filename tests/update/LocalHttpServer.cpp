/*
 * Serves fixed HTTP/1.0 responses on the loopback address for the update tests. The constructor
 * listens on a free port and wires each new socket: readyRead leads to serve(), which answers the
 * path of the request line from the route table, or with a 404 page when there is none. A
 * disconnected socket is counted and deleted. sendSlice() then writes the body in timed parts and
 * closes the connection unless the route is endless. Routes and hit counts stay until
 * clearRoutes().
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

LocalHttpServer::LocalHttpServer(QObject* parent)
    : QObject(parent) {
    // No port is given, so the system picks a free one; url() reads it back with serverPort().
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("the test HTTP server cannot listen: %s", qPrintable(m_server.errorString()));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // Drains every connection that is pending, since one newConnection signal can stand for
        // several.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                ++m_closed;
                socket->deleteLater();
            });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QUrl LocalHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void LocalHttpServer::setRoute(const QString& path, const Route& route) {
    m_routes.insert(path, route);
}

void LocalHttpServer::clearRoutes() {
    m_routes.clear();
    m_hits.clear();
}

// The probe binds a free port and releases it when it is destroyed on return, so nothing listens
// there afterwards.
quint16 LocalHttpServer::unusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // closed again when the probe goes
}

void LocalHttpServer::serve(QTcpSocket* socket) {
    // readyRead can fire several times for one socket. The "served" property keeps it to one
    // answer, and an incomplete request line waits for more data.
    if (socket->property("served").toBool() || !socket->canReadLine())
        return;
    const QList<QByteArray> requestLine = socket->readLine().trimmed().split(' ');
    socket->setProperty("served", true);
    const QString path = requestLine.size() >= 2 ? QString::fromUtf8(requestLine.at(1)) : QString();
    m_hits[path] += 1;

    // The hit is counted before this, so a silent route (status 0) still counts a request even
    // though it never gets an answer.
    const Route route = m_routes.value(path, Route::page(404, QByteArrayLiteral("<html>Not found</html>")));
    if (route.status == 0)
        return;
    QByteArray head = "HTTP/1.0 " + QByteArray::number(route.status) + " Test\r\n";
    head += "Content-Type: application/octet-stream\r\n";
    head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    if (!route.location.isEmpty())
        head += "Location: " + route.location + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);

    QByteArray body = route.body;
    if (route.cutAfter >= 0)
        body.truncate(route.cutAfter);
    sendSlice(socket, body, qMax(1, route.slices), route);
}

// The socket can be deleted between slices when the client hangs up; the QPointer then reads null
// and the sending stops.
void LocalHttpServer::sendSlice(QPointer<QTcpSocket> socket, QByteArray rest, int slicesLeft,
                                const Route& route) {
    if (!socket)
        return;
    // Each step sends an equal share of what remains. For example, 10 bytes in 3 slices go out as
    // 3 (10/3), then 3 (7/2), then the last 4.
    const qsizetype size = slicesLeft <= 1 ? rest.size() : rest.size() / slicesLeft;
    socket->write(rest.left(size));
    rest.remove(0, size);
    if (slicesLeft > 1) {
        QTimer::singleShot(route.sliceDelayMs, this, [this, socket, rest, slicesLeft, route] {
            sendSlice(socket, rest, slicesLeft - 1, route);
        });
        return;
    }
    if (route.endless)
        return;
    socket->disconnectFromHost();
}
