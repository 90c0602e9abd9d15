#include "intake/SourceAnalysis.h"

#include "app/DurationText.h"
#include "app/NameText.h"
#include "app/OutputDimensions.h"
#include "crop/MovieWrapper.h"
#include "platform/CaptureRun.h"
#include "platform/MovieToolbox.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"

#include <QFileInfo>
#include <QLocale>

namespace {

// ffmpeg describes a file in well under a second; a minute means it hangs (a stalled network volume).
constexpr int kToolTimeoutMs = 60000;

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
    analysis.frameCount = movie->frameCount();
    analysis.frameRate =
        analysis.seconds > 0 ? static_cast<double>(analysis.frameCount) / analysis.seconds : 0;
    analysis.referenceMovie = movie->isReferenceMovie();
    analysis.quickTime = movie->isQuickTime();

    const QString fileName = QFileInfo(analysis.path).fileName();
    analysis.dureeField = secondesToMencoderFormat(analysis.wholeSeconds);
    analysis.dimensionsField = sourceSizeText(analysis.size.width(), analysis.size.height());
    analysis.nameField = shortenedName(fileName);
    analysis.nameToolTip = fileName;
    analysis.framerateField = framerateText(analysis.frameCount, analysis.seconds);
    analysis.stillFrameTime = stillFrameTime(analysis.duration, analysis.stillFrameFraction);
    return true;
}

// Step 7. False when the tool is missing or did not give a description.
bool runFfmpeg(SourceAnalysis& analysis) {
    analysis.toolPath = ResourcesDir::path(QStringLiteral("ffmpeg"));
    if (!QFileInfo::exists(analysis.toolPath)) {
        analysis.outcome = AnalysisOutcome::ToolMissing;
        return false;
    }
    if (analysis.quickTime)
        analysis.toolArguments << QStringLiteral("-enable_drefs") << QStringLiteral("1");
    analysis.toolArguments << QStringLiteral("-i") << analysis.path;
    const CaptureResult run = runToCompletion(analysis.toolPath, analysis.toolArguments,
                                              CaptureChannels::StandardOutputAndError, kToolTimeoutMs);
    analysis.toolOutput = QString::fromUtf8(run.output);
    // Its exit status says nothing ("-i" alone always ends in an error), but a tool that never ran,
    // crashed, hung or said nothing has not described the source.
    if (!run.started || !run.normalExit || analysis.toolOutput.trimmed().isEmpty()) {
        analysis.outcome = AnalysisOutcome::ToolFailed;
        return false;
    }
    return true;
}

} // namespace

SourceAnalysis analyseSource(const QString& path) {
    SourceAnalysis analysis;
    analysis.path = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();

    if (!readMovieFacts(analysis)) {
        analysis.outcome = AnalysisOutcome::Unreadable;
        return analysis;
    }
    if (!runFfmpeg(analysis))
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

QString framerateText(qint64 frames, double seconds) {
    const double rate = seconds > 0 ? static_cast<double>(frames) / seconds : 0.0;
    return QLocale::c().toString(rate, 'f', 2) + QStringLiteral(" fps");
}

bool offersSelfContainedCopy(const QString& path, int bitrateValue, bool referenceMovie) {
    return path.toLower().endsWith(QLatin1String(".mov")) && (bitrateValue <= 9 || referenceMovie);
}

QString selfContainedCopyName(const QString& fileName) {
    return QStringLiteral("%1 (%2).mov")
        .arg(QFileInfo(fileName).completeBaseName(), Strings::text("KestraneCTRL49"));
}
