#include "pipeline/StepFailure.h"

namespace StepFailure {

QString failedTool(const QStringList& stepTools, const QString& lastToolMessage) {
    for (const QString& tool : stepTools) {
        if (lastToolMessage.startsWith(tool + QStringLiteral(": ")))
            return tool;
    }
    if (stepTools.contains(QStringLiteral("ffmpeg")))
        return QStringLiteral("ffmpeg");
    return stepTools.value(0);
}

QStringList linesToShow(const QStringList& lastLines, const QString& lastToolMessage) {
    if (lastToolMessage.isEmpty() || lastLines.contains(lastToolMessage))
        return lastLines;
    return QStringList{lastToolMessage} + lastLines;
}

} // namespace StepFailure
