// The Window menu, and the way back to a closed main window: the menu's command, its shortcut on the job
// windows, and a later start of Kestrane (a movie opened from the file manager), which hands its movies to
// this one.
#include "app/KestraneCTRL.h"
#include "intake/DroppedSources.h"
#include "pipeline/EncodeWin.h"
#include "platform/InstanceChannel.h"
#include "ui_MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>

void KestraneCTRL::bindWindowCommands() {
    connect(m_ui->actionShowMain, &QAction::triggered, this, &KestraneCTRL::showMainWindow);
    connect(m_ui->menuWindow, &QMenu::aboutToShow, this, &KestraneCTRL::listJobWindows);
}

void KestraneCTRL::showMainWindow() {
    main->show();
    main->raise();
    main->activateWindow();
}

// Quit and the main window's command work from a job window too, where the main window may be closed.
void KestraneCTRL::offerWindowCommands(QWidget* window) {
    window->addAction(m_ui->actionQuit);
    window->addAction(m_ui->actionShowMain);
}

void KestraneCTRL::listJobWindows() {
    qDeleteAll(jobWindowEntries);
    jobWindowEntries.clear();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* jobWindow = qobject_cast<EncodeWin*>(window);
        if (!jobWindow || !jobWindow->isVisible())
            continue;
        if (jobWindowEntries.isEmpty())
            jobWindowEntries << m_ui->menuWindow->addSeparator();
        QAction* entry = m_ui->menuWindow->addAction(jobWindow->windowTitle());
        connect(entry, &QAction::triggered, jobWindow, &EncodeWin::bringToFront);
        jobWindowEntries << entry;
    }
}

bool KestraneCTRL::listenForOtherStarts(const QString& socketName) {
    if (!instanceServer) {
        instanceServer = new InstanceServer(this);
        connect(instanceServer, &InstanceServer::openRequested, this, &KestraneCTRL::openFromOutside);
    }
    if (instanceServer->listen(socketName))
        return true;
    qWarning("Kestrane: later starts will open their own window, %s cannot be listened on: %s",
             qPrintable(socketName), qPrintable(instanceServer->errorString()));
    return false;
}

void KestraneCTRL::openFromOutside(const QStringList& paths) {
    showMainWindow();
    // The form holds one source, the first movie; the others go to the queue.
    if (!paths.isEmpty())
        fileNotification(
            {{QStringLiteral("path"), paths.first()}, {DroppedPaths::kKey, DroppedPaths::encode(paths)}});
}
