/*
 * Walks folder trees depth first with an explicit stack, collecting files whose names belong to a
 * movie kind. The roots are cleaned and deduplicated first. The deadline and cancel flag are
 * checked before each folder, and the paths come out in the order the walk meets them.
 */
#include "search/MovieWalk.h"

#include "search/SearchOutput.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace MovieWalk {
namespace {

// Adding "/" keeps "/mnt/disk2" from counting as inside "/mnt/disk", while "/mnt/disk/a" is
// inside.
bool isInside(const QString& path, const QString& folder) {
    return path == folder ||
           path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// Absolute, clean, and without the roots that another root already covers.
QStringList distinctRoots(const QStringList& roots) {
    QStringList cleaned;
    for (const QString& root : roots) {
        if (!root.isEmpty())
            cleaned << QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    }
    // After sorting, a root comes after any root that contains it. One pass against the roots
    // already kept therefore drops nested ones: "/home" is kept and "/home/x" is dropped.
    std::sort(cleaned.begin(), cleaned.end());
    QStringList distinct;
    for (const QString& root : std::as_const(cleaned)) {
        if (std::none_of(distinct.cbegin(), distinct.cend(),
                         [&root](const QString& kept) { return isInside(root, kept); }))
            distinct << root;
    }
    return distinct;
}

} // namespace

Result walk(const QStringList& roots, std::chrono::milliseconds timeBound, const std::atomic_bool* cancel) {
    Result result;
    const QDeadlineTimer deadline(timeBound);
    const auto mustStop = [&] { return deadline.hasExpired() || (cancel && cancel->load()); };

    QStringList pending = distinctRoots(roots);
    // pending is a stack taken from its end, so reversing it makes the first sorted root the first
    // one walked.
    std::reverse(pending.begin(), pending.end());
    while (!pending.isEmpty()) {
        // The check comes only between folders, so listing one large folder can run past the
        // deadline.
        if (mustStop()) {
            result.complete = false;
            return result;
        }
        const QDir folder(pending.takeLast());
        // Without QDir::Hidden, hidden files and folders are not listed at all.
        const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                                           QDir::Name | QDir::DirsLast);
        QStringList subfolders;
        for (const QFileInfo& entry : entries) {
            if (entry.isDir()) {
                // Links to folders are skipped, which also keeps a link cycle from looping
                // forever.
                if (!entry.isSymLink())
                    subfolders << entry.absoluteFilePath();
            } else if (SearchOutput::movieGroupOf(entry.fileName()) >= 0) {
                result.paths << entry.absoluteFilePath();
            }
        }
        // Reversed before pushing, so the first subfolder by name is taken next: depth first, in
        // name order.
        std::reverse(subfolders.begin(), subfolders.end());
        pending << subfolders;
    }
    return result;
}

QStringList defaultRoots() {
    QStringList roots{QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString mountPoint = volume.rootPath();
        for (const char* place : {"/media/", "/run/media/", "/mnt/"}) {
            if (mountPoint.startsWith(QLatin1String(place)) && volume.isReady())
                roots << mountPoint;
        }
    }
    return roots;
}

} // namespace MovieWalk
