#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// The local socket between a second start of Kestrane and the one already running (see InstanceProtocol).
namespace InstanceChannel {

// The socket of this user's Kestrane, as InstanceProtocol::socketName decides it for this process.
QString socketName();

// Hands `paths` to the Kestrane listening on `name`. False when none answers: this start is the first.
bool handOver(const QString& name, const QStringList& paths, int timeoutMs = 5000);

} // namespace InstanceChannel

// The running Kestrane's end: reads the requests of later starts.
class InstanceServer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstanceServer)

public:
    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens on `name`, open to this user only. A socket left behind by a Kestrane that crashed answers
    // nobody and is replaced; one that answers belongs to a Kestrane that runs, and is left to it.
    bool listen(const QString& name);
    bool isListening() const;
    QString errorString() const;

signals:
    // A later start asks to open these movies (none: only to show the main window).
    void openRequested(const QStringList& paths);

private:
    void acceptConnections();

    QLocalServer* m_server;
    QString m_error;
};
