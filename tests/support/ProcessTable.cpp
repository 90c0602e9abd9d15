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

namespace {

// The fields of /proc/PID/stat after the name, from the state on: "pid (name) state ppid ...", where the
// name may hold spaces and parentheses.
QList<QByteArray> statFields(const QString& folder) {
    QFile stat(folder + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 ? QList<QByteArray>() : line.mid(close + 2).split(' ');
}

} // namespace

QString statesOfProcessesMentioning(const QString& text) {
    QString states;
    for (const QString& folder : foldersMentioning(text)) {
        const QList<QByteArray> fields = statFields(folder);
        if (!fields.isEmpty() && !fields.first().isEmpty())
            states += QLatin1Char(fields.first().at(0));
    }
    return states;
}

QList<int> nicenessOfProcessesMentioning(const QString& text) {
    constexpr int kNicenessField = 16; // the 19th field of the line, counted from the state
    QList<int> niceness;
    for (const QString& folder : foldersMentioning(text)) {
        const QList<QByteArray> fields = statFields(folder);
        if (fields.size() > kNicenessField)
            niceness << fields.at(kNicenessField).toInt();
    }
    return niceness;
}

} // namespace ProcessTable
