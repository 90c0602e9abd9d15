#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Open and save panels. Sheets return at once and report the chosen path (empty when cancelled) to their
// handler; tests queue the answers a person would give.
namespace FilePanels {

using EndHandler = std::function<void(const QString& path)>;

struct PanelSpec {
    QString prompt; // the confirming button's text
    // The panel's filters ("Movies (*.mov *.MOV)"), the first one chosen; empty: any file.
    QStringList nameFilters;
    QString directory;        // empty: the panel's own default
    QString proposedFileName; // save panels only
    // Save panels only: false when the caller completes the name and asks about an existing file itself,
    // since the panel would check a name that is not the one written.
    bool confirmsOverwrite = true;
};

void beginOpenSheet(QWidget* window, const PanelSpec& request, EndHandler handler);
void beginSaveSheet(QWidget* window, const PanelSpec& request, EndHandler handler);
// A panel that chooses a folder.
void beginFolderSheet(QWidget* window, const PanelSpec& request, EndHandler handler);
// An open panel that takes several files at once; the handler gets them all (none when cancelled).
void beginOpenFilesSheet(QWidget* window, const PanelSpec& request,
                         std::function<void(const QStringList& paths)> handler);
QString runModalSave(const PanelSpec& request);

// Test hooks: the next panels are answered with these paths, in order ("" cancels); the requests they were
// opened with are kept for inspection.
void queueTestAnswer(const QString& path);
// The next panel is answered with several files (a panel of one file takes the first).
void queueTestAnswer(const QStringList& paths);
bool hasQueuedTestAnswers();
QList<PanelSpec> takeShownPanels();
void setTestMode(bool enabled);

} // namespace FilePanels
