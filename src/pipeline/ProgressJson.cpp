/*
 * Formats the command line's machine-readable output. Each function fills a QJsonObject and passes
 * it to line, which writes it compactly and ends it with a newline, so every call yields exactly
 * one line. Numbers go through rounded, which turns missing or non-finite values into JSON null.
 */
#include "pipeline/ProgressJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace ProgressJson {

namespace {

QByteArray line(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// Rounded for a reader, and null rather than a number nobody knows.
QJsonValue rounded(std::optional<double> value, int decimals) {
    if (!value || !std::isfinite(*value))
        return QJsonValue::Null;
    // Rounds by scaling: 12.345 at 1 decimal becomes 123.45, rounds to 123, and is divided back to
    // 12.3.
    const double scale = std::pow(10.0, decimals);
    return std::round(*value * scale) / scale;
}

} // namespace

QByteArray progressLine(const QString& destination, const QString& status, double stepPercent,
                        const JobProgressClock::Reading& reading) {
    // Milliseconds become seconds before rounding. A missing remaining time is written as null
    // directly instead of going through rounded.
    return line({{"event", "progress"},
                 {"destination", destination},
                 {"status", status},
                 {"stepPercent", rounded(stepPercent, 1)},
                 {"percent", rounded(reading.percent, 1)},
                 {"elapsedSeconds", rounded(reading.workedMs / 1000.0, 1)},
                 {"remainingSeconds", reading.remainingMs ? rounded(*reading.remainingMs / 1000.0, 1)
                                                          : QJsonValue(QJsonValue::Null)},
                 {"timesRealTime", rounded(reading.timesRealTime, 2)},
                 {"framesPerSecond", rounded(reading.framesPerSecond, 1)}});
}

QByteArray resultLine(const QString& event, const QString& source, const QString& destination) {
    QJsonObject object{{"event", event}, {"source", source}};
    // An empty destination leaves the key out rather than writing an empty string.
    if (!destination.isEmpty())
        object.insert(QStringLiteral("destination"), destination);
    return line(object);
}

QByteArray summaryLine(int converted, int total, const QStringList& notConverted) {
    return line({{"event", "summary"},
                 {"converted", converted},
                 {"total", total},
                 {"notConverted", QJsonArray::fromStringList(notConverted)}});
}

} // namespace ProgressJson
