/*
 * Chooses a queued job's output path by giving destinationInFolder a test of whether a path is
 * taken: another job of the queue writes there, or the given test says a file exists.
 */
#include "queue/QueueDestination.h"

#include "pipeline/LaunchChecks.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

QString queueDestination(const QString& sourcePath, const QString& typeFileTitle, const QString& outputFolder,
                         const QStringList& queuedDestinations,
                         const std::function<bool(const QString& path)>& fileExists) {
    const QString folder = outputFolder.isEmpty() ? QFileInfo(sourcePath).absolutePath() : outputFolder;
    QSet<QString> queued;
    // Both sides go through cleanPath, so "out//a/./b.mp4" and "out/a/b.mp4" count as one
    // destination.
    for (const QString& destination : queuedDestinations)
        queued.insert(QDir::cleanPath(destination));
    return destinationInFolder(folder, sourcePath, typeFileTitle, [&](const QString& path) {
        return queued.contains(QDir::cleanPath(path)) || fileExists(path);
    });
}

QString queueDestination(const QString& sourcePath, const QString& typeFileTitle, const QString& outputFolder,
                         const QStringList& queuedDestinations) {
    return queueDestination(sourcePath, typeFileTitle, outputFolder, queuedDestinations,
                            [](const QString& path) { return QFileInfo::exists(path); });
}
