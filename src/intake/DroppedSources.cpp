#include "intake/DroppedSources.h"

#include "formats/SourceKinds.h"

#include <QCollator>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace {

// Links are not followed into folders: a link to a parent would walk for ever.
QStringList moviesUnder(const QString& folder) {
    QStringList movies;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (SourceKinds::isMovieName(path))
            movies << QFileInfo(path).absoluteFilePath();
    }
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(movies.begin(), movies.end(),
              [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return movies;
}

} // namespace

DroppedSources collectSources(const QStringList& paths) {
    DroppedSources sources;
    QSet<QString> seen;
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
