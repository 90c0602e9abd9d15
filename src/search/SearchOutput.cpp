#include "search/SearchOutput.h"

#include "platform/Strings.h"

#include <array>

namespace SearchOutput {

int movieGroupOf(const QString& fileName) {
    static const std::array<QString, kGroupCount> suffixes{QStringLiteral(".mov"), QStringLiteral(".MOV"),
                                                           QStringLiteral(".dv"), QStringLiteral(".DV")};
    for (int group = 0; group < kGroupCount; ++group) {
        const QString& suffix = suffixes[group];
        // The name must have something before its extension.
        if (fileName.size() > suffix.size() && fileName.endsWith(suffix, Qt::CaseSensitive))
            return group;
    }
    return -1;
}

QByteArray groupedOutput(const QStringList& paths) {
    std::array<QByteArray, kGroupCount> groups;
    for (const QString& path : paths) {
        if (path.contains(QLatin1Char('\n')))
            continue;
        const int group = movieGroupOf(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
        if (group >= 0)
            groups[group] += path.toUtf8() + '\n';
    }
    return groups[0] + groups[1] + groups[2] + groups[3];
}

QStringList readCompleteLines(const QByteArray& output) {
    QStringList pieces = QString::fromUtf8(output).split(QLatin1Char('\n'));
    pieces.removeLast();
    return pieces;
}

QList<File> filesFromOutput(const QByteArray& output) {
    QList<File> records;
    const QStringList lines = readCompleteLines(output);
    records.reserve(lines.size());
    for (const QString& line : lines)
        records.append(File::fromPath(line));
    return records;
}

QString statusText(qsizetype count) {
    return Strings::text(count > 1 ? "Spotlight1" : "Spotlight2").arg(count);
}

} // namespace SearchOutput
