/*
 * Builds the queue window: a table over QueueTableModel, a row of command buttons and a summary
 * line. The buttons and summary are kept in step with QueueRunner. Model changes, selection
 * changes and the runner's queueFinished all lead to updateCommands, which reads the runner's jobs
 * again and then rewrites the summary. Commands reach the runner through the selected job's id,
 * not its row. A model reset carries the selection across by id through m_selectedBeforeReset.
 * Files dropped on the window, or handed on by the model, go out as filesDropped.
 */
#include "app/QueueWindow.h"

#include "app/QueueProgressDelegate.h"
#include "platform/Alerts.h"
#include "platform/DesktopHandlers.h"
#include "platform/FileManagerReveal.h"
#include "platform/Strings.h"
#include "platform/WindowPlacement.h"
#include "queue/QueueRunner.h"
#include "queue/QueueTableModel.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

QueueWindow::QueueWindow(QueueRunner& runner, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_runner(runner)
    , m_model(new QueueTableModel(runner, this))
    , m_table(new QTableView(this))
    , m_summary(new QLabel(this)) {
    m_summary->setObjectName(QStringLiteral("summaryLabel"));
    setObjectName(QStringLiteral("QueueWindow"));
    setWindowTitle(Strings::text("QueueWindow6"));
    setAcceptDrops(true);
    resize(1100, 360);

    m_table->setObjectName(QStringLiteral("queueTable"));
    m_table->setModel(m_model);
    // The delegate is parented to the table, which owns and deletes it. Only the progress column
    // is drawn as a bar.
    m_table->setItemDelegateForColumn(QueueTableModel::ProgressColumn, new QueueProgressDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setDragEnabled(true);
    m_table->setAcceptDrops(true);
    m_table->setDropIndicatorShown(true);
    m_table->setDragDropMode(QAbstractItemView::DragDrop);
    // Drags inside the table move rows. With overwrite mode off, a drop lands between rows rather
    // than onto one.
    m_table->setDefaultDropAction(Qt::MoveAction);
    m_table->setDragDropOverwriteMode(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    // Rows are 12 px taller than a line of text, which leaves room for the bar's 2 px inset.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 12);
    QHeaderView* header = m_table->horizontalHeader();
    header->setStretchLastSection(true);
    header->resizeSection(QueueTableModel::SourceColumn, 170);
    header->resizeSection(QueueTableModel::DestinationColumn, 170);
    header->resizeSection(QueueTableModel::SettingsColumn, 330);
    header->resizeSection(QueueTableModel::StateColumn, 110);

    // Each button gets an object name so it can be found by name. It is never an auto-default, so
    // Return does not press it. A click calls the given member command.
    const auto button = [this](const char* name, const char* key, void (QueueWindow::*command)()) {
        auto* pushButton = new QPushButton(Strings::text(key), this);
        pushButton->setObjectName(QLatin1String(name));
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, command);
        return pushButton;
    };
    m_start = button("startButton", "QueueWindow7", &QueueWindow::startQueue);
    m_pause = button("pauseButton", "QueueWindow8", &QueueWindow::pauseSelected);
    m_resume = button("resumeButton", "QueueWindow9", &QueueWindow::resumeSelected);
    m_stop = button("stopButton", "QueueWindow10", &QueueWindow::stopSelected);
    m_remove = button("removeButton", "QueueWindow11", &QueueWindow::removeSelected);
    m_retry = button("retryButton", "QueueWindow12", &QueueWindow::retrySelected);
    m_open = button("openButton", "QueueWindow13", &QueueWindow::openSelected);
    m_reveal = button("revealButton", "QueueWindow16", &QueueWindow::revealSelected);

    // Queue-wide commands sit on the left; the commands for the selected job sit after the
    // stretch, on the right.
    auto* commands = new QHBoxLayout;
    for (QPushButton* command : {m_start, m_pause, m_resume, m_stop})
        commands->addWidget(command);
    commands->addStretch();
    for (QPushButton* command : {m_retry, m_remove, m_open, m_reveal})
        commands->addWidget(command);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_summary);

    m_fileManager = new FileManagerReveal(this);
    connect(m_fileManager, &FileManagerReveal::done, this,
            [this](const QString& path, FileManagerReveal::Route route) {
                // Only a failed reveal is reported. Every other route stays silent.
                if (route != FileManagerReveal::Route::Failed)
                    return;
                AlertSpec alert;
                alert.message = Strings::text("HelperApps5");
                alert.informative = Strings::text("HelperApps6").arg(path);
                Alerts::beginSheet(this, alert);
            });

    connect(m_model, &QueueTableModel::filesDropped, this, &QueueWindow::filesDropped);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &QueueWindow::updateCommands);
    connect(m_model, &QAbstractItemModel::modelReset, this, &QueueWindow::updateCommands);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QueueWindow::updateCommands);
    // queueFinished can change whether Start is allowed without any row changing, so it also
    // refreshes the buttons.
    connect(&m_runner, &QueueRunner::queueFinished, this, &QueueWindow::updateCommands);
    // Jobs added or removed reset the table: the job selected stays selected.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_selectedBeforeReset = selectedJobId(); });
    // If the saved job is gone after the reset, selectJob clears the selection instead.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { selectJob(m_selectedBeforeReset); });
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &QueueWindow::updateCommands);
    // Sets the buttons and summary once for the runner's current jobs, before any signal arrives.
    updateCommands();
}

void QueueWindow::bringToFront() {
    WindowPlacement::showWhereItWas(this, QLatin1String(kPlaceKey));
}

QString QueueWindow::selectedJobId() const {
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // With single selection there is at most one selected row. The id is read from the model by
    // that row's current position.
    return rows.isEmpty() ? QString() : m_model->jobId(rows.first().row());
}

void QueueWindow::selectJob(const QString& id) {
    // An empty id, or an id the model no longer has, clears the selection instead of selecting row
    // -1.
    const int row = id.isEmpty() ? -1 : m_model->rowOf(id);
    if (row < 0) {
        m_table->clearSelection();
        return;
    }
    // Selects the whole row and also moves the current index there, so keyboard movement continues
    // from it.
    m_table->selectionModel()->select(m_model->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->setCurrentIndex(m_model->index(row, 0));
}

QString QueueWindow::selectedDestination() const {
    // When indexOf finds no job (a result below 0), the destination is empty.
    const int index = m_runner.indexOf(selectedJobId());
    return index < 0 ? QString() : m_runner.jobs().at(index).destination();
}

void QueueWindow::updateCommands() {
    const int index = m_runner.indexOf(selectedJobId());
    const bool selected = index >= 0;
    // With no selection the state defaults to Waiting. Every per-job button also requires
    // `selected`, so that default never enables anything.
    const QueueState state = selected ? m_runner.jobs().at(index).state : QueueState::Waiting;
    bool anyWaiting = false;
    for (const QueueJob& job : m_runner.jobs())
        anyWaiting = anyWaiting || job.state == QueueState::Waiting;
    // Start needs at least one Waiting job anywhere in the queue and a runner that has not yet
    // started.
    m_start->setEnabled(anyWaiting && !m_runner.isStarted());
    m_pause->setEnabled(selected && state == QueueState::Running);
    m_resume->setEnabled(selected && state == QueueState::Paused);
    m_stop->setEnabled(selected && !QueueStates::hasEnded(state));
    m_remove->setEnabled(selected && !QueueStates::isActive(state));
    m_retry->setEnabled(selected && QueueStates::canRetry(state));
    // Open and Reveal need a Done job whose output still exists when this refresh runs.
    const bool done = selected && state == QueueState::Done && QFileInfo::exists(selectedDestination());
    m_open->setEnabled(done);
    m_reveal->setEnabled(done);
    updateSummary();
}

void QueueWindow::updateSummary() {
    int waiting = 0;
    int active = 0;
    int done = 0;
    int failed = 0;
    int stopped = 0;
    for (const QueueJob& job : m_runner.jobs()) {
        // Each comparison adds 1 when true and 0 otherwise.
        waiting += job.state == QueueState::Waiting;
        active += QueueStates::isActive(job.state);
        done += job.state == QueueState::Done;
        failed += job.state == QueueState::Failed;
        stopped += job.state == QueueState::Stopped;
    }
    const QLocale locale;
    // An empty queue gets its own sentence instead of a row of zero counts.
    if (m_runner.jobs().isEmpty()) {
        m_summary->setText(Strings::text("QueueWindow17"));
        return;
    }
    QString summary = Strings::text("QueueWindow18")
                          .arg(locale.toString(waiting), locale.toString(active), locale.toString(done));
    // Only what happened: a queue that never failed says nothing of failures.
    if (failed > 0)
        summary += QStringLiteral(" · ") + Strings::text("QueueWindow24").arg(locale.toString(failed));
    if (stopped > 0)
        summary += QStringLiteral(" · ") + Strings::text("QueueWindow25").arg(locale.toString(stopped));
    m_summary->setText(summary);
}

void QueueWindow::startQueue() {
    m_runner.start();
    // Refreshes at once, so Start's enabled state follows the runner straight after start().
    updateCommands();
}

void QueueWindow::pauseSelected() {
    m_runner.pause(selectedJobId());
}

void QueueWindow::resumeSelected() {
    m_runner.resume(selectedJobId());
}

void QueueWindow::stopSelected() {
    m_runner.stop(selectedJobId());
}

void QueueWindow::removeSelected() {
    const QString id = selectedJobId();
    const int index = m_runner.indexOf(id);
    // This check repeats the Remove button's rule because the Delete key reaches here even when
    // the button is disabled. An unknown id or an active job is left alone.
    if (index < 0 || QueueStates::isActive(m_runner.jobs().at(index).state))
        return;
    m_runner.remove(id);
    // The next job takes the selection, so that several can be removed in a row.
    if (!m_runner.jobs().isEmpty())
        selectJob(m_runner.jobs().at(std::min<qsizetype>(index, m_runner.jobs().size() - 1)).id);
}

void QueueWindow::retrySelected() {
    // Retried to run again: a queue at rest starts for it.
    if (m_runner.retry(selectedJobId()) && !m_runner.isStarted())
        m_runner.start();
    updateCommands();
}

void QueueWindow::openSelected() {
    const QString destination = selectedDestination();
    // The file may have disappeared since the buttons were last refreshed.
    if (destination.isEmpty() || !QFileInfo::exists(destination))
        return;
    const QString mimeType = QMimeDatabase().mimeTypeForFile(destination).name();
    // Returns once a handler has opened the file; otherwise the alert below is shown.
    if (DesktopHandlers::open(QUrl::fromLocalFile(destination), mimeType))
        return;
    // Nothing plays this kind of movie: say what to install, and where the movie is (as the job window does).
    AlertSpec alert;
    alert.message = Strings::text("JobEnd4");
    alert.informative = Strings::text("JobEnd5").arg(QDir::toNativeSeparators(destination));
    Alerts::beginSheet(this, alert);
}

void QueueWindow::revealSelected() {
    const QString destination = selectedDestination();
    if (!destination.isEmpty())
        m_fileManager->showItem(destination);
}

void QueueWindow::keyPressEvent(QKeyEvent* event) {
    // The Delete key removes the selected job, as the button does (the table passes the key on).
    if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Backspace) {
        removeSelected();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QueueWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        // Only drags that carry URLs are accepted, as a copy; any other drag is refused.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void QueueWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    // Non-local URLs are skipped. A drop made only of them is still accepted but emits nothing.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (!paths.isEmpty())
        emit filesDropped(paths);
}
