/*
 * Keeps, for each running job, a small file holding its project folder's path under an exclusive
 * flock, so another process can tell a living job's entry from an abandoned one by whether the
 * lock can be taken. hold creates and locks the entry, writes the path and renames the file into
 * place, and the Entry it returns keeps the descriptor open until destroyed. removeAbandoned takes
 * each lock that is free, deletes the project folder the entry names and then the entry itself.
 */
#include "pipeline/JobRegistry.h"

#include "pipeline/ProjectFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace JobRegistry {
namespace {

const QString kEntrySuffix = QStringLiteral(".job");
// An entry is written under this suffix, locked, and only then renamed: a sweep never sees an entry whose
// lock is not yet taken.
const QString kUnfinishedSuffix = QStringLiteral(".new");

// The descriptor is opened close-on-exec so that tools a job starts do not inherit it and hold the
// lock past the program's end. With wait false, a lock held elsewhere makes this return -1 at
// once.
int openLocked(const QString& path, int flags, bool wait) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return -1;
    if (::flock(descriptor, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Retries reads cut short by a signal; end of file or any other read error ends the loop with what
// was read so far.
QByteArray readAll(int descriptor) {
    QByteArray contents;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return contents;
        contents.append(buffer, count);
    }
}

// Loops because write may take only part of the buffer; a write of 0 bytes, or an error other than
// EINTR, counts as failure.
bool writeAll(int descriptor, const QByteArray& contents) {
    qsizetype written = 0;
    while (written < contents.size()) {
        const ssize_t count = ::write(descriptor, contents.constData() + written, contents.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

// Only what a job creates is ever deleted: a folder of a project folder's name, not a link to one.
bool removesSafely(const QString& pathProjet) {
    const QFileInfo folderInfo(pathProjet);
    if (!folderInfo.isAbsolute() || folderInfo.isSymLink() || !folderInfo.isDir() ||
        !ProjectFolder::isProjectFolderName(folderInfo.fileName()))
        return false;
    return ProjectFolder::remove(pathProjet);
}

} // namespace

Entry::Entry(int descriptor, QString path)
    : m_descriptor(descriptor)
    , m_path(std::move(path)) {}

Entry::~Entry() {
    // Unlinked while still locked, so that no sweep reads an entry whose folder is already gone.
    QFile::remove(m_path);
    ::close(m_descriptor);
}

QString folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Kestrane/jobs");
}

std::unique_ptr<Entry> hold(const QString& pathProjet) {
    if (!QDir().mkpath(folder()))
        return nullptr;
    // The process id and a random 64-bit number in hex keep names apart across processes and
    // within one, and O_EXCL makes a clash fail rather than share a file.
    const QString name =
        QStringLiteral("%1-%2").arg(::getpid()).arg(QRandomGenerator::global()->generate64(), 0, 16);
    const QString unfinished = folder() + QLatin1Char('/') + name + kUnfinishedSuffix;
    const QString entry = folder() + QLatin1Char('/') + name + kEntrySuffix;
    const int descriptor = openLocked(unfinished, O_WRONLY | O_CREAT | O_EXCL, true);
    if (descriptor < 0)
        return nullptr;
    // On failure the half-made entry is removed before its lock is dropped, so no sweep finds it
    // with its path only partly written.
    if (!writeAll(descriptor, pathProjet.toUtf8()) || !QFile::rename(unfinished, entry)) {
        QFile::remove(unfinished);
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<Entry>(descriptor, entry);
}

QStringList removeAbandoned() {
    QStringList removed;
    const QDir entries(folder());
    // Unfinished .new entries are swept too: one whose lock is free was left by a process that
    // ended between creating and renaming it.
    const QStringList names = entries.entryList(
        {QLatin1Char('*') + kEntrySuffix, QLatin1Char('*') + kUnfinishedSuffix}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QString path = entries.filePath(name);
        const int descriptor = openLocked(path, O_RDONLY, false);
        if (descriptor < 0)
            continue; // a living job holds it, or it is gone already
        const QString pathProjet = QString::fromUtf8(readAll(descriptor));
        // An empty entry or a folder already gone is passed over, but the entry is still removed
        // below.
        if (!pathProjet.isEmpty() && QFileInfo::exists(pathProjet) && removesSafely(pathProjet)) {
            qInfo("Kestrane: removed %s, left by a job whose program had ended", qUtf8Printable(pathProjet));
            removed << pathProjet;
        }
        // The entry file is removed while its lock is still held, in the same order as in the
        // destructor.
        QFile::remove(path);
        ::close(descriptor);
    }
    return removed;
}

} // namespace JobRegistry
