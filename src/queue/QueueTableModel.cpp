/*
 * Presents the runner's job list as a five-column table and turns drag and drop into queue moves
 * or file hand-offs. The runner's list is the only store: every row, cell and role is read from it
 * on each call. The runner's signals drive the view. listChanged resets the whole model unless
 * moveJob is already reporting the change as a row move. jobChanged refreshes one row. A dragged
 * row travels as its job id, not its row number, and is moved through moveJob.
 */
#include "queue/QueueTableModel.h"

#include "pipeline/JobProgressClock.h"
#include "platform/Strings.h"
#include "queue/QueueRunner.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QUrl>

namespace {

const QString kRowsMimeType = QStringLiteral("application/x-kestrane-queue-rows");
const QString kUrlsMimeType = QStringLiteral("text/uri-list");

// Null data or data without URLs gives an empty list; URLs that are not local files are skipped.
QStringList localFiles(const QMimeData* data) {
    QStringList paths;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
    return paths;
}

} // namespace

QueueTableModel::QueueTableModel(QueueRunner& runner, QObject* parent)
    : QAbstractTableModel(parent)
    , m_runner(runner) {
    connect(&m_runner, &QueueRunner::listChanged, this, [this] {
        // During moveJob the change is already announced as a row move, so a reset here would drop
        // the views' selection.
        if (m_moving)
            return;
        beginResetModel();
        endResetModel();
    });
    connect(&m_runner, &QueueRunner::jobChanged, this, [this](const QString& id) {
        // A negative row means the id is no longer in the queue, and nothing is refreshed.
        const int row = rowOf(id);
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    });
}

int QueueTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_runner.jobs().size());
}

int QueueTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString QueueTableModel::jobId(int row) const {
    // An empty id for any row outside the list.
    return row >= 0 && row < m_runner.jobs().size() ? m_runner.jobs().at(row).id : QString();
}

bool QueueTableModel::moveJob(int from, int to) {
    // Both ends must be existing rows; a move onto itself succeeds without touching the runner.
    if (from < 0 || to < 0 || from >= rowCount() || to >= rowCount())
        return false;
    if (from == to)
        return true;
    // Qt counts the destination before the move: past the row itself when moving down.
    if (!beginMoveRows({}, from, from, {}, to > from ? to + 1 : to))
        return false;
    // The flag covers only the runner's move, so that the listChanged it emits does not reset the
    // model in the middle of the row move.
    m_moving = true;
    const bool moved = m_runner.move(from, to);
    m_moving = false;
    endMoveRows();
    return moved;
}

int QueueTableModel::rowOf(const QString& jobId) const {
    return m_runner.indexOf(jobId);
}

QString QueueTableModel::stateText(int row) const {
    const QueueJob& job = m_runner.jobs().at(row);
    switch (job.state) {
    // A waiting job that was running when the program last ended has its own text.
    case QueueState::Waiting:
        return Strings::text(job.interrupted ? "QueueState7" : "QueueState1");
    case QueueState::Running:
        return Strings::text("QueueState2");
    case QueueState::Paused:
        return Strings::text("QueueState3");
    case QueueState::Done:
        return Strings::text("QueueState4");
    case QueueState::Failed:
        return Strings::text("QueueState5");
    case QueueState::Stopped:
        return Strings::text("QueueState6");
    }
    // Reached only for a value outside the enum.
    return {};
}

// The bar's text while the job runs; how it ended once it has (a failure's message).
QString QueueTableModel::progressText(int row) const {
    const QueueJob& job = m_runner.jobs().at(row);
    if (job.state == QueueState::Failed || job.state == QueueState::Stopped)
        return job.message;
    if (job.state == QueueState::Done)
        return job.workedMs > 0 ? Strings::text("JobTiming4").arg(elapsedText(job.workedMs)) : QString();
    const auto progress = m_runner.progress(job.id);
    if (!QueueStates::isActive(job.state) || !progress)
        return {};
    // The percent is shown in the user's locale with no decimals, for example 42.7 becomes "43".
    const QString percent =
        Strings::text("QueueWindow15").arg(QLocale().toString(progress->reading.percent, 'f', 0));
    // The time left is read through data() so that the bar's text and TimeLeftRole always agree.
    const QString left = data(index(row, ProgressColumn), TimeLeftRole).toString();
    return left.isEmpty() ? percent : percent + QStringLiteral(" · ") + left;
}

QVariant QueueTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_runner.jobs().size())
        return {};
    const QueueJob& job = m_runner.jobs().at(index.row());
    switch (role) {
    case JobIdRole:
        return job.id;
    case StateRole:
        return int(job.state);
    case PercentRole: {
        // A finished job reads 100 even though its progress may no longer be kept.
        if (job.state == QueueState::Done)
            return 100.0;
        const auto progress = m_runner.progress(job.id);
        if (!QueueStates::isActive(job.state) || !progress)
            return {};
        return progress->reading.percent;
    }
    case TimeLeftRole: {
        const auto progress = m_runner.progress(job.id);
        // Only a running job whose clock has an estimate tells its time left; a paused one does
        // not.
        if (job.state != QueueState::Running || !progress || !progress->reading.remainingMs)
            return QString();
        return Strings::text("JobTiming5").arg(elapsedText(*progress->reading.remainingMs));
    }
    case Qt::DisplayRole:
        switch (index.column()) {
        case SourceColumn:
            return QFileInfo(job.source()).fileName();
        case DestinationColumn:
            return QFileInfo(job.destination()).fileName();
        case SettingsColumn:
            return settingsSummary(job.settings);
        case StateColumn:
            return stateText(index.row());
        case ProgressColumn:
            return progressText(index.row());
        default:
            return {};
        }
    case Qt::ToolTipRole:
        switch (index.column()) {
        case SourceColumn:
            return QDir::toNativeSeparators(job.source());
        case DestinationColumn:
            return QDir::toNativeSeparators(job.destination());
        case SettingsColumn:
            return settingsSummary(job.settings);
        default:
            // A failure's step and the tool's last lines; else how it ended.
            return job.details.isEmpty() ? job.message : job.details;
        }
    default:
        return {};
    }
}

QVariant QueueTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Titles follow the order of Column, one for each column before ColumnCount.
    static const char* const kTitles[ColumnCount] = {"QueueWindow1", "QueueWindow2", "QueueWindow3",
                                                     "QueueWindow4", "QueueWindow5"};
    return section >= 0 && section < ColumnCount ? Strings::text(kTitles[section]) : QString();
}

Qt::ItemFlags QueueTableModel::flags(const QModelIndex& index) const {
    // The empty space below the rows accepts drops, so a row or file can be dropped after the last
    // row.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

Qt::DropActions QueueTableModel::supportedDropActions() const {
    return Qt::MoveAction | Qt::CopyAction;
}

QStringList QueueTableModel::mimeTypes() const {
    return {kRowsMimeType, kUrlsMimeType};
}

QMimeData* QueueTableModel::mimeData(const QModelIndexList& indexes) const {
    // The first row dragged: rows move one at a time.
    int row = -1;
    // A dragged selection holds one index for each column of a row, so the lowest row among them
    // is the one that moves.
    for (const QModelIndex& index : indexes)
        if (index.isValid() && (row < 0 || index.row() < row))
            row = index.row();
    if (row < 0)
        return nullptr;
    auto* data = new QMimeData;
    // The job id, not the row, is carried, so the drop still finds the job if the list changes
    // during the drag.
    data->setData(kRowsMimeType, jobId(row).toUtf8());
    return data;
}

bool QueueTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                      const QModelIndex&) const {
    // Either a dragged row or at least one local file is accepted.
    return data && (data->hasFormat(kRowsMimeType) || !localFiles(data).isEmpty());
}

int QueueTableModel::movedRow(int from, int before, int rowCount) {
    // Any position outside 0..rowCount, including -1, means after the last row.
    if (before < 0 || before > rowCount)
        before = rowCount;
    // The dragged row leaves a gap above a later position. For example, from 1 with before 4 lands
    // on 3, and from 3 with before 1 lands on 1.
    return before > from ? before - 1 : before;
}

bool QueueTableModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                   const QModelIndex& parent) {
    if (!data)
        return false;
    if (data->hasFormat(kRowsMimeType)) {
        // The id may belong to a job removed since the drag began; then nothing moves.
        const int from = rowOf(QString::fromUtf8(data->data(kRowsMimeType)));
        if (from < 0)
            return false;
        // Dropped on a row: it takes that row's place.
        const int before = row >= 0 ? row : parent.isValid() ? parent.row() + (parent.row() > from) : -1;
        moveJob(from, movedRow(from, before, rowCount()));
        // The move is done here; the view must not remove the dragged row afterwards.
        return false;
    }
    // Anything that is not a dragged row is taken as local files for the owner to add.
    const QStringList paths = localFiles(data);
    if (paths.isEmpty())
        return false;
    emit filesDropped(paths);
    return true;
}
