#pragma once

#include "pipeline/JobSettings.h"
#include "pipeline/JobSteps.h"
#include "pipeline/ToolPaths.h"

#include <QStringList>
#include <optional>

// Everything needed to run one step: its program and arguments as run, the line as written before it was
// translated for the shipped ffmpeg, the Resources tools it needs, and what it changes.
struct StepCommand {
    PlannedStep step;
    QString program;                   // a tool of the Resources folder, or the shell
    QStringList arguments;             // as run
    QString writtenCommandLine;        // shell steps: the line in the option dialect of the job settings
    QString commandLine;               // shell steps: the line as run
    QStringList tools;                 // names of the Resources tools the step runs
    bool resourcesLibraryPath = false; // the tools load libraries that ship beside them
    bool writesDestination = false;
    bool removesDestinationFirst = false; // mp4creator adds tracks to an existing file
    QString newSource;                    // the export replaces "source" for every later step

    // The command as one line for the log: the shell line, or the program and its quoted arguments.
    QString logLine() const;
};

StepCommand buildStepCommand(const PlannedStep& step, const JobSettings& settings, const QString& pathProjet,
                             const ToolPaths& tools, std::optional<int> codecInterm);

// Every step of a job as it will run, the export's replacement of "source" included.
QList<StepCommand> plannedCommands(JobSettings settings, const QString& pathProjet, const ToolPaths& tools,
                                   std::optional<int> codecInterm);
