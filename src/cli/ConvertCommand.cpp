#include "cli/ConvertCommand.h"

#include "app/Compatibility.h"
#include "app/DurationText.h"
#include "app/OutputDimensions.h"
#include "app/VideoBitrate.h"
#include "intake/SourceAnalysis.h"
#include "pipeline/ConsoleView.h"
#include "pipeline/EncodingProcess.h"
#include "pipeline/JobSettingsBuilder.h"
#include "pipeline/LaunchChecks.h"
#include "pipeline/ProjectFolder.h"
#include "pipeline/StepCommand.h"
#include "platform/Defaults.h"
#include "platform/Strings.h"
#include "platform/SystemFacts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <csignal>
#include <optional>
#include <unistd.h>

namespace {

constexpr int kDone = 0;
constexpr int kFailure = 1;
constexpr int kUnreadable = 2;
constexpr int kInterrupted = 130;
constexpr int kDefaultBitrate = 1200;

int fail(int status, const QString& message) {
    QTextStream(stderr) << "kestrane-cli: convert: " << message << '\n';
    return status;
}

// What the form shows once a source is analysed: everything the launch reads that comes from the source.
struct AnalysedSource {
    QString path;
    QString dureeField;
    QString dimensionsField;
    QString framerateField;
    QString codecField;
    bool hasAudio = false;
    bool HZ48000 = false;
    bool needChangeYuv = false;
    bool dvInter = false;
};

// The analysis of the main window, run on the source. Fails with the exit status and the message.
std::optional<AnalysedSource> analyseForConversion(const QString& path, int* status, QString* message) {
    const SourceAnalysis analysis = analyseSource(path);
    switch (analysis.outcome) {
    case AnalysisOutcome::ToolMissing:
        *status = kFailure;
        *message = QStringLiteral("ffmpeg is missing: %1").arg(analysis.toolPath);
        return std::nullopt;
    case AnalysisOutcome::ToolFailed:
        *status = kFailure;
        *message = QStringLiteral("ffmpeg did not describe the source: %1").arg(analysis.toolPath);
        return std::nullopt;
    case AnalysisOutcome::Unreadable:
        *status = kUnreadable;
        *message = QStringLiteral("%1: %2 %3")
                       .arg(path, Strings::text("KestraneCTRL3"), Strings::text("KestraneCTRL4"));
        return std::nullopt;
    case AnalysisOutcome::Loaded:
        break;
    }
    if (analysis.offerSelfContainedCopy) {
        *status = kUnreadable;
        *message =
            QStringLiteral("%1 is a reference movie: its media lie in other files. Save a self-contained "
                           "copy of it first (the main window offers one when it opens the movie).")
                .arg(path);
        return std::nullopt;
    }
    return AnalysedSource{analysis.path,           analysis.dureeField,    analysis.dimensionsField,
                          analysis.framerateField, analysis.codecField,    analysis.hasAudio,
                          analysis.HZ48000,        analysis.needChangeYuv, analysis.turnDvInterOn};
}

struct Choice {
    const char* name;
    int index;
};

std::optional<int> indexOf(const QString& value, std::initializer_list<Choice> choices) {
    for (const Choice& choice : choices) {
        if (value == QLatin1String(choice.name))
            return choice.index;
    }
    return std::nullopt;
}

std::optional<int> positiveInteger(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? std::optional<int>(value) : std::nullopt;
}

const QList<QCommandLineOption>& options() {
    static const QList<QCommandLineOption> list{
        {{"o", "output"}, "The converted movie; the container's extension is added when missing.", "DEST"},
        {"container", "avi or mp4 (default: from DEST's extension, else avi).", "avi|mp4"},
        {"vcodec", "mpeg4, xvid or h264 (default mpeg4).", "codec"},
        {"passes", "1 or 2 encoding passes (default 1).", "n"},
        {"size", "Target file size; the video bitrate follows from it.", "MB"},
        {"bitrate", QStringLiteral("Video bitrate (default %1).").arg(kDefaultBitrate), "kbit/s"},
        {"width", "Output width; the height follows from --ratio (default: the source size).", "W"},
        {"ratio", "4:3 or 16:9, with --width (default 4:3).", "ratio"},
        {"crop", "Pixels removed at the top, bottom, left and right edges.", "T,B,L,R"},
        {"adapt", "Shrink the output size by the share of the picture the crop removes."},
        {"acodec", "mp3, or aac for H.264 in MP4 (default mp3).", "codec"},
        {"abitrate", "Audio bitrate (default 128).", "kbit/s"},
        {"channels", "1 or 2 audio channels (default 2).", "n"},
        {"no-audio", "Leave the sound out."},
        {"dv", "Convert through an intermediate DV movie."},
        {"no-dv", "Do not convert through an intermediate movie."},
        {"hq", "High-quality macroblock decision."},
        {"qpel", "Quarter-pixel motion."},
        {"trell", "Trellis quantisation."},
        {"nr", "Noise reduction."},
        {"deinterlace", "Deinterlace the picture."},
        {"gray", "Black-and-white output."},
        {"4mv", "Four motion vectors per macroblock."},
        {"dry-run", "Print the job settings and each step's command line as JSON; run nothing."},
    };
    return list;
}

// The options turned into the form the launch reads, as the main window's rules would fill it.
std::optional<LaunchForm> formFromOptions(const QCommandLineParser& parser, const AnalysedSource& source,
                                          const QString& destination, QString* problem) {
    LaunchForm form;
    form.pathToQTMovie = source.path;
    form.dureeField = source.dureeField;
    form.dimensionsField = source.dimensionsField;
    form.framerateField = source.framerateField;
    form.codecField = source.codecField;
    form.needChangeYuv = source.needChangeYuv;
    form.HZ48000 = source.HZ48000;
    form.dvInter = parser.isSet("dv") || (source.dvInter && !parser.isSet("no-dv"));

    const QString container =
        parser.isSet("container")
            ? parser.value("container")
            : (destination.endsWith(QLatin1String(".mp4")) ? QStringLiteral("mp4") : QStringLiteral("avi"));
    const auto typeFile = indexOf(container, {{"avi", ContainerItem::Avi}, {"mp4", ContainerItem::Mp4}});
    const auto codecVideo = indexOf(
        parser.value("vcodec").isEmpty() ? QStringLiteral("mpeg4") : parser.value("vcodec"),
        {{"mpeg4", VideoCodecItem::Mpeg4}, {"xvid", VideoCodecItem::Xvid}, {"h264", VideoCodecItem::H264}});
    const auto passes =
        indexOf(parser.isSet("passes") ? parser.value("passes") : QStringLiteral("1"), {{"1", 0}, {"2", 1}});
    const auto channels = indexOf(parser.isSet("channels") ? parser.value("channels") : QStringLiteral("2"),
                                  {{"1", 0}, {"2", 1}});
    if (!typeFile || !codecVideo || !passes || !channels) {
        *problem = QStringLiteral(
            "--container is avi or mp4, --vcodec mpeg4, xvid or h264, --passes and --channels 1 or 2");
        return std::nullopt;
    }
    form.typeFile = *typeFile;
    form.typeFileTitle = container.toUpper();
    form.codecVideo = *codecVideo;
    form.nbPass = *passes;
    form.canaux = *channels;

    // The audio codecs the container and video codec allow, as the form offers them.
    const QStringList audioCodecs = audioCodecItems(form.codecVideo, form.typeFile);
    const QString acodec = parser.isSet("acodec") ? parser.value("acodec").toUpper() : QStringLiteral("MP3");
    form.acodec = static_cast<int>(audioCodecs.indexOf(acodec));
    if (form.acodec < 0) {
        *problem = QStringLiteral("--acodec %1 is not offered for this output (offered: %2)")
                       .arg(parser.value("acodec"), audioCodecs.join(QStringLiteral(", ")).toLower());
        return std::nullopt;
    }
    const auto audioBitrate =
        positiveInteger(parser.isSet("abitrate") ? parser.value("abitrate") : QStringLiteral("128"));
    if (!audioBitrate) {
        *problem = QStringLiteral("--abitrate takes a number of kbit/s");
        return std::nullopt;
    }
    form.abitrateTitle = QString::number(*audioBitrate);
    // A source without sound gives an output without sound, as the form switches audio off for it.
    form.withAudio = source.hasAudio && !parser.isSet("no-audio");

    QSize size = sameAsSourceSize(source.dimensionsField);
    if (parser.isSet("width")) {
        const auto width = positiveInteger(parser.value("width"));
        const auto ratio = indexOf(parser.isSet("ratio") ? parser.value("ratio") : QStringLiteral("4:3"),
                                   {{"4:3", 0}, {"16:9", 1}});
        if (!width || !ratio) {
            *problem = QStringLiteral("--width takes a number of pixels, --ratio 4:3 or 16:9");
            return std::nullopt;
        }
        size = QSize(*width, heightForWidth(*width, *ratio));
    } else if (parser.isSet("ratio")) {
        *problem = QStringLiteral("--ratio goes with --width");
        return std::nullopt;
    }
    if (parser.isSet("crop")) {
        const QStringList edges = parser.value("crop").split(QLatin1Char(','));
        bool ok = edges.size() == 4;
        float amounts[4] = {0, 0, 0, 0};
        for (int i = 0; ok && i < 4; ++i) {
            amounts[i] = edges.at(i).trimmed().toFloat(&ok);
            ok = ok && amounts[i] >= 0;
        }
        if (!ok) {
            *problem = QStringLiteral("--crop takes four pixel counts: top,bottom,left,right");
            return std::nullopt;
        }
        form.crop = CropAmounts{amounts[0], amounts[1], amounts[2], amounts[3]};
        if (parser.isSet("adapt"))
            size = adaptDimensionsToCrop(source.dimensionsField, size.width(), size.height(), *form.crop);
    } else if (parser.isSet("adapt")) {
        *problem = QStringLiteral("--adapt goes with --crop");
        return std::nullopt;
    }
    form.dimWidth = QString::number(size.width());
    form.dimHeight = QString::number(size.height());

    if (parser.isSet("size") && parser.isSet("bitrate")) {
        *problem = QStringLiteral("give either --size or --bitrate");
        return std::nullopt;
    }
    if (parser.isSet("size")) {
        const auto megabytes = positiveInteger(parser.value("size"));
        if (!megabytes) {
            *problem = QStringLiteral("--size takes a number of megabytes");
            return std::nullopt;
        }
        const int audio = form.withAudio ? *audioBitrate : 0;
        form.bitrateVideoField =
            QString::number(videoBitrateForSize(*megabytes, retourEnSeconde(source.dureeField), audio));
    } else {
        form.bitrateVideoField =
            parser.isSet("bitrate") ? parser.value("bitrate") : QString::number(kDefaultBitrate);
    }

    form.hq = parser.isSet("hq");
    form.qpel = parser.isSet("qpel");
    form.trell = parser.isSet("trell");
    form.nr = parser.isSet("nr");
    form.deinterlace = parser.isSet("deinterlace");
    form.bandw = parser.isSet("gray");
    form.mv4 = parser.isSet("4mv");
    return form;
}

std::optional<int> storedCodecInterm() {
    const QString key = QStringLiteral("codecInterm");
    return Defaults::shared().has(key) ? std::optional<int>(Defaults::shared().intValue(key)) : std::nullopt;
}

QString dryRunJson(const JobSettings& settings) {
    QJsonObject record;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        record.insert(it.key(), it.value());
    static const char* const names[] = {"export", "audioExtraction", "audioEncoding",
                                        "video",  "secondPass",      "muxing"};
    const QString pathProjet =
        ProjectFolder::pathFor(settings.value(QStringLiteral("destination")), QDateTime::currentDateTime());
    QJsonArray steps;
    for (const StepCommand& command :
         plannedCommands(settings, pathProjet, ToolPaths::inResourcesFolder(), storedCodecInterm())) {
        QJsonObject step{{"step", QLatin1String(names[command.step.numEtape])},
                         {"numEtape", command.step.numEtape},
                         {"program", command.program},
                         {"arguments", QJsonArray::fromStringList(command.arguments)},
                         {"commandLine", command.logLine()}};
        if (!command.step.pass.isEmpty())
            step.insert("pass", command.step.pass);
        if (!command.writtenCommandLine.isEmpty())
            step.insert("writtenCommandLine", command.writtenCommandLine);
        steps.append(step);
    }
    const QJsonObject document{{"settings", record}, {"projectFolder", pathProjet}, {"steps", steps}};
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
}

// An interrupt (Ctrl-C) or a termination request stops the job as its stop button would: through a pipe
// that the event loop watches, the only thing a signal handler may safely touch.
int gInterruptPipe[2] = {-1, -1};

void onInterrupt(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(gInterruptPipe[1], &byte, 1);
}

int runJob(const JobSettings& settings) {
    int status = kFailure;
    auto view = std::make_unique<ConsoleView>([&status](JobOutcome outcome, const QString&) {
        status = outcome == JobOutcome::Completed ? kDone
                 : outcome == JobOutcome::Stopped ? kInterrupted
                                                  : kFailure;
        QCoreApplication::exit(status);
    });
    ConsoleView* console = view.get();

    std::unique_ptr<QSocketNotifier> interrupts;
    if (::pipe(gInterruptPipe) == 0) {
        interrupts = std::make_unique<QSocketNotifier>(gInterruptPipe[0], QSocketNotifier::Read);
        QObject::connect(interrupts.get(), &QSocketNotifier::activated, [console] {
            char byte = 0;
            [[maybe_unused]] const auto read = ::read(gInterruptPipe[0], &byte, 1);
            console->requestStop();
        });
        std::signal(SIGINT, onInterrupt);
        std::signal(SIGTERM, onInterrupt);
        std::signal(SIGHUP, onInterrupt);
    }

    auto* job = new EncodingProcess(std::move(view));
    // Started from the event loop, so that a job that ends at once still ends the loop.
    QTimer::singleShot(0, job, [job, &settings] { job->startEncoding(settings); });
    QCoreApplication::exec();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    return status;
}

} // namespace

int runConvertCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Converts a QuickTime or DV movie to an AVI or MP4 file."));
    parser.addPositionalArgument(QStringLiteral("SOURCE"), QStringLiteral("The movie to convert."));
    parser.addOptions(options());
    parser.addHelpOption();
    if (!parser.parse(QStringList{QStringLiteral("kestrane-cli convert")} + arguments))
        return fail(kFailure, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        return kDone;
    }
    if (parser.positionalArguments().size() != 1 || !parser.isSet("output"))
        return fail(kFailure,
                    QStringLiteral("usage: kestrane-cli convert SOURCE -o DEST [options]; see --help"));
    if (parser.isSet("dv") && parser.isSet("no-dv"))
        return fail(kFailure, QStringLiteral("give either --dv or --no-dv"));

    const QString sourcePath = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    if (!QFileInfo(sourcePath).isFile())
        return fail(kFailure, QStringLiteral("%1: no such file").arg(sourcePath));
    const QString chosenPath = QFileInfo(parser.value("output")).absoluteFilePath();

    Strings::install(*QCoreApplication::instance());
    int status = kFailure;
    QString message;
    const auto source = analyseForConversion(sourcePath, &status, &message);
    if (!source)
        return fail(status, message);

    QString problem;
    const auto form = formFromOptions(parser, *source, chosenPath, &problem);
    if (!form)
        return fail(kFailure, problem);
    const LaunchCheck check = readyToLaunch(*form);
    if (!check.ready)
        return fail(kFailure,
                    Strings::text("KestraneCTRL6") + QStringLiteral(": ") + check.erreurSettings.trimmed());
    if (destinationIsSource(form->pathToQTMovie, destinationWithExtension(chosenPath, form->typeFileTitle)))
        return fail(kFailure, Strings::text(kDestinationIsSourceKey));

    const JobSettings settings = buildJobSettings(*form, chosenPath, SystemFacts::processorCountText());
    if (parser.isSet("dry-run")) {
        QTextStream(stdout) << dryRunJson(settings);
        return kDone;
    }
    return runJob(settings);
}
