/*
 * Builds the line under a job's bar from one reading, with numbers in the user's locale and the
 * parts joined by a middle dot.
 */
#include "pipeline/JobTimingText.h"

#include "platform/Strings.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

QString jobTimingText(const JobProgressClock::Reading& reading) {
    const QLocale locale;
    // The percent is floored, so 99.9 shows as 99 until the job reaches 100.
    QStringList parts{Strings::text("JobTiming1").arg(int(std::floor(reading.percent)))};
    if (reading.timesRealTime && *reading.timesRealTime > 0) {
        QString speed = Strings::text("JobTiming2").arg(locale.toString(*reading.timesRealTime, 'f', 1));
        if (reading.framesPerSecond)
            speed += QStringLiteral(", ") + Strings::text("JobTiming3")
                                                .arg(locale.toString(*reading.framesPerSecond, 'f',
                                                                     *reading.framesPerSecond < 10 ? 1 : 0));
        parts << speed;
    }
    parts << Strings::text("JobTiming4").arg(elapsedText(reading.workedMs));
    if (reading.remainingMs)
        parts << Strings::text("JobTiming5").arg(elapsedText(*reading.remainingMs));
    return parts.join(QStringLiteral(" · "));
}

QString jobDestinationText(const QString& destination) {
    return Strings::text("JobTiming6").arg(destination);
}
