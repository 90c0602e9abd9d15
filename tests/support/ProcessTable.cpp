#include "ProcessTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace ProcessTable {

QStringList processesMentioning(const QString& text) {
    QStringList found;
    QDirIterator entries(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString folder = entries.next();
        QFile cmdline(folder + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QByteArray words = cmdline.readAll();
        if (words.contains(text.toUtf8()) &&
            QFileInfo(folder).fileName() != QString::number(QCoreApplication::applicationPid()))
            found << QString::fromUtf8(words).replace(QLatin1Char('\0'), QLatin1Char(' '));
    }
    return found;
}

} // namespace ProcessTable
