/*
 * Manages the temporary project folder a job works in, placed beside the destination, and the move
 * of the finished movie out of it. pathFor and isProjectFolderName share one naming scheme:
 * "KestrTMP", the start time as 14 digits, an optional "-N" for retries, and ".kestrtmp". create
 * tries those names in turn, placeResult renames the result onto the destination, and remove
 * deletes the folder with everything in it.
 */
#include "pipeline/ProjectFolder.h"

#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>

namespace ProjectFolder {

namespace {
constexpr int kMaxAttempts = 1000;
}

QString pathFor(const QString& destination, const QDateTime& start, int attempt) {
    const QString folder = QFileInfo(destination).path();
    const QString stamp = start.toString(QStringLiteral("yyyyMMddHHmmss"));
    // The first attempt has no suffix; attempt 3 adds "-3", which isProjectFolderName's pattern
    // accepts.
    const QString suffix = attempt > 1 ? QStringLiteral("-%1").arg(attempt) : QString();
    return QStringLiteral("%1/KestrTMP%2%3.kestrtmp").arg(folder, stamp, suffix);
}

bool isProjectFolderName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^KestrTMP\\d{14}(-\\d+)?\\.kestrtmp$"));
    return pattern.match(name).hasMatch();
}

QString create(const QString& destination, const QDateTime& start) {
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const QString path = pathFor(destination, start, attempt);
        if (QDir().mkdir(path))
            return path;
        // A failed mkdir with nothing at the path is not a name clash, so later numbers would fail
        // too. When something is there, the next number is tried, up to 1000 attempts.
        if (!QFileInfo::exists(path))
            return {}; // not a name clash: the folder cannot be written
    }
    return {};
}

QString resultPath(const QString& pathProjet, const QString& destination) {
    // Only the last suffix is kept: "clip.tar.mkv" gives "result.mkv", and a destination without a
    // suffix gives "result".
    const QString suffix = QFileInfo(destination).suffix();
    return pathProjet + (suffix.isEmpty() ? QStringLiteral("/result") : QStringLiteral("/result.") + suffix);
}

QString placeResult(const QString& resultPath, const QString& destination, bool mayReplace) {
    if (!mayReplace) {
        // The name is taken atomically where the file system can; elsewhere (FAT, some network shares) it is
        // looked at just before.
        const QByteArray from = QFile::encodeName(resultPath);
        const QByteArray to = QFile::encodeName(destination);
        // RENAME_NOREPLACE fails with EEXIST instead of replacing an existing destination, so the
        // check and the rename are one step.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return {};
        if (errno == EEXIST || QFileInfo::exists(destination))
            return Strings::text("JobResult3");
        // These errors mean the file system lacks no-replace renames, so control falls through to
        // a plain rename after the existence check. Any other error is returned as the system's
        // text.
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return QString::fromLocal8Bit(std::strerror(errno));
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(resultPath).toStdString(),
                            QFile::encodeName(destination).toStdString(), error);
    // An empty string means the movie is in place; otherwise the string holds the reason.
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

bool remove(const QString& pathProjet) {
    // An empty path counts as success, and so does a folder that no longer exists.
    if (pathProjet.isEmpty())
        return true;
    QDir folder(pathProjet);
    if (!folder.exists())
        return true;
    return folder.removeRecursively();
}

} // namespace ProjectFolder
