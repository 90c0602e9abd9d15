#include "pipeline/StopQuestion.h"

#include "platform/Strings.h"

#include <QLocale>

namespace StopQuestion {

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

Notice stoppedNotice(const QString& sourceName, const QString& destinationName, bool destinationDeleted) {
    Notice notice;
    notice.message = Strings::text("EncodingStop4").arg(sourceName);
    notice.informative =
        Strings::text(destinationDeleted ? "EncodingStop6" : "EncodingStop5").arg(destinationName);
    notice.summary = notice.message + QStringLiteral(". ") + notice.informative;
    return notice;
}

} // namespace StopQuestion
