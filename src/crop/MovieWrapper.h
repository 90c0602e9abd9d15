#pragma once

#include "platform/MovieToolbox.h"

#include <QImage>
#include <QString>
#include <memory>

// One movie file opened for still frames. A wrapper lives for one frame request: every request opens the
// file again and closes it when the wrapper goes, so nothing is cached between requests.
class MovieWrapper final {
public:
    // Throws InternalInconsistencyException: "movieWrapperFromPath:" for an empty path, else the failed
    // opening call ("OpenMovieFile", "NewMovieFromFile").
    static std::unique_ptr<MovieWrapper> movieWrapperFromPath(const QString& path);

    ~MovieWrapper();
    MovieWrapper(const MovieWrapper&) = delete;
    MovieWrapper& operator=(const MovieWrapper&) = delete;

    // In the movie's own time units.
    qint64 duration() const;
    // The picture at a time value, of the movie's natural size. Throws "GetMoviePict" or "GetHandleSize".
    QImage imageAtTimeValue(qint64 timeValue);

private:
    explicit MovieWrapper(std::unique_ptr<MovieToolbox::Movie> movie);
    std::unique_ptr<MovieToolbox::Movie> itsMovie;
};

// The time value a fraction of a duration falls on: the duration in single precision times the fraction,
// truncated toward zero (1001 at 0.05 gives 50).
qint64 stillFrameTime(qint64 duration, float fraction);

// The frame request of the main and crop controllers: the picture of the movie at `pathToQTMovie` at
// `fraction` (0 to 1) of its duration. The file is opened and closed for this one request. Throws
// InternalInconsistencyException naming the failed call; the caller then keeps the picture it shows.
QImage giveMeImageAt(const QString& pathToQTMovie, float fraction);
