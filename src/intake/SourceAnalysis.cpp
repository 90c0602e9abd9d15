#include "intake/SourceAnalysis.h"

#include "crop/MovieWrapper.h"
#include "formats/SourceKinds.h"
#include "platform/FormatDescription.h"
#include "platform/MovieToolbox.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"
#include "rules/DurationText.h"
#include "rules/NameText.h"
#include "rules/OutputDimensions.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <filesystem>
#include <future>

namespace {

// Something that exists but is no plain file, a symbolic link followed: a named pipe would keep the movie
// toolbox and ffmpeg waiting for a writer. Missing files and folders are the toolbox's to refuse.
bool isSpecialFile(const QString& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path.toStdString(), error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
           !std::filesystem::is_directory(status);
}

// A movie whose header promises frames that its media data does not hold is refused now, rather than
// failing in the middle of a job. The first picture that decodes is enough: damaged frames before it
// are skipped, as the conversion skips them.
bool hasDecodablePicture(MovieToolbox::Movie& movie) {
    try {
        return !movie.pictureAt(0).isNull();
    } catch (const InternalInconsistencyException&) {
        return false;
    }
}

// Steps 2 to 6: the toolbox's facts and the form texts made of them. False when the file is refused.
bool readMovieFacts(SourceAnalysis& analysis) {
    std::unique_ptr<MovieToolbox::Movie> movie;
    try {
        movie = MovieToolbox::openMovie(analysis.path);
    } catch (const InternalInconsistencyException& failure) {
        analysis.unreadableReason = UnreadableReason::NotAMovie;
        analysis.movieFailure = failure.description();
        return false;
    }
    if (!movie->hasVideo() || movie->box().isEmpty()) {
        analysis.unreadableReason = UnreadableReason::NoPicture;
        return false;
    }
    analysis.duration = movie->duration();
    analysis.timeScale = movie->timeScale();
    analysis.seconds = movie->seconds();
    analysis.wholeSeconds = static_cast<int>(analysis.duration / analysis.timeScale);
    analysis.size = movie->box();
    analysis.rotation = movie->rotation();
    analysis.frameCount = movie->frameCount();
    analysis.frameRate = movie->frameRate();
    analysis.referenceMovie = movie->isReferenceMovie();
    if (analysis.frameCount <= 0 || !hasDecodablePicture(*movie)) {
        analysis.unreadableReason = UnreadableReason::NoDecodablePicture;
        return false;
    }
    if (!isPlausiblePicture(analysis.size, analysis.frameRate)) {
        analysis.unreadableReason = UnreadableReason::ImplausiblePicture;
        return false;
    }

    const QString fileName = QFileInfo(analysis.path).fileName();
    analysis.dureeField = secondesToMencoderFormat(analysis.wholeSeconds);
    analysis.dimensionsField = sourceSizeText(analysis.size.width(), analysis.size.height());
    analysis.nameField = shortenedName(fileName);
    analysis.nameToolTip = fileName;
    analysis.framerateField = framerateText(analysis.frameRate);
    analysis.stillFrameTime = stillFrameTime(analysis.duration, analysis.stillFrameFraction);
    return true;
}

struct Description {
    QString toolPath;
    QStringList toolArguments;
    bool quickTime = false;
    AnalysisOutcome refusal = AnalysisOutcome::Loaded; // ToolMissing or ToolFailed when nothing was described
    QString text;
};

// Step 7: the description `ffmpeg -i SOURCE` gives of the source, made in this process by the same
// libraries, with data references followed in a QuickTime file (ffmpeg's other readers refuse the option).
// The record names the equivalent command, for the log. The conversion runs the tool itself, so a resources
// folder without it, or with one that cannot be run, refuses the source now rather than in the middle of
// a job; nothing is described then.
Description describeSource(const QString& source) {
    Description description;
    description.toolPath = ResourcesDir::path(QStringLiteral("ffmpeg"));
    description.quickTime = MovieToolbox::probesAsQuickTime(source);
    if (description.quickTime)
        description.toolArguments << QStringLiteral("-enable_drefs") << QStringLiteral("1");
    description.toolArguments << QStringLiteral("-i") << source;
    const QFileInfo tool(description.toolPath);
    if (!tool.exists())
        description.refusal = AnalysisOutcome::ToolMissing;
    else if (!tool.isFile() || !tool.isExecutable())
        description.refusal = AnalysisOutcome::ToolFailed;
    else
        description.text = FormatDescription::describe(source, description.quickTime);
    return description;
}

// False when the source could not be described.
bool takeDescription(SourceAnalysis& analysis, const Description& description) {
    analysis.toolPath = description.toolPath;
    analysis.toolArguments = description.toolArguments;
    analysis.quickTime = description.quickTime;
    analysis.toolOutput = description.text;
    if (description.refusal == AnalysisOutcome::Loaded)
        return true;
    analysis.outcome = description.refusal;
    return false;
}

} // namespace

SourceAnalysis analyseSource(const QString& path) {
    SourceAnalysis analysis;
    analysis.path = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
    if (isSpecialFile(analysis.path)) {
        analysis.unreadableReason = UnreadableReason::NotARegularFile;
        return analysis;
    }

    // The toolbox reads the movie on its own thread while it is described on this one: both read the
    // same file, and the analysis takes about as long as the longer of the two. Only the reading thread
    // touches the record until it has finished.
    auto movieRead = std::async(std::launch::async, readMovieFacts, std::ref(analysis));
    const Description description = describeSource(analysis.path);
    const bool movieOpened = movieRead.get();
    const bool described = takeDescription(analysis, description);
    if (!movieOpened) {
        analysis.outcome = AnalysisOutcome::Unreadable;
        return analysis;
    }
    if (!described)
        return analysis;

    const FfmpegInfo info = readFfmpegInfo(analysis.toolOutput);
    analysis.info = info;
    analysis.HZ48000 = info.hz48000;
    if (info.codecParametersNotFound) {
        analysis.outcome = AnalysisOutcome::Unreadable;
        analysis.unreadableReason = UnreadableReason::CodecParametersNotFound;
        return analysis;
    }
    const QString unknown = Strings::text("KestraneCTRL5");
    analysis.needChangeYuv = info.needChangeYuv;
    analysis.hasAudio = info.hasAudio;
    analysis.codecField = codecFieldText(info, unknown);
    analysis.codecReadable = info.directlyReadable;
    analysis.bitrateField = bitrateFieldText(info, unknown);
    analysis.bitrateValue = info.hasBitrate ? info.bitrateKbps : 0;

    analysis.offerSelfContainedCopy =
        offersSelfContainedCopy(analysis.path, analysis.bitrateValue, analysis.referenceMovie);
    if (analysis.offerSelfContainedCopy) {
        const QFileInfo source(analysis.path);
        analysis.copyFolder = source.absolutePath();
        analysis.proposedCopyName = selfContainedCopyName(source.fileName());
    } else {
        analysis.turnDvInterOn = !analysis.codecReadable;
    }
    analysis.outcome = AnalysisOutcome::Loaded;
    return analysis;
}

bool isPlausiblePicture(const QSize& size, double framesPerSecond) {
    // The largest pictures the encoders take, and rates up to a phone's slowest slow motion.
    constexpr int largestSide = 16384;
    constexpr double fastestRate = 1000.0;
    return size.width() > 0 && size.height() > 0 && size.width() <= largestSide &&
           size.height() <= largestSide && std::isfinite(framesPerSecond) && framesPerSecond > 0 &&
           framesPerSecond <= fastestRate;
}

QString framerateText(double framesPerSecond) {
    const double rate = std::isfinite(framesPerSecond) && framesPerSecond > 0 ? framesPerSecond : 0.0;
    return QLocale::c().toString(rate, 'f', 2) + QStringLiteral(" fps");
}

namespace {

QString unreadableReasonText(const SourceAnalysis& analysis) {
    switch (analysis.unreadableReason) {
    case UnreadableReason::NotAMovie:
        return Strings::text(analysis.movieFailure == QLatin1String("OpenMovieFile") ? "KestraneCTRL53"
                                                                                     : "KestraneCTRL54");
    case UnreadableReason::NoPicture:
        return Strings::text("KestraneCTRL55");
    case UnreadableReason::NoDecodablePicture:
        return Strings::text("KestraneCTRL56");
    case UnreadableReason::NotARegularFile:
        return Strings::text("SourceRefusal1");
    case UnreadableReason::ImplausiblePicture:
        return Strings::text("SourceRefusal2")
            .arg(sourceSizeText(analysis.size.width(), analysis.size.height()),
                 framerateText(analysis.frameRate));
    case UnreadableReason::CodecParametersNotFound:
    case UnreadableReason::None:
        break;
    }
    return Strings::text("KestraneCTRL4");
}

} // namespace

AnalysisFailureText analysisFailureText(const SourceAnalysis& analysis) {
    switch (analysis.outcome) {
    case AnalysisOutcome::ToolMissing:
        return {Strings::text("KestraneCTRL50"), Strings::text("KestraneCTRL51").arg(analysis.toolPath)};
    case AnalysisOutcome::ToolFailed:
        return {Strings::text("KestraneCTRL50"), Strings::text("KestraneCTRL52").arg(analysis.toolPath)};
    case AnalysisOutcome::Unreadable:
    case AnalysisOutcome::Loaded:
        break;
    }
    return {Strings::text("KestraneCTRL3"), unreadableReasonText(analysis)};
}

bool offersSelfContainedCopy(const QString& path, int bitrateValue, bool referenceMovie) {
    return SourceKinds::isQuickTimeName(path) && (bitrateValue <= 9 || referenceMovie);
}

QString selfContainedCopyName(const QString& fileName) {
    return QStringLiteral("%1 (%2).mov")
        .arg(QFileInfo(fileName).completeBaseName(), Strings::text("KestraneCTRL49"));
}
