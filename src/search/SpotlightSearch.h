#pragma once

#include "platform/CustomToolbar.h"
#include "platform/FileManagerReveal.h"
#include "search/File.h"
#include "search/MovieSearch.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>

class QLabel;
class QMainWindow;
class QProgressBar;
class QTableView;
class QThread;
class SpotResultsModel;

namespace Ui {
class SpotlightWin;
}

// The movie search window: runs a search, lists what it found, sorts the list by a column header, and hands
// the selected movie to the main window ("openSpotFile"), to the preview ("previewThisFile") or to the file
// manager. Created on the first search command and kept.
class SpotlightSearch final : public QObject, public ToolbarDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpotlightSearch)

public:
    // Searches the whole system (the file-name index, else the home folder and the user's volumes).
    explicit SpotlightSearch(QObject* parent = nullptr);
    explicit SpotlightSearch(const MovieSearchOptions& options, QObject* parent = nullptr);
    ~SpotlightSearch() override;

    // Clears the list, shows the window in front and starts a new search; the list fills when it ends
    // (searchFinished). A command given while a search runs only brings the window to the front.
    void giveMeResults();
    bool isSearching() const { return m_worker != nullptr; }

    // Sorting by a click on a column header (by section index of the table).
    void didClickTableColumn(int section);

    // The toolbar's actions on the selected row; with no row selected they beep.
    void openSelected();
    void previewSpot();
    void infoSelected();

    QMainWindow* searchWin() const { return m_searchWin; }
    QTableView* searchTable() const { return m_searchTable; }
    QLabel* searchStatus() const { return m_searchStatus; }
    QProgressBar* actionPro() const { return m_actionPro; }
    CustomToolbar* toolbar() const { return m_toolbar; }
    FileManagerReveal* fileManager() const { return m_reveal; }
    const QList<File>& resultSpot() const;
    bool sortDescending() const;
    QString lastColumn() const;

    // ToolbarDelegate
    QStringList toolbarAllowedItemIdentifiers() const override;
    QStringList toolbarDefaultItemIdentifiers() const override;
    QAction* toolbarItemForItemIdentifier(const QString& identifier, QObject* parent) override;
    bool validateToolbarItem(const QString& identifier) const override;

signals:
    void searchFinished(int recordCount);

private:
    void setupToolbar();
    void searchEnded(const QByteArray& output);
    void stopSearch();
    const File* selectedRecord() const;
    void postForSelected(const QString& notification);

    MovieSearchOptions m_options;
    bool m_systemWide = false; // the roots are those of the moment of each search
    std::unique_ptr<Ui::SpotlightWin> m_ui;
    QMainWindow* m_searchWin = nullptr;
    QTableView* m_searchTable = nullptr;
    QLabel* m_searchStatus = nullptr;
    QProgressBar* m_actionPro = nullptr;
    SpotResultsModel* m_model = nullptr;
    QPointer<CustomToolbar> m_toolbar;
    FileManagerReveal* m_reveal = nullptr;

    QThread* m_worker = nullptr;
    std::shared_ptr<std::atomic_bool> m_cancel;
};
