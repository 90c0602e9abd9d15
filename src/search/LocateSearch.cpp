/*
 * Picks a locate program whose database is recent enough and runs it once per movie kind,
 * collecting the NUL-separated paths it prints. installedCandidates probes fixed program names and
 * database files, and chooseLocator takes the first usable one. findMoviePaths shares one deadline
 * across all runs, giving each run the time still left. A run that does not start or does not exit
 * normally discards the whole search.
 */
#include "search/LocateSearch.h"

#include "formats/SourceKinds.h"
#include "platform/CaptureRun.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>

namespace LocateSearch {

bool isCurrent(const QDateTime& databaseModified, const QDateTime& now) {
    if (!databaseModified.isValid())
        return false;
    // secsTo is negative for a database dated after now, which still counts as current; 72 hours
    // is 259,200 seconds, with that age itself allowed.
    const qint64 age = databaseModified.secsTo(now);
    return age <= std::chrono::duration_cast<std::chrono::seconds>(kMaximumDatabaseAge).count();
}

std::optional<Locator> chooseLocator(const QList<Candidate>& candidates, const QDateTime& now) {
    // The order of the list decides precedence: an earlier usable candidate wins even when a later
    // one has a newer database.
    for (const Candidate& candidate : candidates) {
        if (!candidate.program.isEmpty() && isCurrent(candidate.databaseModified, now))
            return Locator{candidate.program, candidate.database};
    }
    return std::nullopt;
}

QList<Candidate> installedCandidates() {
    const auto candidate = [](const char* program, const char* database) {
        const QFileInfo facts{QLatin1String(database)};
        // findExecutable gives an empty string when the program is not on the PATH, which
        // chooseLocator treats as not installed. A missing database gets an invalid date, so it is
        // never current.
        return Candidate{QStandardPaths::findExecutable(QLatin1String(program)), facts.absoluteFilePath(),
                         facts.exists() ? facts.lastModified() : QDateTime()};
    };
    return {candidate("plocate", "/var/lib/plocate/plocate.db"),
            candidate("locate", "/var/lib/plocate/plocate.db"),
            candidate("locate", "/var/lib/mlocate/mlocate.db"),
            candidate("locate", "/var/cache/locate/locatedb")};
}

QStringList arguments(const QString& namePattern) {
    return {QStringLiteral("--existing"), QStringLiteral("--basename"), QStringLiteral("--ignore-case"),
            QStringLiteral("--null"), namePattern};
}

QStringList pathsOfListing(const QByteArray& listing) {
    QStringList paths;
    // Empty pieces, such as the one after the final NUL, are dropped.
    for (const QByteArray& piece : listing.split('\0')) {
        if (!piece.isEmpty())
            paths << QString::fromUtf8(piece);
    }
    return paths;
}

std::optional<QStringList> findMoviePaths(const Locator& locator, std::chrono::milliseconds timeBound) {
    const QDeadlineTimer deadline(timeBound);
    QStringList paths;
    for (const SourceKinds::Kind& kind : SourceKinds::kKinds) {
        // When the shared deadline has expired, remainingTime gives 0, so the floor of 1 ms still
        // passes a positive bound to each later run.
        const int remaining = static_cast<int>(qMax<qint64>(1, deadline.remainingTime()));
        const CaptureResult run = runToCompletion(locator.program, arguments(SourceKinds::indexPattern(kind)),
                                                  CaptureChannels::StandardOutput, remaining);
        // locate answers 1 when nothing matched; only a program that could not run at all is a failure.
        if (!run.started || !run.normalExit)
            return std::nullopt;
        // Each kind's paths are appended after those of the kinds before it.
        paths << pathsOfListing(run.output);
    }
    return paths;
}

} // namespace LocateSearch
