/*
 * Reads machine facts through Qt: the raw processor file, the running Qt version and the ideal
 * thread count.
 */
#include "platform/SystemFacts.h"

#include <QFile>
#include <QThread>
#include <QtGlobal>

namespace SystemFacts {

std::optional<QString> processorDescription(const QString& cpuinfoPath) {
    QFile file(cpuinfoPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QByteArray contents = file.readAll();
    // An empty read gives nothing rather than an empty string, just like a file that cannot be
    // opened.
    if (contents.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(contents);
}

QVersionNumber toolkitRuntimeVersion() { return QVersionNumber::fromString(QLatin1String(qVersion())); }

QString processorCountText() { return QStringLiteral("hw.ncpu: %1").arg(QThread::idealThreadCount()); }

} // namespace SystemFacts
