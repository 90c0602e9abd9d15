/*
 * Converts between a number of seconds and the "hh:mm:ss" text of the form.
 * secondesToMencoderFormat splits the seconds by integer division, and retourEnSeconde scans the
 * parts back and sums them.
 */
#include "rules/DurationText.h"

#include <QRegularExpression>

namespace {

// Values from 0 to 9 get a leading zero: 7 gives "07", while 12 stays "12" and 125 stays "125".
QString twoDigits(int value) {
    return value > 9 ? QString::number(value) : QStringLiteral("0") + QString::number(value);
}

} // namespace

// Example: 3725 gives hours 1 and rest 125, then minutes 2 and secs 5, so the text is "01:02:05".
QString secondesToMencoderFormat(int seconds) {
    const int hours = seconds / 3600;
    const int rest = seconds - 3600 * hours;
    const int minutes = rest / 60;
    const int secs = rest - 60 * minutes;
    return QStringLiteral("%1:%2:%3").arg(twoDigits(hours), twoDigits(minutes), twoDigits(secs));
}

int retourEnSeconde(const QString& text) {
    // Like a scanner: skip white space, read an integer, expect ":", and stop at the first part that fails.
    static const QRegularExpression part(QStringLiteral("\\G\\s*([+-]?\\d+)"));
    static const QRegularExpression colon(QStringLiteral("\\G\\s*:"));
    int values[3] = {0, 0, 0};
    qsizetype position = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            const auto separator = colon.match(text, position);
            if (!separator.hasMatch())
                break;
            position = separator.capturedEnd();
        }
        const auto number = part.match(text, position);
        if (!number.hasMatch())
            break;
        bool ok = false;
        const int value = number.captured(1).toInt(&ok);
        if (!ok)
            break;
        values[i] = value;
        position = number.capturedEnd();
    }
    // Parts that were never read stay 0: "1:30" gives 3600 + 1800 + 0 = 5400.
    return 3600 * values[0] + 60 * values[1] + values[2];
}
