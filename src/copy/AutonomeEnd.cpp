#include "copy/AutonomeEnd.h"

#include "platform/Strings.h"

namespace AutonomeEnd {

Ending endingOf(const Run& run, const QString& pathNew) {
    Ending ending;
    const bool finished = !run.userEnd && run.toolSucceeded && run.copyWritten;
    ending.userInfo.insert(QStringLiteral("path"), finished ? pathNew : QString());
    if (run.userEnd && run.alertSize)
        ending.userInfo.insert(QStringLiteral("pathAlert"), pathNew);
    ending.deleteDestination = !finished;
    ending.failed = !finished && !run.userEnd;
    return ending;
}

QString failureText(const QString& reason, const QStringList& lastLines) {
    const QString said = lastLines.isEmpty() ? reason : lastLines.join(QLatin1Char('\n'));
    return Strings::text("CreateAutonome3").arg(said);
}

} // namespace AutonomeEnd
