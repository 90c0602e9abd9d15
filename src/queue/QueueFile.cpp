/*
 * Turns the queue to and from JSON. Each job becomes an object with its id, state id and settings,
 * plus the other fields only when they hold something. Reading checks the document, format marker
 * and version before any job. It then rebuilds each job on its own, so a bad entry costs only that
 * job, and gives every job an id unique in the file. read and write add the disk; write goes
 * through QSaveFile.
 */
#include "queue/QueueFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Written into every file and required on read, so a JSON file of another kind is not taken for a
// queue.
const QString kFormat = QStringLiteral("kestrane-queue");

// Dates are stored in UTC with milliseconds; an unset date gives empty text, which insertText then
// leaves out.
QString dateText(const QDateTime& date) {
    return date.isValid() ? date.toUTC().toString(Qt::ISODateWithMs) : QString();
}

// A missing key gives empty text and so an invalid date: a date left out on write comes back
// unset.
QDateTime dateFrom(const QJsonValue& value) {
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

QJsonObject jobObject(const QueueJob& job) {
    QJsonObject settings;
    for (auto it = job.settings.cbegin(); it != job.settings.cend(); ++it)
        settings.insert(it.key(), it.value());
    QJsonObject object{{QStringLiteral("id"), job.id},
                       {QStringLiteral("state"), QueueStates::id(job.state)},
                       {QStringLiteral("settings"), settings}};
    // Each optional field is written only when it differs from what an absent key reads back as:
    // empty text, false, 0.
    const auto insertText = [&object](const char* key, const QString& text) {
        if (!text.isEmpty())
            object.insert(QLatin1String(key), text);
    };
    insertText("preset", job.preset);
    insertText("message", job.message);
    insertText("details", job.details);
    insertText("added", dateText(job.added));
    insertText("started", dateText(job.started));
    insertText("ended", dateText(job.ended));
    if (job.interrupted)
        object.insert(QStringLiteral("interrupted"), true);
    if (job.workedMs > 0)
        object.insert(QStringLiteral("workedMs"), job.workedMs);
    return object;
}

// The job of an entry, or why it is left out.
std::optional<QueueJob> jobFrom(const QJsonObject& object, QString* problem) {
    QueueJob job;
    const QJsonObject settings = object.value(QStringLiteral("settings")).toObject();
    // Every setting must be text; one that is not drops the whole job, not just the setting.
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it) {
        if (!it.value().isString()) {
            *problem = QStringLiteral("its setting \"%1\" is not a text").arg(it.key());
            return std::nullopt;
        }
        job.settings.insert(it.key(), it.value().toString());
    }
    // Checked only after the settings are read, since source() and destination() look there.
    if (job.source().isEmpty() || job.destination().isEmpty()) {
        *problem = QStringLiteral("it names no source or no destination");
        return std::nullopt;
    }
    // A job with no state is waiting; fromId matches exactly, so "Running" is unknown and the job
    // is left out.
    const QString state = object.value(QStringLiteral("state")).toString(QStringLiteral("waiting"));
    const auto parsedState = QueueStates::fromId(state);
    if (!parsedState) {
        *problem = QStringLiteral("its state \"%1\" is unknown").arg(state);
        return std::nullopt;
    }
    job.state = *parsedState;
    job.id = object.value(QStringLiteral("id")).toString();
    job.preset = object.value(QStringLiteral("preset")).toString();
    job.message = object.value(QStringLiteral("message")).toString();
    job.details = object.value(QStringLiteral("details")).toString();
    job.added = dateFrom(object.value(QStringLiteral("added")));
    job.started = dateFrom(object.value(QStringLiteral("started")));
    job.ended = dateFrom(object.value(QStringLiteral("ended")));
    job.interrupted = object.value(QStringLiteral("interrupted")).toBool();
    job.workedMs = object.value(QStringLiteral("workedMs")).toInteger();
    return job;
}

} // namespace

namespace QueueFile {

QByteArray toJson(const QList<QueueJob>& jobs) {
    QJsonArray list;
    for (const QueueJob& job : jobs)
        list.append(jobObject(job));
    const QJsonObject root{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("version"), kVersion},
                           {QStringLiteral("jobs"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Contents fromJson(const QByteArray& json) {
    Contents contents;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Valid JSON that is not an object, such as an array, has no parse error and gets the second
    // message.
    if (!document.isObject()) {
        contents.error = parseError.error != QJsonParseError::NoError
                             ? QStringLiteral("it is not JSON (%1 at byte %2)")
                                   .arg(parseError.errorString())
                                   .arg(parseError.offset)
                             : QStringLiteral("it is not a JSON object");
        return contents;
    }
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat ||
        !root.value(QStringLiteral("jobs")).isArray()) {
        contents.error = QStringLiteral("it is not a queue of jobs");
        return contents;
    }
    // A file with no version reads as 0 and is accepted, as is any version up to kVersion.
    const int version = root.value(QStringLiteral("version")).toInt(0);
    if (version > kVersion) {
        contents.error =
            QStringLiteral("it was written by a newer Kestrane (queue version %1; this one reads up to %2)")
                .arg(version)
                .arg(kVersion);
        return contents;
    }
    const QJsonArray list = root.value(QStringLiteral("jobs")).toArray();
    QSet<QString> ids;
    for (qsizetype index = 0; index < list.size(); ++index) {
        QString problem;
        // An entry that is not an object becomes an empty one with no source, so it is left out
        // with a warning; warnings count jobs from 1.
        auto job = jobFrom(list.at(index).toObject(), &problem);
        if (!job) {
            contents.warnings << QStringLiteral("job %1 is left out: %2").arg(index + 1).arg(problem);
            continue;
        }
        // Written by hand or by a script, a job may come without an id, or with one taken.
        if (job->id.isEmpty() || ids.contains(job->id))
            job->id = newQueueJobId();
        // Ids kept and ids given are both recorded, so a later job repeating either gets a new
        // one.
        ids.insert(job->id);
        contents.jobs << *job;
    }
    return contents;
}

int recoverInterrupted(QList<QueueJob>& jobs) {
    int interrupted = 0;
    for (QueueJob& job : jobs) {
        // Waiting and ended jobs are left untouched; on recovered ones added, ended and the
        // message stay.
        if (!QueueStates::isActive(job.state))
            continue;
        job.state = QueueState::Waiting;
        job.interrupted = true;
        job.workedMs = 0;
        job.started = {};
        ++interrupted;
    }
    return interrupted;
}

Contents read(const QString& path) {
    QFile file(path);
    // A missing file gives an empty Contents: no job, no warning, no error.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        Contents contents;
        contents.error = file.errorString();
        return contents;
    }
    return fromJson(file.readAll());
}

QString write(const QString& path, const QList<QueueJob>& jobs) {
    // The folder is made first, so the first save works where the data folder does not exist yet.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("%1 cannot be created").arg(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray json = toJson(jobs);
    // A short write or a failed commit leaves the old file in place; QSaveFile discards its
    // temporary file when it is not committed.
    if (file.write(json) != json.size() || !file.commit())
        return file.errorString();
    return {};
}

QString defaultPath() {
    // AppDataLocation is this application's own folder, unlike the GenericDataLocation the presets
    // share.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/queue.json");
}

} // namespace QueueFile
