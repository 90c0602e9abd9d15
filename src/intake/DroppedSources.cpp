/*
 * Turns dropped or opened paths into a list of absolute movie paths without repeats, walking
 * folders and sorting each folder's movies in natural name order. Anything given directly that is
 * not an existing movie file is set aside for reporting. A drop's path list is packed into a
 * compact JSON string for a notification and read back from it.
 */
#include "intake/DroppedSources.h"

#include "formats/SourceKinds.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

// Names as a person orders them, whatever the locale: without regard to case, and numbers by their value
// ("clip 9" before "clip 10").
bool naturallyBefore(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            // Leading zeros are stripped so "007" and "7" compare equal; a shorter run of digits
            // is then the smaller number, and runs of equal length compare as text, so "9" comes
            // before "10".
            const QString numberA = a.mid(i, endA - i).remove(QRegularExpression(QStringLiteral("^0+")));
            const QString numberB = b.mid(j, endB - j).remove(QRegularExpression(QStringLiteral("^0+")));
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (numberA != numberB)
                return numberA < numberB;
            i = endA;
            j = endB;
            continue;
        }
        const QChar charA = a.at(i).toCaseFolded();
        const QChar charB = b.at(j).toCaseFolded();
        if (charA != charB)
            return charA < charB;
        ++i;
        ++j;
    }
    // When one name runs out first, the one with less left over comes earlier, so "clip" precedes
    // "clip 2"; a plain comparison breaks any remaining tie, as between "Clip" and "clip".
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    return a < b;
}

// Links are not followed into folders: a link to a parent would walk for ever.
QStringList moviesUnder(const QString& folder) {
    QStringList movies;
    // Hidden files are included and every subfolder is entered; only names with a movie extension
    // are kept.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (SourceKinds::isMovieName(path))
            movies << QFileInfo(path).absoluteFilePath();
    }
    std::sort(movies.begin(), movies.end(), naturallyBefore);
    return movies;
}

} // namespace

DroppedSources collectSources(const QStringList& paths) {
    DroppedSources sources;
    QSet<QString> seen;
    // seen holds absolute paths, so a movie given both directly and inside a dropped folder is
    // taken once, at its first position.
    const auto take = [&](const QString& movie) {
        if (!seen.contains(movie)) {
            seen.insert(movie);
            sources.movies << movie;
        }
    };
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            for (const QString& movie : moviesUnder(info.absoluteFilePath()))
                take(movie);
        } else if (info.exists() && SourceKinds::isMovieName(path)) {
            take(info.absoluteFilePath());
        } else {
            sources.notMovies << path;
        }
    }
    return sources;
}

namespace DroppedPaths {

QString encode(const QStringList& paths) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact));
}

// Falls back to the single "path" entry when "paths" is absent, is not a JSON array, or is empty;
// with neither, the list is empty.
QStringList decode(const QMap<QString, QString>& userInfo) {
    if (userInfo.contains(kKey)) {
        QStringList paths;
        for (const QJsonValue& value : QJsonDocument::fromJson(userInfo.value(kKey).toUtf8()).array())
            paths << value.toString();
        if (!paths.isEmpty())
            return paths;
    }
    const QString path = userInfo.value(QStringLiteral("path"));
    return path.isEmpty() ? QStringList() : QStringList{path};
}

} // namespace DroppedPaths
