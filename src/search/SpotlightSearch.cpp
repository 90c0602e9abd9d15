/*
 * Drives the movie search window: each search runs findMovies on a worker thread, and when the
 * thread finishes, its output becomes the model's records and the status text. The model holds
 * both records and sort state, so header clicks, the accessors and the row actions all read from
 * it. Row actions either post a notification carrying the file's path or ask the reveal object to
 * show it, with an alert sheet when that fails. The destructor stops a running search before
 * deleting the window.
 */
#include "search/SpotlightSearch.h"

#include "platform/Alerts.h"
#include "platform/NotificationCenter.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"
#include "search/FileSorting.h"
#include "search/SearchOutput.h"
#include "search/SpotResultsModel.h"
#include "search/SpotToolbarItems.h"
#include "ui_SpotlightWin.h"

#include <QAction>
#include <QHeaderView>
#include <QPixmap>
#include <QThread>

SpotlightSearch::SpotlightSearch(QObject* parent)
    : SpotlightSearch(MovieSearchOptions::systemWide(), parent) {
    // Set after delegation, so the options handed down serve only until the first search;
    // giveMeResults takes fresh system-wide options before each one.
    m_systemWide = true;
}

SpotlightSearch::SpotlightSearch(const MovieSearchOptions& options, QObject* parent)
    : QObject(parent)
    , m_options(options)
    , m_ui(std::make_unique<Ui::SpotlightWin>()) {
    // The window gets no Qt parent, so the destructor deletes it; the model and the reveal object
    // are children of this object instead.
    m_searchWin = new QMainWindow;
    m_ui->setupUi(m_searchWin);
    m_searchWin->setWindowTitle(Strings::text("SpotlightSearch3"));
    m_searchTable = m_ui->searchTable;
    m_searchStatus = m_ui->searchStatus;
    m_actionPro = m_ui->actionPro;
    m_actionPro->hide();

    m_model = new SpotResultsModel(this);
    m_searchTable->setModel(m_model);
    QHeaderView* header = m_searchTable->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    // Section 0 is the icon column, fixed at 32 points; section 1, the name, starts at 240.
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, 32);
    header->resizeSection(1, 240);
    m_searchTable->verticalHeader()->setDefaultSectionSize(m_searchTable->fontMetrics().height() + 6);
    connect(header, &QHeaderView::sectionClicked, this, &SpotlightSearch::didClickTableColumn);
    connect(m_searchTable, &QTableView::doubleClicked, this, &SpotlightSearch::openSelected);

    m_reveal = new FileManagerReveal(this);
    connect(m_reveal, &FileManagerReveal::done, this,
            [this](const QString& path, FileManagerReveal::Route route) {
                if (route != FileManagerReveal::Route::Failed)
                    return;
                // Nothing could show the folder: say what to install, and where the file is.
                AlertSpec alert;
                alert.message = Strings::text("HelperApps5");
                alert.informative = Strings::text("HelperApps6").arg(path);
                Alerts::beginSheet(m_searchWin, alert);
            });
}

SpotlightSearch::~SpotlightSearch() {
    // Stopping first keeps a running search from finishing into a window that is being deleted.
    stopSearch();
    delete m_searchWin;
}

void SpotlightSearch::stopSearch() {
    if (!m_worker)
        return;
    // Disconnecting before the wait means the thread ending here no longer reaches the finished
    // handler or searchEnded.
    m_worker->disconnect(this);
    // The flag is the one captured by the worker's lambda; wait then blocks until that lambda
    // returns.
    m_cancel->store(true);
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
}

const QList<File>& SpotlightSearch::resultSpot() const {
    return m_model->records();
}

bool SpotlightSearch::sortDescending() const {
    return m_model->sortState().sortDescending;
}

QString SpotlightSearch::lastColumn() const {
    return m_model->sortState().lastColumn;
}

void SpotlightSearch::giveMeResults() {
    if (isSearching()) {
        m_searchWin->raise();
        m_searchWin->activateWindow();
        return;
    }
    // Volumes come and go between searches.
    if (m_systemWide)
        m_options = MovieSearchOptions::systemWide();
    // Records and sort state are cleared before the window shows, so no rows or header indicator
    // from the last search linger.
    m_model->setRecords({});
    m_model->setSortState(SortState{});
    setupToolbar();
    m_searchStatus->setText(Strings::text("Spotlight3"));
    m_searchWin->show();
    m_searchWin->raise();
    m_searchWin->activateWindow();
    m_actionPro->show();

    // The search runs beside the event loop so that the window stays drawn and its indicator turns.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    auto output = std::make_shared<QByteArray>();
    m_worker = QThread::create([options = m_options, cancel = m_cancel, output] {
        *output = MovieSearch::findMovies(options, cancel.get());
    });
    // With this as context, the handler runs on this object's thread, not the worker's; clearing
    // m_worker there is what makes isSearching false again.
    connect(m_worker, &QThread::finished, this, [this, output] {
        m_worker->deleteLater();
        m_worker = nullptr;
        searchEnded(*output);
    });
    m_worker->start();
}

void SpotlightSearch::searchEnded(const QByteArray& output) {
    m_model->setRecords(SearchOutput::filesFromOutput(output));
    m_searchStatus->setText(SearchOutput::statusText(m_model->records().size()));
    m_actionPro->hide();
    emit searchFinished(static_cast<int>(m_model->records().size()));
}

void SpotlightSearch::didClickTableColumn(int section) {
    const QString column = m_model->columnIdentifier(section);
    // A copy for the click rules to work on; a beep returns before it is written back, so a
    // refused click leaves the header indicator as it was.
    SortState state = m_model->sortState();
    switch (SortRules::columnClicked(state, column, m_model->records().size())) {
    case SortRules::ClickOutcome::Beep:
        Alerts::beep();
        return;
    // Reverse reorders nothing here; only the new sort state is stored.
    case SortRules::ClickOutcome::Reverse:
        break;
    case SortRules::ClickOutcome::Sort:
        m_model->sortRecords(FileSorting::comparisonForColumn(column));
        break;
    }
    m_model->setSortState(state);
}

const File* SpotlightSearch::selectedRecord() const {
    const QModelIndexList rows = m_searchTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : m_model->recordForRow(rows.first().row());
}

void SpotlightSearch::postForSelected(const QString& notification) {
    const File* record = selectedRecord();
    if (!record) {
        Alerts::beep();
        return;
    }
    // A copy: an observer may start a new search, which replaces the records.
    const QString path = record->path();
    NotificationCenter::shared().post(notification, {{QStringLiteral("path"), path}});
}

void SpotlightSearch::openSelected() {
    postForSelected(QStringLiteral("openSpotFile"));
}

void SpotlightSearch::previewSpot() {
    postForSelected(QStringLiteral("previewThisFile"));
}

void SpotlightSearch::infoSelected() {
    const File* record = selectedRecord();
    if (!record) {
        Alerts::beep();
        return;
    }
    m_reveal->showItem(record->path());
}

// m_toolbar is a QPointer, so a toolbar already destroyed reads as null and the delete does
// nothing; otherwise each search replaces the old toolbar.
void SpotlightSearch::setupToolbar() {
    delete m_toolbar;
    m_toolbar = new CustomToolbar(SpotToolbarItems::kIdentifier, this, m_searchWin);
    m_toolbar->setIconSize(QSize(24, 24));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_searchWin->addToolBar(Qt::TopToolBarArea, m_toolbar);
}

QStringList SpotlightSearch::toolbarAllowedItemIdentifiers() const {
    return SpotToolbarItems::allowed();
}

QStringList SpotlightSearch::toolbarDefaultItemIdentifiers() const {
    return SpotToolbarItems::defaults();
}

QAction* SpotlightSearch::toolbarItemForItemIdentifier(const QString& identifier, QObject* parent) {
    // The action belongs to the given parent; an unknown identifier gets a bare action with no
    // text, icon or handler.
    auto* item = new QAction(parent);
    const auto dress = [item](const QString& label, const char* image) {
        item->setText(label);
        item->setToolTip(label);
        item->setIcon(QIcon(QPixmap::fromImage(ResourcesDir::image(QLatin1String(image)))));
    };
    if (identifier == SpotToolbarItems::kOpen) {
        dress(Strings::text("KestraneCTRL21"), "open");
        connect(item, &QAction::triggered, this, &SpotlightSearch::openSelected);
    } else if (identifier == SpotToolbarItems::kPlay) {
        dress(Strings::text("PreviewWindow3"), "playspot");
        connect(item, &QAction::triggered, this, &SpotlightSearch::previewSpot);
    } else if (identifier == SpotToolbarItems::kInfo) {
        dress(Strings::text("SpotlightSearch4"), "finder");
        connect(item, &QAction::triggered, this, &SpotlightSearch::infoSelected);
    }
    return item;
}

// Every item stays enabled whatever the selection; the actions beep themselves when no row is
// selected.
bool SpotlightSearch::validateToolbarItem(const QString&) const {
    return true;
}
