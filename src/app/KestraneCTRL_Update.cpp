// The main controller's update check and preferences command.
#include "app/KestraneCTRL.h"
#include "platform/Alerts.h"
#include "platform/Strings.h"
#include "prefs/PrefsControl.h"
#include "ui/WindowKeys.h"
#include "ui_MainWindow.h"
#include "update/UpdateControl.h"
#include "update/UpdateList.h"

#include <QAction>

void KestraneCTRL::bindUpdateAndPreferenceCommands() {
    connect(m_ui->actionCheckForUpdates, &QAction::triggered, this, &KestraneCTRL::checkForUpdate);
    connect(m_ui->actionPreferences, &QAction::triggered, this, &KestraneCTRL::affPreferences);
}

// Each outcome but NewVersion shows its alert and returns. Only a new version asks a question, and
// only its default answer, 1, goes on to the update window.
void KestraneCTRL::checkForUpdate() {
    const std::optional<UpdateList> list = fetchUpdateList();
    AlertSpec alert;
    switch (updateCheckOutcome(list, runningVersion())) {
    case UpdateCheckOutcome::NoAnswer:
        alert.message = Strings::text("KestraneCTRL41");
        alert.informative = Strings::text("KestraneCTRL42");
        Alerts::runModal(alert);
        return;
    case UpdateCheckOutcome::UpToDate:
        alert.message = Strings::text("KestraneCTRL37");
        alert.informative = Strings::text("KestraneCTRL38").arg(list->lastVersion);
        Alerts::runModal(alert);
        return;
    case UpdateCheckOutcome::NewVersion:
        alert.message = Strings::text("KestraneCTRL39");
        alert.informative = Strings::text("KestraneCTRL40").arg(list->lastVersion);
        alert.defaultButton = Strings::text("KestraneCTRL18");
        alert.alternateButton = Strings::text("KestraneCTRL19");
        break;
    }
    if (Alerts::runModal(alert) != 1)
        return;
    // The update window is made once; an offer accepted again brings it back as it is.
    if (uploadCenter) {
        uploadCenter->makeWinKey();
        return;
    }
    // The first accepted offer creates the update controller and starts it; later acceptances only
    // bring its window forward.
    uploadCenter = new UpdateControl(this);
    uploadCenter->startUpdate(1);
}

void KestraneCTRL::affPreferences() {
    // The preferences controller and its Escape binding are made on first use; every call restarts
    // its window with startPrefs.
    if (!prefCenter) {
        prefCenter = new PrefsControl(this);
        WindowKeys::closeOnEscape(prefCenter->window());
    }
    prefCenter->startPrefs();
}
