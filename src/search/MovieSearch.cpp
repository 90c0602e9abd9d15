/*
 * Finds movies through the locate index when that is allowed and usable. It walks the folders
 * instead when there is no current index or the locate program cannot run. Either way,
 * SearchOutput::groupedOutput turns the paths into grouped output, and only the walk sees the
 * cancel flag.
 */
#include "search/MovieSearch.h"

#include "search/LocateSearch.h"
#include "search/MovieWalk.h"
#include "search/SearchOutput.h"

#include <QDateTime>

MovieSearchOptions MovieSearchOptions::systemWide() {
    MovieSearchOptions options;
    options.roots = MovieWalk::defaultRoots();
    return options;
}

namespace MovieSearch {

QByteArray findMovies(const MovieSearchOptions& options, const std::atomic_bool* cancel) {
    if (options.useLocate) {
        const auto locator =
            LocateSearch::chooseLocator(LocateSearch::installedCandidates(), QDateTime::currentDateTime());
        // With no installed, current index, the walk runs without a warning; the warning is kept
        // for a locate that was chosen but failed.
        if (locator) {
            if (const auto paths = LocateSearch::findMoviePaths(*locator, options.timeBound))
                return SearchOutput::groupedOutput(*paths);
            qWarning("Kestrane: %s could not search, walking the folders instead",
                     qPrintable(locator->program));
        }
    }
    // The walk starts its own deadline of timeBound, separate from the one the locate runs used.
    const MovieWalk::Result walked = MovieWalk::walk(options.roots, options.timeBound, cancel);
    // An incomplete walk still returns the paths it found so far.
    if (!walked.complete)
        qWarning("Kestrane: the movie search stopped after its time bound; the list may be incomplete");
    return SearchOutput::groupedOutput(walked.paths);
}

} // namespace MovieSearch
