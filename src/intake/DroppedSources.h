#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The files and folders of one drop or one open panel, turned into the movies to load: files as given,
// folders walked to the bottom with their movies taken in name order and their other files left alone.
struct DroppedSources {
    QStringList movies;    // absolute paths, in the order given, each once
    QStringList notMovies; // files given by name that are not movies (or not there), to tell the user
};

DroppedSources collectSources(const QStringList& paths);

// A drop's paths as the "newFileOpen" notification carries them, beside its "path" (the first one).
namespace DroppedPaths {

inline const QString kKey = QStringLiteral("paths");

QString encode(const QStringList& paths);
// Every path of the notification: its "paths" when there, else its one "path".
QStringList decode(const QMap<QString, QString>& userInfo);

} // namespace DroppedPaths
