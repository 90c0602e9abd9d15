#include "copy/AutonomeEnd.h"

#include "platform/Strings.h"

namespace AutonomeEnd {

Ending endingOf(const Run& run, const QString& pathNew) {
    Ending ending;
    const bool finished = !run.userEnd && run.toolSucceeded && run.copyWritten && !run.earlierFileUntouched;
    ending.userInfo.insert(QStringLiteral("path"), finished ? pathNew : QString());
    if (run.userEnd && run.alertSize)
        ending.userInfo.insert(QStringLiteral("pathAlert"), pathNew);
    // A cancel clears the destination; a failure removes only what the copy wrote there.
    ending.deleteDestination = !finished && (run.userEnd || !run.earlierFileUntouched);
    ending.failed = !finished && !run.userEnd;
    return ending;
}

QString failureText(const QString& reason, const QStringList& lastLines) {
    const QString said = lastLines.isEmpty() ? reason : lastLines.join(QLatin1Char('\n'));
    return Strings::text("CreateAutonome3").arg(said);
}

} // namespace AutonomeEnd
