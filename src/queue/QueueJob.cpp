/*
 * Maps queue states to and from the ids the queue file uses, sorts states for the runner, and
 * writes a job's output settings as one line for its row.
 */
#include "queue/QueueJob.h"

#include "formats/FormatTable.h"
#include "platform/Strings.h"

#include <QLocale>
#include <QUuid>
#include <array>

namespace {

struct StateName {
    QueueState state;
    const char* id;
};

// The one table that both id and fromId read, so a state added here gets its name both ways.
constexpr std::array kStateNames{
    StateName{QueueState::Waiting, "waiting"}, StateName{QueueState::Running, "running"},
    StateName{QueueState::Paused, "paused"},   StateName{QueueState::Done, "done"},
    StateName{QueueState::Failed, "failed"},   StateName{QueueState::Stopped, "stopped"},
};

// The table's title for an id of the record, or the id itself for one the table does not know.
template <typename Row> QString titleOf(std::span<const Row> rows, const QString& id) {
    for (const Row& row : rows)
        if (id.compare(QLatin1String(row.id), Qt::CaseInsensitive) == 0)
            return QLatin1String(row.title);
    return id;
}

} // namespace

namespace QueueStates {

QString id(QueueState state) {
    for (const StateName& name : kStateNames)
        if (name.state == state)
            return QLatin1String(name.id);
    return {};
}

// Unlike titleOf, the match is exact: "Done" gives no state.
std::optional<QueueState> fromId(const QString& id) {
    for (const StateName& name : kStateNames)
        if (id == QLatin1String(name.id))
            return name.state;
    return std::nullopt;
}

bool hasEnded(QueueState state) {
    return state == QueueState::Done || state == QueueState::Failed || state == QueueState::Stopped;
}

bool canRetry(QueueState state) {
    return state == QueueState::Failed || state == QueueState::Stopped;
}

bool isActive(QueueState state) {
    return state == QueueState::Running || state == QueueState::Paused;
}

} // namespace QueueStates

QString settingsSummary(const JobSettings& settings) {
    const QLocale locale;
    // Container, codec and dimensions come first, the x of the dimensions turned into a
    // multiplication sign: "1280x720" reads "1280×720".
    QStringList parts{titleOf(Formats::containers(), settings.value(QStringLiteral("extension"))),
                      titleOf(Formats::videoCodecs(), settings.value(QStringLiteral("videoCodec"))),
                      settings.value(QStringLiteral("dimensions")).replace(QLatin1Char('x'), QChar(0x00D7))};
    // A quality setting replaces the pass count and video bitrate; without it the two-pass wording
    // appears only for an nbPass of "2".
    if (settings.contains(QStringLiteral("quality"))) {
        parts << Strings::text("QueueSummary1").arg(settings.value(QStringLiteral("quality")));
    } else {
        if (settings.value(QStringLiteral("nbPass")) == QLatin1String("2"))
            parts << Strings::text("QueueSummary2");
        parts << Strings::text("QueueSummary3")
                     .arg(locale.toString(settings.value(QStringLiteral("debitVideo")).toInt()));
    }
    if (settings.contains(QStringLiteral("codecAudio"))) {
        // Only a canaux of "1" picks the first wording; any other value, a missing one included,
        // picks the second.
        const QString channels =
            Strings::text(settings.value(QStringLiteral("canaux")) == QLatin1String("1") ? "QueueSummary5"
                                                                                         : "QueueSummary6");
        parts << Strings::text("QueueSummary4")
                     .arg(titleOf(Formats::audioCodecs(), settings.value(QStringLiteral("codecAudio"))),
                          locale.toString(settings.value(QStringLiteral("debitAudio")).toInt()), channels);
    } else {
        parts << Strings::text("QueueSummary7");
    }
    return parts.join(QStringLiteral(" · "));
}

QString newQueueJobId() {
    // A random UUID without braces, so ids made in separate runs or files do not meet in practice.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
