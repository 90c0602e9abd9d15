#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Where a job added to the queue writes, chosen without a save panel: in the queue's output folder (the
// source's own folder when none is set), under the source's name with the container's extension, or
// "name 2.ext", "name 3.ext"... while that name is taken by a file or by another job of the queue, so that
// nothing is ever overwritten.
QString queueDestination(const QString& sourcePath, const QString& typeFileTitle, const QString& outputFolder,
                         const QStringList& queuedDestinations,
                         const std::function<bool(const QString& path)>& fileExists);

// The same, with the files as they are on disk.
QString queueDestination(const QString& sourcePath, const QString& typeFileTitle, const QString& outputFolder,
                         const QStringList& queuedDestinations);
