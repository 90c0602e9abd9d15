/*
 * Opens a movie for one frame request. giveMeImageAt builds a wrapper, reads the duration, turns
 * the fraction into a time value and takes the picture there. The wrapper closes the file when it
 * leaves scope at the function's end.
 */
#include "crop/MovieWrapper.h"

#include <QtGlobal>

std::unique_ptr<MovieWrapper> MovieWrapper::movieWrapperFromPath(const QString& path) {
    if (path.isEmpty())
        throw InternalInconsistencyException(QStringLiteral("movieWrapperFromPath:"));
    // The constructor is private, so the wrapper is built with new rather than make_unique.
    return std::unique_ptr<MovieWrapper>(new MovieWrapper(MovieToolbox::openMovie(path)));
}

MovieWrapper::MovieWrapper(std::unique_ptr<MovieToolbox::Movie> movie)
    : itsMovie(std::move(movie)) {}

MovieWrapper::~MovieWrapper() = default;

qint64 MovieWrapper::duration() const {
    return itsMovie->duration();
}

QImage MovieWrapper::imageAtTimeValue(qint64 timeValue) {
    return itsMovie->pictureAt(timeValue);
}

qint64 stillFrameTime(qint64 duration, float fraction) {
    // The product is formed in float, whose 24-bit significand rounds durations above 16777216
    // units before the truncation.
    return static_cast<qint64>(static_cast<float>(duration) * fraction);
}

QImage giveMeImageAt(const QString& pathToQTMovie, float fraction) {
    const std::unique_ptr<MovieWrapper> myMovWrap = MovieWrapper::movieWrapperFromPath(pathToQTMovie);
    return myMovWrap->imageAtTimeValue(stillFrameTime(myMovWrap->duration(), fraction));
}
