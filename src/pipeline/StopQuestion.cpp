/*
 * Builds the localized texts of the stop question and of the notice shown after a stopped job,
 * from Strings keys filled with the movie names and the elapsed minutes.
 */
#include "pipeline/StopQuestion.h"

#include "platform/Strings.h"

#include <QLocale>

namespace StopQuestion {

// Strictly greater: a stop at exactly the threshold (60000 ms by default) does not ask.
bool asksFirst(qint64 elapsedMs, qint64 askAfterMs) {
    return elapsedMs > askAfterMs;
}

Words question(const QString& sourceName, qint64 elapsedMs) {
    Words words;
    words.message = Strings::text("EncodingStop1").arg(sourceName);
    words.informative =
        Strings::text("EncodingStop2").arg(QLocale().toString(qMax<qint64>(1, elapsedMs / 60000)));
    words.stopButton = Strings::text("EncodingProcess20");
    words.continueButton = Strings::text("EncodingStop3");
    return words;
}

Notice stoppedNotice(const QString& sourceName, const QString& destinationName, Destination destination) {
    Notice notice;
    notice.message = Strings::text("EncodingStop4").arg(sourceName);
    // NotWritten, and any other value, takes the last key.
    const char* key = destination == Destination::KeptAsItWas            ? "JobResult2"
                      : destination == Destination::PartlyWrittenDeleted ? "EncodingStop6"
                                                                         : "EncodingStop5";
    notice.informative = Strings::text(key).arg(destinationName);
    notice.summary = notice.message + QStringLiteral(". ") + notice.informative;
    return notice;
}

} // namespace StopQuestion
