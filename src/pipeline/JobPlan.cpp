/*
 * Builds a JSON record of a job: its settings copied key by key, its project folder, and one
 * object for each command that plannedCommands yields, in that order.
 */
#include "pipeline/JobPlan.h"

#include "pipeline/StepCommand.h"

#include <QJsonArray>

namespace {

const char* stepIdentifier(int numEtape) {
    static const char* const identifiers[] = {"export", "audioExtraction", "audioEncoding",
                                              "video",  "secondPass",      "muxing"};
    // Steps 0 to 5 map to their names; any other number falls back to "video".
    return numEtape >= 0 && numEtape <= 5 ? identifiers[numEtape] : "video";
}

} // namespace

QJsonObject jobPlan(const JobSettings& settings, const QString& pathProjet, const ToolPaths& tools,
                    std::optional<int> codecInterm) {
    QJsonObject record;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        record.insert(it.key(), it.value());
    QJsonArray steps;
    for (const StepCommand& command : plannedCommands(settings, pathProjet, tools, codecInterm)) {
        QJsonObject step{{"step", QLatin1String(stepIdentifier(command.step.numEtape))},
                         {"numEtape", command.step.numEtape},
                         {"program", command.program},
                         {"arguments", QJsonArray::fromStringList(command.arguments)},
                         {"commandLine", command.logLine()}};
        // "pass" and "writtenCommandLine" appear only when non-empty, so a reader must treat a
        // missing key as empty.
        if (!command.step.pass.isEmpty())
            step.insert("pass", command.step.pass);
        if (!command.writtenCommandLine.isEmpty())
            step.insert("writtenCommandLine", command.writtenCommandLine);
        steps.append(step);
    }
    return {{"settings", record}, {"projectFolder", pathProjet}, {"steps", steps}};
}
