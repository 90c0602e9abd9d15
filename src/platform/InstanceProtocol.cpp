/*
 * Names the instance socket, and encodes and decodes the line-based open request passed between
 * starts.
 */
#include "platform/InstanceProtocol.h"

#include <QDir>

namespace InstanceProtocol {

QString socketName(const QString& overridden, const QString& runtimeFolder, uint userId) {
    if (!overridden.isEmpty())
        return overridden;
    if (!runtimeFolder.isEmpty())
        return QDir(runtimeFolder).filePath(QStringLiteral("kestrane.socket"));
    // A name without a folder puts the socket in the temporary folder, shared by every user of the machine.
    return QStringLiteral("kestrane-%1").arg(userId);
}

QByteArray encodeRequest(const QStringList& paths) {
    QByteArray request;
    for (const QString& path : paths) {
        QByteArray line = path.toUtf8();
        // '%' is replaced first so the escapes added for CR and LF are not escaped again: the path
        // a%b followed by LF and c travels as a%25b%0Ac.
        line.replace('%', "%25").replace('\r', "%0D").replace('\n', "%0A");
        request += line + '\n';
    }
    // The empty line closes the request; with no paths the request is just "\n", which asks only
    // for the window.
    return request + '\n';
}

QList<QStringList> RequestReader::feed(const QByteArray& chunk) {
    m_pending += chunk;
    QList<QStringList> requests;
    qsizetype end = 0;
    // Bytes after the last newline stay pending for the next chunk; an empty line completes a
    // request, and any other line adds one decoded path.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (line.isEmpty()) {
            requests.append(m_paths);
            m_paths.clear();
        } else {
            m_paths.append(QString::fromUtf8(QByteArray::fromPercentEncoding(line)));
        }
    }
    return requests;
}

} // namespace InstanceProtocol
