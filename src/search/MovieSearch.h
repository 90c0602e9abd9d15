#pragma once

#include <QByteArray>
#include <QStringList>
#include <atomic>
#include <chrono>

// The movie search behind the search window: every file the system can find whose extension is one of the
// movie kinds Kestrane reads, whatever its case, as one absolute path a line grouped by kind.
struct MovieSearchOptions {
    bool useLocate = true; // ask the file-name index first, when it is installed and current
    QStringList roots;     // where the walk looks when the index cannot answer
    std::chrono::milliseconds timeBound{10000}; // for the index, and again for the walk

    // The index, then the home folder and the user's mounted volumes.
    static MovieSearchOptions systemWide();
};

namespace MovieSearch {

QByteArray findMovies(const MovieSearchOptions& options, const std::atomic_bool* cancel = nullptr);

} // namespace MovieSearch
