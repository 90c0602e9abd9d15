#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What a second start of Kestrane says to the one already running: "open these movies". A request is the
// movies' absolute paths in UTF-8, one per line, closed by an empty line; a request without its empty line
// (a probe, a start that died while writing) asks for nothing. With no path, a request only asks for the main
// window. The three characters that would break a line ("%", CR, LF) travel percent-encoded.
namespace InstanceProtocol {

// The environment variable that names another socket; tests set it so they never meet the user's Kestrane.
inline constexpr const char* kSocketVariable = "KESTRANE_INSTANCE_SOCKET";

// The socket of one user's running Kestrane: `overridden` when given, else in the user's private runtime
// folder, else a name of the user's own in the temporary folder.
QString socketName(const QString& overridden, const QString& runtimeFolder, uint userId);

QByteArray encodeRequest(const QStringList& paths);

// Reads requests from the bytes of one connection, however they are cut.
class RequestReader final {
public:
    // The requests completed by `chunk`, oldest first.
    QList<QStringList> feed(const QByteArray& chunk);

private:
    QByteArray m_pending; // an unfinished line
    QStringList m_paths;  // the lines of the unfinished request
};

} // namespace InstanceProtocol
