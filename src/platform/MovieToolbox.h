#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <exception>
#include <memory>

// A failed movie call. Its description is the name of the call that failed ("OpenMovieFile",
// "NewMovieFromFile", "GetMoviePict", "GetHandleSize", "movieWrapperFromPath:"), which is what the log
// and the callers show; the caller keeps the picture it had.
class InternalInconsistencyException final : public std::exception {
public:
    explicit InternalInconsistencyException(const QString& description);

    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_description;
    QByteArray m_what;
};

// The movie facts and still frames the application reads itself, in-process, on FFmpeg's libraries:
// duration and time scale, the display box, the frame count of the visual media, the picture at a time,
// and whether the movie's media lies in other files (a reference movie).
namespace MovieToolbox {

class Movie final {
public:
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    // Duration in the movie's own time units, and how many of them make one second. The units are those
    // of the visual media when it counts in whole fractions of a second, microseconds otherwise.
    qint64 duration() const;
    qint64 timeScale() const;
    // The exact duration in seconds (duration / timeScale, not truncated).
    double seconds() const;

    // Width and height of the picture as shown: the coded size, stretched to the display size of a
    // QuickTime track header when it differs, then turned by the track's rotation (a phone's portrait
    // movie is stored landscape). Empty when the movie has no picture.
    QSize box() const;
    bool hasVideo() const;

    // Degrees (0, 90, 180 or 270) the stored picture turns clockwise to stand upright, from the track's
    // display matrix; the quarter turn nearest to it, as ffmpeg turns the picture when it converts.
    int rotation() const;

    // The number of frames of the visual media. Containers that index every sample (QuickTime, MP4) and
    // raw DV (frames of one fixed size) answer without reading the media; any other container is counted
    // by demuxing its packets, never decoding them.
    qint64 frameCount();

    // Frames per second of the picture track itself: its frames over its own duration, whatever the
    // other tracks (sound, timecode, metadata) last, however edits and time scales lay them out. The
    // average rate of a movie with variable frame timing. 0 when the track has no frame.
    double frameRate();

    // The picture shown at `timeValue` (movie time units): the last frame that starts at or before it,
    // decoded forward from the key frame before, turned upright. Its size is box(). Throws "GetMoviePict"
    // when no picture can be decoded, "GetHandleSize" when the picture comes out empty.
    QImage pictureAt(qint64 timeValue);

    // True when a track's data references point to other files: a reference movie, whose media must be
    // copied into a self-contained movie before the conversion tools can read it.
    bool isReferenceMovie() const;

    // The container libavformat recognised ("mov,mp4,m4a,3gp,3g2,mj2", "dv"...), and whether it is the
    // QuickTime family, the only one with data references (and ffmpeg's "enable_drefs" option).
    QString formatName() const;
    bool isQuickTime() const;

private:
    friend std::unique_ptr<Movie> openMovie(const QString& path);
    struct Private;
    explicit Movie(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

// Whether libavformat, probing the first bytes of the file at `path`, takes it for a QuickTime file;
// false for any other container and for a file it cannot probe. Cheap: the header is all it reads.
bool probesAsQuickTime(const QString& path);

// Opens the movie at `path` for reading, following its data references to other files. Throws
// "OpenMovieFile" when the file cannot be opened (missing, a folder, not readable) and "NewMovieFromFile"
// when it holds no movie libavformat can read.
std::unique_ptr<Movie> openMovie(const QString& path);

} // namespace MovieToolbox
