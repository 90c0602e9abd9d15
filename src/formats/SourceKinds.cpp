/*
 * Answers questions about movie file names from the fixed kKinds list: which kind a name's
 * extension is, and the extension, MIME type, filter name and pattern lists built from it for open
 * panels and desktop files. Lists whose entries repeat across kinds keep each value once, in
 * first-seen order.
 */
#include "formats/SourceKinds.h"

namespace SourceKinds {

std::optional<int> kindOf(const QString& fileName) {
    // Only the text after the last slash counts, so a dot in a folder name is ignored; with no
    // slash, lastIndexOf gives -1 and the whole name is kept.
    const QString name = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The name must have something before its extension.
    if (dot <= 0)
        return std::nullopt;
    // For "clip.tar.MOV" the extension is "MOV", which matches the "mov" row.
    const QStringView extension = QStringView(name).mid(dot + 1);
    for (int index = 0; index < static_cast<int>(kKinds.size()); ++index) {
        if (extension.compare(QLatin1String(kKinds[index].extension), Qt::CaseInsensitive) == 0)
            return index;
    }
    return std::nullopt;
}

bool isMovieName(const QString& fileName) {
    return kindOf(fileName).has_value();
}

bool isQuickTimeName(const QString& fileName) {
    const std::optional<int> kind = kindOf(fileName);
    return kind && kKinds[*kind].quickTime;
}

QStringList extensions() {
    QStringList all;
    for (const Kind& kind : kKinds)
        all << QLatin1String(kind.extension);
    return all;
}

QStringList mimeTypes() {
    QStringList types;
    for (const Kind& kind : kKinds) {
        if (!types.contains(QLatin1String(kind.mimeType)))
            types << QLatin1String(kind.mimeType);
    }
    return types;
}

QStringList filterNames() {
    QStringList names;
    for (const Kind& kind : kKinds) {
        if (!names.contains(QLatin1String(kind.name)))
            names << QLatin1String(kind.name);
    }
    return names;
}

QString namePatterns(const QString& filterName) {
    QStringList patterns;
    for (const Kind& kind : kKinds) {
        if (filterName.isEmpty() || filterName == QLatin1String(kind.name)) {
            const QString extension = QLatin1String(kind.extension);
            patterns << QStringLiteral("*.") + extension << QStringLiteral("*.") + extension.toUpper();
        }
    }
    return patterns.join(QLatin1Char(' '));
}

QString extensionList() {
    QStringList dotted;
    for (const Kind& kind : kKinds)
        dotted << QLatin1Char('.') + QLatin1String(kind.extension);
    return dotted.join(QStringLiteral(", "));
}

QStringList panelFilters(const QString& moviesFilter, const QString& allFilesFilter) {
    // The first filter holds every pattern, since namePatterns with no name takes all kinds; then
    // one entry per filter name, such as "MPEG-4 (*.mp4 *.MP4 *.m4v *.M4V)".
    QStringList filters{moviesFilter.arg(namePatterns())};
    for (const QString& name : filterNames())
        filters << QStringLiteral("%1 (%2)").arg(name, namePatterns(name));
    filters << allFilesFilter;
    return filters;
}

QString indexPattern(const Kind& kind) {
    return QStringLiteral("*.") + QLatin1String(kind.extension);
}

} // namespace SourceKinds
