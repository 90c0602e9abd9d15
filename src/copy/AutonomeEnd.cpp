#include "copy/AutonomeEnd.h"

#include "platform/Strings.h"

namespace AutonomeEnd {

Ending endingOf(const Run& run, const QString& pathNew) {
    Ending ending;
    const bool finished = !run.userEnd && run.toolSucceeded && run.copyWritten && !run.earlierFileUntouched;
    ending.userInfo.insert(QStringLiteral("path"), finished ? pathNew : QString());
    if (run.userEnd && run.alertSize)
        ending.userInfo.insert(QStringLiteral("pathAlert"), pathNew);
    // An unfinished copy removes what it wrote at the destination, and only that: a file the user chose
    // to replace, which Reframer never touched, stays after a cancel as after a failure.
    ending.deleteDestination = !finished && !run.earlierFileUntouched;
    ending.failed = !finished && !run.userEnd;
    return ending;
}

QString failureText(const QString& reason, const QStringList& lastLines) {
    const QString said = lastLines.isEmpty() ? reason : lastLines.join(QLatin1Char('\n'));
    return Strings::text("CreateAutonome3").arg(said);
}

} // namespace AutonomeEnd
