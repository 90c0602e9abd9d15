/*
 * Turns a convert command line into job settings and runs them. runConvertCommand parses the
 * options, folds a chosen preset in as options placed before the user's own, then calls prepareJob
 * for each source. prepareJob analyses the source, fills a LaunchForm through formFromOptions,
 * checks it with readyToLaunch and builds the settings. One source then runs through runJob on its
 * own event loop, and several go to a QueueRunner driven by BatchRun::run; a dry run prints each
 * plan through printPlan instead. The set of planned destinations is shared by all sources of one
 * call, so no two movies of a batch get the same name.
 */
#include "cli/ConvertCommand.h"

#include "cli/BatchRun.h"
#include "cli/ExitStatus.h"
#include "cli/InterruptWatch.h"
#include "cli/PresetOption.h"
#include "crop/CropValues.h"
#include "formats/FormatTable.h"
#include "formats/OutputChoice.h"
#include "pipeline/ConsoleView.h"
#include "pipeline/EncodingProcess.h"
#include "pipeline/JobPlan.h"
#include "pipeline/JobSettingsBuilder.h"
#include "pipeline/LaunchChecks.h"
#include "pipeline/PrepCommands.h"
#include "pipeline/ProgressJson.h"
#include "pipeline/ProjectFolder.h"
#include "platform/Strings.h"
#include "platform/SystemFacts.h"
#include "queue/QueueRunner.h"
#include "queue/SourceFacts.h"
#include "rules/Compatibility.h"
#include "rules/DurationText.h"
#include "rules/OutputDimensions.h"
#include "rules/VideoBitrate.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <optional>

namespace {

using ExitStatus::kDone;
using ExitStatus::kFailure;
using ExitStatus::kInterrupted;
using ExitStatus::kUnreadable;
// Used when none of --bitrate, --size and --quality is given, and also written into the bitrate
// field when --quality is set.
constexpr int kDefaultBitrate = 1200;
constexpr int kDefaultAudioBitrate = 128;

// Prints the refusal on standard error with the command's prefix and hands the status back, so
// callers can write `return fail(...)` in one step.
int fail(int status, const QString& message) {
    QTextStream(stderr) << "kestrane-cli: convert: " << message << '\n';
    return status;
}

// Built once on the first call. The help texts and the --container value name come from the format
// tables, so they follow those lists.
const QList<QCommandLineOption>& options() {
    static const QList<QCommandLineOption> list{
        {{"o", "output"}, "The converted movie; the container's extension is added when missing.", "DEST"},
        {"output-dir",
         "Convert every SOURCE into this folder, one after another, each named after its source with the "
         "container's extension (\"name 2.mp4\" rather than replace a file).",
         "FOLDER"},
        {"container",
         QStringLiteral("%1 (default: from DEST's extension, else avi). AVI takes mpeg4, xvid and h264 with "
                        "mp3; MP4 every video codec but vp9, with mp3, aac or opus; MKV every pair; WebM vp9 "
                        "or av1 with opus.")
             .arg(Formats::containerIds().join(QStringLiteral(", "))),
         Formats::containerIds().join(QLatin1Char('|'))},
        {"vcodec",
         QStringLiteral("%1 (default mpeg4).").arg(Formats::videoCodecIds().join(QStringLiteral(", "))),
         "codec"},
        {"passes", "1 or 2 encoding passes (default 1; av1 and --quality run one).", "n"},
        {"size", "Target file size; the video bitrate follows from it.", "MB"},
        {"bitrate", QStringLiteral("Video bitrate (default %1).").arg(kDefaultBitrate), "kbit/s"},
        {"quality",
         "Constant quality instead of a bitrate, on the encoder's own scale (lower is better): h264 and "
         "h265 0-51 (default 23 and 28), av1 1-63 (35), vp9 0-63 (31).",
         "N"},
        {"width", "Output width; the height follows from --ratio (default: the source size).", "W"},
        {"ratio", "4:3 or 16:9, with --width (default 4:3).", "ratio"},
        {"crop", "Pixels removed at the top, bottom, left and right edges (made even).", "T,B,L,R"},
        {"adapt", "Shrink the output size by the share of the picture the crop removes."},
        {"acodec",
         QStringLiteral("%1, as the container takes them (default: the first it takes).")
             .arg(Formats::audioCodecIds().join(QStringLiteral(", "))),
         "codec"},
        {"abitrate", QStringLiteral("Audio bitrate (default %1).").arg(kDefaultAudioBitrate), "kbit/s"},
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
        {"overwrite", "Replace DEST when it exists (without it, an existing DEST is refused)."},
        {"dry-run", "Print the job settings and each step's command line as JSON; run nothing."},
        {"jobs", "With --output-dir: how many movies are converted at once (default 1, one after another).",
         "N"},
        {"preset",
         "Start from the settings of this preset (built-in or saved in the main window; see kestrane-cli "
         "presets); the options given here replace the preset's.",
         "NAME"},
        {"preset-file",
         "Start from the preset of this preset file; with several in it, --preset NAME chooses.", "FILE"},
        {"progress",
         "text (default), or json: one JSON object a line on standard output for each progress reading and "
         "for each movie's end (and the batch's summary), each with its \"event\".",
         "style"},
    };
    return list;
}

// The item an option's value selects among the form's items, or the default item when it is not given.
std::optional<int> itemOf(const QCommandLineParser& parser, const QString& option, const QStringList& items,
                          int defaultItem) {
    if (!parser.isSet(option))
        return defaultItem;
    // The value must match an item exactly. With items {"1", "2"}, "--passes 2" gives item 1 and
    // "--passes 3" gives nullopt, which callers turn into a problem message.
    const qsizetype index = items.indexOf(parser.value(option));
    return index < 0 ? std::nullopt : std::optional<int>(static_cast<int>(index));
}

// Like itemOf, but for numbers: the default when the option is absent, else nullopt for anything
// toInt rejects and for 0 or below. So "--abitrate 0" and "--abitrate 96k" are both refused.
std::optional<int> positiveInteger(const QCommandLineParser& parser, const QString& option,
                                   int defaultValue) {
    if (!parser.isSet(option))
        return defaultValue;
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    return ok && value > 0 ? std::optional<int>(value) : std::nullopt;
}

// Container, codec and passes, as the pop-ups hold them.
bool chooseOutput(const QCommandLineParser& parser, const QString& destination, LaunchForm& form,
                  QString* problem) {
    // The destination's extension gives the default container, and an extension containerIndex
    // does not know falls back to AVI. An explicit --container wins over the extension.
    const QString extension = QFileInfo(destination).suffix();
    const int defaultContainer = Formats::containerIndex(extension).value_or(ContainerItem::Avi);
    const auto typeFile = itemOf(parser, "container", Formats::containerIds(), defaultContainer);
    const auto codecVideo = itemOf(parser, "vcodec", Formats::videoCodecIds(), VideoCodecItem::Mpeg4);
    // The form stores the item, not the number: "1" is item 0 and "2" is item 1, so nbPass holds 0
    // for one pass.
    const auto passes = itemOf(parser, "passes", {"1", "2"}, 0);
    if (!typeFile || !codecVideo || !passes) {
        *problem = QStringLiteral("--container is %1, --vcodec %2, --passes 1 or 2")
                       .arg(Formats::containerIds().join(QStringLiteral(", ")),
                            Formats::videoCodecIds().join(QStringLiteral(", ")));
        return false;
    }
    // Container and video codec are checked as a pair with no audio codec yet; chooseAudio checks
    // the audio codec against them later.
    if (const QString pair = Formats::pairProblem(*typeFile, *codecVideo, std::nullopt); !pair.isEmpty()) {
        *problem = pair;
        return false;
    }
    form.typeFile = *typeFile;
    // typeFileTitle is what prepareJob later passes when it adds the extension or names the file
    // in a folder.
    form.typeFileTitle = QLatin1String(Formats::container(*typeFile)->title);
    form.codecVideo = *codecVideo;
    form.nbPass = *passes;
    return true;
}

// The sound: off for a source without any, as the form switches it off; the codecs the output allows.
bool chooseAudio(const QCommandLineParser& parser, const AnalysedSource& source, LaunchForm& form,
                 QString* problem) {
    // --no-audio only matters for a source with sound, because a silent source turns the sound off
    // either way.
    form.withAudio = source.hasAudio && !parser.isSet("no-audio");
    const QList<int> offered = Formats::audioCodecsFor(form.typeFile, form.codecVideo);
    // Item 0 is the first codec the output offers, which is the default the help text gives.
    int item = 0;
    if (parser.isSet("acodec")) {
        const auto codec = Formats::audioCodecIndex(parser.value("acodec"));
        if (!codec) {
            *problem =
                QStringLiteral("--acodec is %1").arg(Formats::audioCodecIds().join(QStringLiteral(", ")));
            return false;
        }
        if (const QString pair = Formats::pairProblem(form.typeFile, form.codecVideo, codec);
            !pair.isEmpty()) {
            *problem = pair;
            return false;
        }
        // The form keeps the codec's position among the codecs offered for this container and
        // video codec, not its id. The same codec can therefore have a different item for a
        // different output.
        item = static_cast<int>(offered.indexOf(*codec));
    }
    // Default item 1 is "2", so two channels; canaux also holds the item index, not the channel
    // count.
    const auto channels = itemOf(parser, "channels", {"1", "2"}, 1);
    const auto bitrate = positiveInteger(parser, "abitrate", kDefaultAudioBitrate);
    if (!channels || !bitrate) {
        *problem = QStringLiteral("--channels is 1 or 2, --abitrate a number of kbit/s");
        return false;
    }
    form.acodec = item;
    form.canaux = *channels;
    // Kept as text, as the form holds it; chooseBitrate reads the number back from it.
    form.abitrateTitle = QString::number(*bitrate);
    return true;
}

// The output size: the source's, or a width and ratio; the crop, made even, and the size adapted to it.
bool chooseSize(const QCommandLineParser& parser, const AnalysedSource& source, LaunchForm& form,
                QString* problem) {
    // Starts from the source's own size, which --width replaces.
    QSize size = sameAsSourceSize(source.dimensionsField);
    if (parser.isSet("width")) {
        const auto width = positiveInteger(parser, "width", 0);
        const auto ratio = itemOf(parser, "ratio", {"4:3", "16:9"}, 0);
        if (!width || !ratio) {
            *problem = QStringLiteral("--width takes a number of pixels, --ratio 4:3 or 16:9");
            return false;
        }
        // The height comes only from the width and the ratio item (0 for 4:3, 1 for 16:9); the
        // source's own shape plays no part here.
        size = QSize(*width, heightForWidth(*width, *ratio));
    } else if (parser.isSet("ratio")) {
        *problem = QStringLiteral("--ratio goes with --width");
        return false;
    }
    if (parser.isSet("crop")) {
        const QStringList edges = parser.value("crop").split(QLatin1Char(','));
        int amounts[4] = {0, 0, 0, 0};
        // Exactly four comma-separated counts are accepted: "8,8,0,0" passes, "8,8,0" fails on the
        // count and "8,-2,0,0" on the sign. The loop stops at the first bad value.
        bool ok = edges.size() == 4;
        for (int i = 0; ok && i < 4; ++i) {
            amounts[i] = edges.at(i).trimmed().toInt(&ok);
            ok = ok && amounts[i] >= 0;
        }
        if (!ok) {
            *problem = QStringLiteral("--crop takes four pixel counts: top,bottom,left,right");
            return false;
        }
        // The form keeps the evened values, so any adaptation and the job both use the even crop.
        const CropValues even = evenCropValues({amounts[0], amounts[1], amounts[2], amounts[3]});
        form.crop = CropAmounts{float(even.top), float(even.bottom), float(even.left), float(even.right)};
        if (parser.isSet("adapt"))
            size = adaptDimensionsToCrop(source.dimensionsField, size.width(), size.height(), *form.crop);
    } else if (parser.isSet("adapt")) {
        *problem = QStringLiteral("--adapt goes with --crop");
        return false;
    }
    form.dimWidth = QString::number(size.width());
    form.dimHeight = QString::number(size.height());
    return true;
}

// The video bitrate, typed or computed from a target size beside the sound.
bool chooseBitrate(const QCommandLineParser& parser, const AnalysedSource& source, LaunchForm& form,
                   QString* problem) {
    // Counts the options given, so any two of the three together are refused.
    if (int(parser.isSet("size")) + int(parser.isSet("bitrate")) + int(parser.isSet("quality")) > 1) {
        *problem = QStringLiteral("give one of --size, --bitrate and --quality");
        return false;
    }
    if (parser.isSet("quality")) {
        // Checked against the codec's scale with the other launch checks.
        form.constantQuality = true;
        form.qualityField = parser.value("quality");
        // The bitrate field still gets the default so that it is not left empty; the
        // constantQuality flag marks the quality field as the one in use.
        form.bitrateVideoField = QString::number(kDefaultBitrate);
        return true;
    }
    if (!parser.isSet("size")) {
        // Typed as in the form: the launch check refuses what is not above 0.
        form.bitrateVideoField =
            parser.isSet("bitrate") ? parser.value("bitrate") : QString::number(kDefaultBitrate);
        return true;
    }
    // The default 0 never applies here, because --size is known to be set.
    const auto megabytes = positiveInteger(parser, "size", 0);
    if (!megabytes) {
        *problem = QStringLiteral("--size takes a number of megabytes");
        return false;
    }
    // The audio bitrate is read back from the text chooseAudio stored, and it counts only when the
    // sound is kept. A silent output therefore leaves the whole target size to the video.
    const int audio = form.withAudio ? leadingInteger(form.abitrateTitle) : 0;
    form.bitrateVideoField =
        QString::number(videoBitrateForSize(*megabytes, retourEnSeconde(source.dureeField), audio));
    return true;
}

// The options turned into the form the launch reads, as the main window's rules would fill it.
std::optional<LaunchForm> formFromOptions(const QCommandLineParser& parser, const AnalysedSource& source,
                                          const QString& destination, QString* problem) {
    LaunchForm form;
    // The source's facts go in first, so the options below override them.
    applySourceFacts(form, source);
    // --dv forces the intermediate DV movie. Otherwise the source's dvInter fact decides, unless
    // --no-dv turns it off. Giving both options is refused earlier, in runConvertCommand.
    form.dvInter = parser.isSet("dv") || (source.dvInter && !parser.isSet("no-dv"));
    form.hq = parser.isSet("hq");
    form.qpel = parser.isSet("qpel");
    form.trell = parser.isSet("trell");
    form.nr = parser.isSet("nr");
    form.deinterlace = parser.isSet("deinterlace");
    form.bandw = parser.isSet("gray");
    form.mv4 = parser.isSet("4mv");
    // The order matters: chooseAudio reads the container and codec that chooseOutput set, and
    // chooseBitrate reads the audio choice. Evaluation stops at the first helper that fails, whose
    // message is then in problem.
    if (!chooseOutput(parser, destination, form, problem) || !chooseAudio(parser, source, form, problem) ||
        !chooseSize(parser, source, form, problem) || !chooseBitrate(parser, source, form, problem))
        return std::nullopt;
    return form;
}

// Runs one job on the application's event loop and returns its exit status once the view's end
// callback has stopped the loop.
int runJob(const JobSettings& settings, bool jsonProgress) {
    // Stays a failure if the loop ends without the end callback having run.
    int status = kFailure;
    auto view = std::make_unique<ConsoleView>(
        [&status](JobOutcome outcome, const QString&) {
            status = outcome == JobOutcome::Completed ? kDone
                     : outcome == JobOutcome::Stopped ? kInterrupted
                                                      : kFailure;
            // Ends the exec() below; status is captured by reference, so the value set here is
            // what runJob returns.
            QCoreApplication::exit(status);
        },
        stderr, jsonProgress ? stdout : nullptr);
    // A plain pointer is kept before the view is moved into the job, so the interrupt callback can
    // reach it.
    ConsoleView* console = view.get();

    // A job releases itself a while after it ends; the program ends sooner, so it frees the job itself.
    QPointer<EncodingProcess> job = new EncodingProcess(std::move(view));
    {
        // An interrupt stops the job as its stop button would.
        InterruptWatch interrupts([console] { console->requestStop(); });
        // Started from the event loop, so that a job that ends at once still ends the loop.
        QTimer::singleShot(0, job, [job, &settings] { job->startEncoding(settings); });
        QCoreApplication::exec();
    }
    // The QPointer is null if the job has already deleted itself. Otherwise its deletion is posted
    // and the deferred deletions are sent at once, because no event loop runs after this.
    if (job) {
        job->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return status;
}

// The job settings of one source, into the path chosen with -o, or into a folder under a name of its own
// that is not taken, neither by a file nor by a name in `planned` (the names given to the movies of the
// batch so far). Returns kDone with the settings, or the exit status of the refusal, which it has printed.
int prepareJob(const QCommandLineParser& parser, const QString& source, const QString& chosen,
               const QString& intoFolder, QSet<QString>* planned, QString* destinationOut,
               JobSettings* settingsOut) {
    // An absolute path, so the checks, the analysis and the messages all name the same full path.
    const QString sourcePath = QFileInfo(source).absoluteFilePath();
    // A pipe or a device exists and goes on to the analysis, which says why it is refused.
    if (!QFileInfo::exists(sourcePath))
        return fail(kFailure, QStringLiteral("%1: no such file").arg(sourcePath));
    if (QFileInfo(sourcePath).isDir())
        return fail(kFailure, QStringLiteral("%1 is a folder, not a movie").arg(sourcePath));

    SourceRefusal refusal;
    const auto analysed = analyseForConversion(sourcePath, &refusal);
    // An unreadable source exits with 2 and any other refusal with 1, as ExitStatus defines them.
    if (!analysed)
        return fail(refusal.unreadable ? kUnreadable : kFailure, refusal.message);

    QString problem;
    const QString chosenPath = QFileInfo(chosen).absoluteFilePath();
    const auto form = formFromOptions(parser, *analysed, chosenPath, &problem);
    if (!form)
        return fail(kFailure, problem);
    // The same launch checks the form is put through. On refusal, the message follows the prefix
    // text and is folded onto one line by simplified().
    const LaunchCheck check = readyToLaunch(*form);
    if (!check.ready)
        return fail(kFailure, Strings::text("KestraneCTRL6") + QStringLiteral(": ") +
                                  check.erreurSettings.simplified());
    // With -o, the chosen path gets the container's extension when it lacks one. With a folder,
    // the predicate tells destinationInFolder which names are taken: one already planned for this
    // batch always is, and an existing file is only when --overwrite is not given.
    const QString destination =
        intoFolder.isEmpty()
            ? destinationWithExtension(chosenPath, form->typeFileTitle)
            : destinationInFolder(intoFolder, sourcePath, form->typeFileTitle,
                                  [&parser, planned](const QString& path) {
                                      return planned->contains(path) ||
                                             (QFileInfo::exists(path) && !parser.isSet("overwrite"));
                                  });
    *destinationOut = destination;
    // Reserved even if a check below then refuses this movie, so a later source never gets the
    // same name.
    planned->insert(destination);
    if (destinationIsSource(form->pathToQTMovie, destination))
        return fail(kFailure, Strings::text(kDestinationIsSourceKey));
    // Refused before any step runs (a dry run included: it shows what the same command would do).
    if (const QString folderProblem = destinationFolderProblem(destination); !folderProblem.isEmpty())
        return fail(kFailure, folderProblem);
    if (QFileInfo::exists(destination) && !parser.isSet("overwrite"))
        return fail(kFailure, Strings::text(kDestinationExistsKey).arg(destination));

    *settingsOut = buildJobSettings(*form, destination, SystemFacts::processorCountText());
    return kDone;
}

// Shows what a job would run, and runs nothing.
void printPlan(const JobSettings& settings) {
    // The project path is worked out from the destination and the current time.
    const QString pathProjet =
        ProjectFolder::pathFor(settings.value(QStringLiteral("destination")), QDateTime::currentDateTime());
    const QJsonObject plan =
        jobPlan(settings, pathProjet, ToolPaths::inResourcesFolder(), storedCodecInterm());
    // The indented JSON goes to standard output, while refusals go to standard error, so a script
    // can read the plan alone.
    QTextStream(stdout) << QString::fromUtf8(QJsonDocument(plan).toJson(QJsonDocument::Indented));
}

} // namespace

int runConvertCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Converts movies to AVI, MP4, MKV or WebM files: one SOURCE into DEST, or every SOURCE "
        "into a folder."));
    parser.addPositionalArgument(QStringLiteral("SOURCE"), QStringLiteral("The movies to convert."),
                                 QStringLiteral("SOURCE..."));
    parser.addOptions(options());
    parser.addHelpOption();
    // QCommandLineParser treats the first entry as the program name, hence the prefix.
    if (!parser.parse(QStringList{QStringLiteral("kestrane-cli convert")} + arguments))
        return fail(kFailure, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        return kDone;
    }
    // A preset's settings come in as options before the user's own, leaving out those the user gave.
    QString presetProblem;
    // The first parse only serves to find --preset and --preset-file and the options the user
    // gave.
    const auto presetOptions = presetOptionArguments(parser, &presetProblem);
    if (!presetOptions)
        return fail(kFailure, presetProblem);
    // The arguments are parsed again only when the preset adds options; otherwise the first parse
    // stands.
    if (!presetOptions->isEmpty() &&
        !parser.parse(QStringList{QStringLiteral("kestrane-cli convert")} + *presetOptions + arguments))
        return fail(kFailure, parser.errorText());
    const QStringList sources = parser.positionalArguments();
    const bool batch = parser.isSet("output-dir");
    if (batch && parser.isSet("output"))
        return fail(kFailure, QStringLiteral("give either -o DEST or --output-dir FOLDER"));
    // A batch needs at least one source; a single conversion needs exactly one source and -o.
    if (sources.isEmpty() || (!batch && (sources.size() != 1 || !parser.isSet("output"))))
        return fail(kFailure, QStringLiteral("usage: kestrane-cli convert SOURCE -o DEST [options], or "
                                             "kestrane-cli convert SOURCE... --output-dir FOLDER [options]; "
                                             "see --help"));
    if (parser.isSet("dv") && parser.isSet("no-dv"))
        return fail(kFailure, QStringLiteral("give either --dv or --no-dv"));
    // An absent --progress has an empty value, so it gives text mode.
    const bool json = parser.value("progress") == QLatin1String("json");
    if (parser.isSet("progress") && !json && parser.value("progress") != QLatin1String("text"))
        return fail(kFailure, QStringLiteral("--progress is text or json"));
    // Installed before any source is analysed, so the refusals below use the installed texts.
    Strings::install(*QCoreApplication::instance());

    QTextStream out(stdout);
    const bool dryRun = parser.isSet("dry-run");
    bool jobsOk = true;
    // --jobs is checked even without --output-dir, although a single conversion does not use it.
    const int jobsAtOnce = parser.isSet("jobs") ? parser.value("jobs").toInt(&jobsOk) : 1;
    if (!jobsOk || jobsAtOnce < 1)
        return fail(kFailure, QStringLiteral("--jobs takes a number of jobs, 1 or more"));

    if (!batch) {
        QSet<QString> planned;
        QString destination;
        JobSettings settings;
        // In single mode there is no folder, and the planned set only serves this one source.
        int status = prepareJob(parser, sources.first(), parser.value("output"), {}, &planned, &destination,
                                &settings);
        // A dry run prints the plan only for a prepared job and returns the preparation's status;
        // the refusal is already printed.
        if (dryRun) {
            if (status == kDone)
                printPlan(settings);
            return status;
        }
        if (status == kDone)
            status = runJob(settings, json);
        // A single movie says how it ended only to scripts: a person sees it already.
        if (json)
            BatchRun::reportEnd(out, json, status, sources.first(), destination);
        return status;
    }

    // Made absolute, so each destination built from it is a full path.
    const QString folder = QFileInfo(parser.value("output-dir")).absoluteFilePath();
    if (!QFileInfo(folder).isDir())
        return fail(kFailure, QStringLiteral("%1 is not a folder").arg(folder));
    // The movies are analysed and checked first; those refused are said at once, the others run as a queue.
    // One line a movie on standard output as each ends, then the summary; the jobs' own progress and
    // refusals go to standard error.
    QSet<QString> planned;
    BatchRun::Tally tally;
    QList<QueueJob> jobs;
    int status = kDone;
    // The sources are prepared in command-line order, so an earlier source gets its name first
    // when two would collide.
    for (const QString& source : sources) {
        QString destination;
        JobSettings settings;
        const int prepared = prepareJob(parser, source, {}, folder, &planned, &destination, &settings);
        // In a dry run, a refusal sets the status to 1 but the loop goes on, so the plan of every
        // other movie is still printed.
        if (dryRun) {
            if (prepared == kDone)
                printPlan(settings);
            else
                status = kFailure;
            continue;
        }
        // A refused movie is reported at once and recorded in the tally as not converted; only
        // prepared jobs go to the queue.
        if (prepared != kDone) {
            BatchRun::reportEnd(out, json, prepared, source, destination);
            ++tally.total;
            tally.notConverted << source;
            continue;
        }
        QueueJob job;
        job.settings = settings;
        jobs << job;
    }
    if (dryRun)
        return status;
    // The runner gets only the prepared jobs, which may be none when every source was refused.
    QueueRunner runner;
    runner.add(jobs);
    return BatchRun::run(runner, jobsAtOnce, json, tally);
}
