#pragma once

#include "intake/FfmpegInfo.h"

#include <QSize>
#include <QString>
#include <QStringList>

// The analysis of a source movie, shared by the desktop controller (fileAnalysis:) and kestrane-cli. It
// reads the movie toolbox's facts and ffmpeg's description of the source: the text `ffmpeg -i SOURCE` prints
// (with "-enable_drefs 1" before it for a QuickTime file, so that a reference movie's tracks are read;
// ffmpeg's other readers refuse the option), made in this process by the libraries ffmpeg is built on
// rather than by starting it, which would cost more than the rest of the analysis. It returns a plain
// record of everything the main form shows and every decision taken, in the order the controller applies
// them. It shows nothing, asks nothing and writes no setting: the alerts, the form, the still frame and the
// "withAudio" / "HideAlertDV" defaults are the controller's.
//
// How the controller walks the record (the numbers are those of the comments below):
//   1     debutAnalyse; pathToQTMovie = path.
//   2-7   done here. If outcome is not Loaded: beep, the alert of the outcome, finAnalyse, reinitAll; end.
//   8-13  HZ48000, hasAudio ("withAudio" = hasAudio), needChangeYuv, codecField in black when
//         codecReadable else red, bitrateField, and the fields of steps 3-6.
//   14    finAnalyse; filmPreview = giveMeImageAt(path, stillFrameFraction) (keep the old picture when it
//         throws); dimSameSource:; updateVideoBitrate:.
//   15    if offerSelfContainedCopy: the reference-movie question; "No" resets the form; "Yes" opens the
//         save panel in copyFolder proposing proposedCopyName, and a confirmed name starts the copy. End.
//   16    dvInter = turnDvInterOn; when it is on and "HideAlertDV" is not true, the DV-intermediate notice,
//         whose alternate button stores true for "HideAlertDV".

enum class AnalysisOutcome {
    Loaded,
    // The unreadable-source alert (message "KestraneCTRL3", informative "KestraneCTRL4", "OK").
    Unreadable,
    // ffmpeg is not in the resources folder (toolPath names where it was looked for). The source is not
    // described: its conversion would need the tool.
    ToolMissing,
    // ffmpeg is in the resources folder but is no program that can be run (not executable, a folder). The
    // source is not described, for the same reason.
    ToolFailed,
};

enum class UnreadableReason {
    None,
    // The movie toolbox could not open the file at all (movieFailure names the call that failed).
    NotAMovie,
    // The file opens as a container but holds no picture to convert (only sound, text, metadata...).
    NoPicture,
    // The picture track is there, but not one of its frames can be decoded (media data zeroed, cut off,
    // or shorter than one frame).
    NoDecodablePicture,
    // ffmpeg's description says "could not find codec parameters" of the picture.
    CodecParametersNotFound,
    // A pipe, a device or a socket: reading it could block for ever, and it is no movie file anyway.
    NotARegularFile,
    // The header describes a picture no camera records (no frame rate, a width of 65,440): it is damaged,
    // and the conversion would fail inside the tools later.
    ImplausiblePicture,
};

struct SourceAnalysis {
    AnalysisOutcome outcome = AnalysisOutcome::Unreadable;
    UnreadableReason unreadableReason = UnreadableReason::None;
    QString movieFailure;

    // 1. The source's absolute path, for pathToQTMovie.
    QString path;

    // 2-6. The movie toolbox: duration in the movie's units, exact and whole seconds, display size (the
    // picture upright, as shown), frame count and rate of the picture track, and the form texts made of them.
    qint64 duration = 0;
    qint64 timeScale = 1;
    double seconds = 0;
    int wholeSeconds = 0;
    QSize size;
    int rotation = 0; // degrees the stored picture turns clockwise to stand upright
    qint64 frameCount = 0;
    double frameRate = 0;
    bool referenceMovie = false; // tracks whose media lies in other files
    bool quickTime = false;      // a QuickTime file (ffmpeg then follows its data references)
    QString dureeField;          // "hh:mm:ss" of wholeSeconds
    QString dimensionsField;     // "%d x %d pixels"
    QString nameField;           // the file name, shortened beyond 17 characters
    QString nameToolTip;         // the whole file name
    QString framerateField;      // "%.2f fps" of frameRate, C locale

    // 7. ffmpeg's description: the tool of the resources folder, the arguments of the equivalent command
    // (for the log; the tool is not started), and the text it would print, without its banner and its
    // closing "At least one output file must be specified". Empty when the tool is missing or unusable.
    QString toolPath;
    QStringList toolArguments;
    QString toolOutput;

    // 8-13. What the description says, and the form texts made of it.
    FfmpegInfo info;
    bool HZ48000 = false;
    bool hasAudio = false;
    bool needChangeYuv = true;
    QString codecField; // display name, or the "KestraneCTRL5" text
    bool codecReadable = false;
    QString bitrateField; // "%d kbit/s", or the "KestraneCTRL5" text
    int bitrateValue = 0; // the integer bitrateField's text starts with

    // 14. The still frame: the fraction of the duration, and the time value it falls on.
    float stillFrameFraction = 0.05f;
    qint64 stillFrameTime = 0;

    // 15. The self-contained copy question, and what its save panel proposes.
    bool offerSelfContainedCopy = false;
    QString copyFolder;
    QString proposedCopyName;

    // 16. Only when no copy is offered: whether the DV intermediate is turned on (else off).
    bool turnDvInterOn = false;
};

SourceAnalysis analyseSource(const QString& path);

// Why a source was refused, in the user's language: the alert's message and its informative text, which
// both front ends show. Only for an analysis whose outcome is not Loaded.
struct AnalysisFailureText {
    QString message;
    QString informative;
};
AnalysisFailureText analysisFailureText(const SourceAnalysis& analysis);

// The decisions and texts of the analysis, without any file or tool.
QString framerateText(double framesPerSecond);

// Whether a picture of this size and frame rate can be a real movie's, and so be converted.
bool isPlausiblePicture(const QSize& size, double framesPerSecond);
// A QuickTime source (.mov, .qt) whose bitrate reads 9 kbit/s or less (a reference movie's bitrate is that of
// the small reference file), or whose tracks the toolbox found in other files.
bool offersSelfContainedCopy(const QString& path, int bitrateValue, bool referenceMovie);
// "NAME (self-contained).mov" from the source's file name without its extension.
QString selfContainedCopyName(const QString& fileName);
