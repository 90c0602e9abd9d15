#include "ProcessTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace ProcessTable {

namespace {

// The /proc folders of the processes, other than this one, whose command line mentions a text.
QStringList foldersMentioning(const QString& text) {
    QStringList found;
    QDirIterator entries(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString folder = entries.next();
        QFile cmdline(folder + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        if (cmdline.readAll().contains(text.toUtf8()) &&
            QFileInfo(folder).fileName() != QString::number(QCoreApplication::applicationPid()))
            found << folder;
    }
    return found;
}

} // namespace

QStringList processesMentioning(const QString& text) {
    QStringList found;
    for (const QString& folder : foldersMentioning(text)) {
        QFile cmdline(folder + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly))
            found << QString::fromUtf8(cmdline.readAll()).replace(QLatin1Char('\0'), QLatin1Char(' '));
    }
    return found;
}

QString statesOfProcessesMentioning(const QString& text) {
    QString states;
    for (const QString& folder : foldersMentioning(text)) {
        QFile stat(folder + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ...": the name may hold spaces and parentheses, the state follows the last ")".
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close >= 0 && close + 2 < line.size())
            states += QLatin1Char(line.at(close + 2));
    }
    return states;
}

} // namespace ProcessTable
