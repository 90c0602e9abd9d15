// The main window's toolbar, its commands and the open panel.
#include "app/KestraneCTRL.h"
#include "app/MainToolbarItems.h"
#include "formats/SourceKinds.h"
#include "platform/FilePanels.h"
#include "platform/PanelFolders.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"
#include "search/SpotlightSearch.h"
#include "ui/WindowKeys.h"

#include <QAction>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

void KestraneCTRL::setupToolbar() {
    m_toolbar = new CustomToolbar(MainToolbarItems::kIdentifier, this, main);
    main->addToolBar(Qt::TopToolBarArea, m_toolbar);
}

QStringList KestraneCTRL::toolbarAllowedItemIdentifiers() const {
    return MainToolbarItems::allowed();
}

QStringList KestraneCTRL::toolbarDefaultItemIdentifiers() const {
    return MainToolbarItems::defaults();
}

// Each call makes a new action owned by parent. An identifier not matched below, such as the
// separator or the flexible space, gets a bare action with no text, icon or command.
QAction* KestraneCTRL::toolbarItemForItemIdentifier(const QString& identifier, QObject* parent) {
    auto* item = new QAction(parent);
    // The icon is loaded from the resource image of that name.
    const auto dress = [item](const QString& label, const char* image) {
        item->setText(label);
        item->setIcon(QIcon(QPixmap::fromImage(ResourcesDir::image(QLatin1String(image)))));
    };
    if (identifier == MainToolbarItems::kOpen) {
        dress(Strings::text("KestraneCTRL21"), "open");
        connect(item, &QAction::triggered, this, &KestraneCTRL::openMov);
    } else if (identifier == MainToolbarItems::kClose) {
        dress(Strings::text("KestraneCTRL20"), "close");
        connect(item, &QAction::triggered, this, &KestraneCTRL::closeMe);
    } else if (identifier == MainToolbarItems::kSpotlight) {
        dress(Strings::text("SpotlightSearch3"), "spotlight");
        connect(item, &QAction::triggered, this, &KestraneCTRL::spotlight);
    } else if (identifier == MainToolbarItems::kPreview) {
        dress(Strings::text("PreviewWindow3"), "playspot");
        connect(item, &QAction::triggered, this, &KestraneCTRL::playSpot);
    } else if (identifier == MainToolbarItems::kQueue) {
        dress(Strings::text("QueueWindow6"), "queue");
        connect(item, &QAction::triggered, this, &KestraneCTRL::showQueueWindow);
    }
    return item;
}

// Example: with no source loaded, Close and Preview are disabled and Open, Spotlight and Queue
// stay enabled.
bool KestraneCTRL::validateToolbarItem(const QString& identifier) const {
    return MainToolbarItems::isEnabled(identifier, !pathToQTMovie.isEmpty());
}

void KestraneCTRL::openMov() {
    FilePanels::PanelSpec panel;
    panel.prompt = Strings::text("KestraneCTRL21");
    panel.nameFilters = SourceKinds::panelFilters(Strings::text("FilePanels1"), Strings::text("FilePanels2"));
    panel.directory = PanelFolders::startFolder(PanelFolders::kOpenPanel);
    // Several movies may be chosen: the first is loaded, the others go to the queue.
    FilePanels::beginOpenFilesSheet(main, panel, [this](const QStringList& paths) {
        // A cancelled panel gives an empty list, and nothing happens.
        if (paths.isEmpty())
            return;
        // The first path decides the folder the open panel starts in next time.
        PanelFolders::remember(PanelFolders::kOpenPanel, paths.first());
        debutAnalyse();
        // The analysis runs once the panel has gone, on its own turn of the event loop.
        QTimer::singleShot(0, this, [this, paths] {
            // A single path is analysed directly. Several paths go through takeManySources, which
            // sorts movies from other files before loading the first movie.
            if (paths.size() == 1)
                fileAnalysis(paths.first());
            else
                takeManySources(paths);
        });
    });
}

void KestraneCTRL::closeMe() {
    reinitAll();
}

void KestraneCTRL::spotlight() {
    // The search object and its Escape binding are made only once; each later call only asks for
    // results again.
    if (!spotSearch) {
        spotSearch = new SpotlightSearch(this);
        WindowKeys::closeOnEscape(spotSearch->searchWin());
    }
    spotSearch->giveMeResults();
}
