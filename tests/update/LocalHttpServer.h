#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP/1.0 server on 127.0.0.1 for the update tests: each path answers a fixed response, which can
// come in slices (so that curl shows its progress), stop short (a cut connection) or never end.
class LocalHttpServer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocalHttpServer)

public:
    struct Route {
        int status = 200; // 0: the server accepts the connection and never answers
        QByteArray body;
        QByteArray location;  // sent as "Location" (redirects)
        int slices = 1;       // the body is sent in this many parts...
        int sliceDelayMs = 0; // ...this far apart
        qint64 cutAfter = -1; // >= 0: the connection is closed after this many bytes of the body
        bool endless = false; // after the body's slices, the connection stays open and silent

        static Route page(int status, const QByteArray& body) {
            Route route;
            route.status = status;
            route.body = body;
            return route;
        }
        static Route sliced(const QByteArray& body, int count, int delayMs) {
            Route route = page(200, body);
            route.slices = count;
            route.sliceDelayMs = delayMs;
            return route;
        }
        static Route cut(const QByteArray& body, qint64 after) {
            Route route = page(200, body);
            route.cutAfter = after;
            return route;
        }
        static Route redirect(const QUrl& to) {
            Route route = page(302, {});
            route.location = to.toEncoded();
            return route;
        }
        static Route silent() { return page(0, {}); }
    };

    explicit LocalHttpServer(QObject* parent = nullptr);

    QUrl url(const QString& path) const;
    void setRoute(const QString& path, const Route& route);
    void clearRoutes();

    int hits(const QString& path) const { return m_hits.value(path); }
    // Connections the client has closed (or that were cut) so far.
    int closedConnections() const { return m_closed; }

    // A port where nothing listens.
    static quint16 unusedPort();

private:
    void serve(QTcpSocket* socket);
    void sendSlice(QPointer<QTcpSocket> socket, QByteArray rest, int slicesLeft, const Route& route);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QHash<QString, int> m_hits;
    int m_closed = 0;
};

Q_DECLARE_METATYPE(LocalHttpServer::Route)
