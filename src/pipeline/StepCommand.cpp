/*
 * Turns each planned step of a job into the program and arguments that run it. Export and audio
 * extraction run Reframer; audio encoding and video passes run as shell lines; muxing runs mv,
 * mp4creator or ffmpeg. A shell line is kept both as written and as translated by
 * translateCommandLine, and that translation can take an extra rewrite of the word list.
 * plannedCommands builds the steps in order and passes an export's new source path to every later
 * step, so the order matters.
 */
#include "pipeline/StepCommand.h"

#include "pipeline/AviTiming.h"
#include "pipeline/FfmpegDialect.h"
#include "pipeline/MuxCommands.h"
#include "pipeline/PrepCommands.h"
#include "pipeline/ShellQuoting.h"
#include "pipeline/VideoCommand.h"
#include "platform/ToolProcess.h"

#include <QRegularExpression>
#include <functional>

using namespace JobTerms;

namespace {

// The translated line runs through the platform shell. When alsoThen is set, translateCommandLine
// receives it to edit the word list further; the second pass uses this to join the sound.
void setShellLine(StepCommand& command, const QString& written, const ToolPaths& tools,
                  const std::function<QStringList(const QStringList&)>& alsoThen = {}) {
    command.program = ToolProcess::shellProgram();
    command.writtenCommandLine = written;
    command.commandLine = translateCommandLine(written, tools.ffmpeg(), alsoThen);
    // Every program of the line has its status read: the first that fails, in a list or in a pipe, fails
    // the step.
    command.arguments = ToolProcess::shellArguments(command.commandLine);
}

} // namespace

// A shell step logs its translated line unchanged. Other steps rebuild a line: an argument made
// only of plainWord's characters stays bare and any other is quoted, so -i stays bare while My
// Movie.mov gets quotes. The program is always quoted.
QString StepCommand::logLine() const {
    if (!commandLine.isEmpty())
        return commandLine;
    static const QRegularExpression plainWord(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
    QStringList words{quotedPath(program)};
    for (const QString& argument : arguments)
        words << (plainWord.match(argument).hasMatch() ? argument : quotedPath(argument));
    return words.join(QLatin1Char(' '));
}

StepCommand buildStepCommand(const PlannedStep& step, const JobSettings& settings, const QString& pathProjet,
                             const ToolPaths& tools, std::optional<int> codecInterm) {
    StepCommand command;
    command.step = step;
    // A step kind not listed here comes back with only step set and an empty program.
    switch (step.numEtape) {
    case Etape::Export:
        command.program = tools.reframer();
        command.tools = {QStringLiteral("Reframer")};
        command.arguments = exportArguments(settings.value(QStringLiteral("source")), pathProjet,
                                            tools.tool(exportSettingsFile(codecInterm)));
        // plannedCommands reads this path and makes the exported file the source of the later
        // steps.
        command.newSource = exportedSourcePath(pathProjet);
        break;
    case Etape::AudioExtraction:
        command.program = tools.reframer();
        command.tools = {QStringLiteral("Reframer")};
        command.arguments =
            extractionArguments(settings, pathProjet, tools.tool(extractionSettingsFile(settings)));
        break;
    case Etape::AudioEncoding:
        setShellLine(command, audioEncodingCommandLine(settings, pathProjet, tools), tools);
        // tools names what a failure can be blamed on; AAC sound is encoded by faac, which also
        // loads the libraries shipped beside it.
        command.tools = {audioIsAac(settings) ? QStringLiteral("faac") : QStringLiteral("ffmpeg")};
        command.resourcesLibraryPath = audioIsAac(settings);
        break;
    case Etape::VideoPass:
    case Etape::SecondPass: {
        std::function<QStringList(const QStringList&)> joinSound;
        // Only a second pass whose settings join the sound there gets the joining rewrite; the
        // sound path is quoted once, when the lambda is built.
        if (step.numEtape == Etape::SecondPass && joinsSoundInSecondPass(settings))
            joinSound = [sound = quotedPath(muxAudioPath(settings, pathProjet))](const QStringList& words) {
                return withSoundJoined(words, sound);
            };
        setShellLine(command, videoCommandLine(settings, step.pass, pathProjet, tools), tools, joinSound);
        command.tools = {QStringLiteral("ffmpeg")};
        // framepump is put first, in the order the pipe runs.
        if (settings.value(QStringLiteral("framepump")) == QLatin1String("1"))
            command.tools.prepend(QStringLiteral("framepump"));
        // With no muxing to follow, the pass writes the destination itself.
        command.writesDestination = !needsMuxing(settings);
        break;
    }
    case Etape::Muxing:
        command.writesDestination = true;
        // When the second pass has already joined the sound, muxing only moves its result into
        // place.
        if (joinsSoundInSecondPass(settings)) {
            command.program = QStringLiteral("/bin/mv");
            command.arguments = movedResultArguments(settings, pathProjet);
        } else if (isH264InMp4(settings)) {
            setShellLine(command, mp4creatorCommandLine(settings, pathProjet, tools), tools);
            // writtenCommandLine keeps the mp4creatorCommandLine text, but the line that runs is
            // replaced by mp4creatorRunLine and its shell arguments are rebuilt, so the
            // translation setShellLine made is discarded.
            command.commandLine = mp4creatorRunLine(settings, pathProjet, tools);
            command.arguments = ToolProcess::shellArguments(command.commandLine);
            command.tools = {QStringLiteral("mp4creator")};
            command.resourcesLibraryPath = true;
            command.removesDestinationFirst = true;
        } else {
            command.program = tools.ffmpeg();
            command.tools = {QStringLiteral("ffmpeg")};
            // The mux arguments are translated as a list, not through the shell; h264 video then
            // also gets generated presentation times.
            command.arguments = translateFfmpegArguments(ffmpegMuxArguments(settings, pathProjet));
            if (settings.value(QStringLiteral("videoCodec")) == QLatin1String("h264"))
                command.arguments = withGeneratedPresentationTimes(command.arguments);
        }
        break;
    default:
        break;
    }
    return command;
}

QList<StepCommand> plannedCommands(JobSettings settings, const QString& pathProjet, const ToolPaths& tools,
                                   std::optional<int> codecInterm) {
    QList<StepCommand> commands;
    // settings is a copy taken by value, so replacing the source changes only the later steps of
    // this list and never the caller's settings.
    for (const PlannedStep& step : stepSequence(settings)) {
        commands << buildStepCommand(step, settings, pathProjet, tools, codecInterm);
        if (!commands.last().newSource.isEmpty())
            settings.insert(QStringLiteral("source"), commands.last().newSource);
    }
    return commands;
}
