#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// The search through the system's file-name index (plocate, or another locate), used when one is installed
// and its database is current.
namespace LocateSearch {

struct Locator {
    QString program;  // the full path of the locate program
    QString database; // the database it reads by default
};

// What is known of one possible locate: where its program was found (empty: not installed) and when its
// database was last written (invalid: no database).
struct Candidate {
    QString program;
    QString database;
    QDateTime databaseModified;
};

// The index is updated daily; one older than this has missed several updates and would hide new movies.
inline constexpr std::chrono::hours kMaximumDatabaseAge{72};

bool isCurrent(const QDateTime& databaseModified, const QDateTime& now);

// The first candidate that is installed and whose database is current.
std::optional<Locator> chooseLocator(const QList<Candidate>& candidates, const QDateTime& now);

// plocate, then locate, with the databases Debian gives them.
QList<Candidate> installedCandidates();

// The arguments asking for the existing files whose name matches a pattern ("*.mov") whatever its case,
// separated by NUL bytes so that names holding a line break come whole.
QStringList arguments(const QString& namePattern);

// Runs the locate once for each kind of movie, in the order of their list; nothing when the program cannot
// run.
std::optional<QStringList> findMoviePaths(const Locator& locator, std::chrono::milliseconds timeBound);

// The paths in a NUL-separated listing.
QStringList pathsOfListing(const QByteArray& listing);

} // namespace LocateSearch
