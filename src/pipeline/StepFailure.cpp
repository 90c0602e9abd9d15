#include "pipeline/StepFailure.h"

namespace StepFailure {

QString failedTool(const QStringList& stepTools, const QString& lastToolMessage) {
    for (const QString& tool : stepTools) {
        if (lastToolMessage.startsWith(tool + QStringLiteral(": ")))
            return tool;
    }
    // A pipe's status is that of whichever of its tools failed: without a word from one, name them all.
    return stepTools.join(QStringLiteral(" | "));
}

QStringList linesToShow(const QStringList& lastLines, const QString& lastToolMessage) {
    if (lastToolMessage.isEmpty() || lastLines.contains(lastToolMessage))
        return lastLines;
    return QStringList{lastToolMessage} + lastLines;
}

} // namespace StepFailure
