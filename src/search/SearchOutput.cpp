/*
 * Builds and reads the newline-separated search output. groupedOutput sorts paths into one bucket
 * per movie kind and joins the buckets in kind order, and filesFromOutput turns each complete line
 * back into a File record.
 */
#include "search/SearchOutput.h"

#include "platform/Strings.h"

#include <array>

namespace SearchOutput {

int movieGroupOf(const QString& fileName) {
    return SourceKinds::kindOf(fileName).value_or(-1);
}

QByteArray groupedOutput(const QStringList& paths) {
    std::array<QByteArray, kGroupCount> groups;
    for (const QString& path : paths) {
        if (path.contains(QLatin1Char('\n')))
            continue;
        // Only the name after the last "/" decides the group, so a folder named "x.mov" does not
        // make its contents count.
        const int group = movieGroupOf(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
        if (group >= 0)
            groups[group] += path.toUtf8() + '\n';
    }
    QByteArray output;
    for (const QByteArray& group : groups)
        output += group;
    return output;
}

QStringList readCompleteLines(const QByteArray& output) {
    QStringList pieces = QString::fromUtf8(output).split(QLatin1Char('\n'));
    // split always gives at least one piece, and the last is the text after the final line break.
    // Removing it keeps only complete lines, and empty output gives an empty list.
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
    // Counts above 1 use the "Spotlight1" text; 0 and 1 use "Spotlight2".
    return Strings::text(count > 1 ? "Spotlight1" : "Spotlight2").arg(count);
}

} // namespace SearchOutput
