// How a source reaches the controller: dropped on the window (or given by the file manager), or opened
// from the search window.
#include "app/KestraneCTRL.h"
#include "platform/Alerts.h"
#include "platform/Strings.h"

#include <QMainWindow>

void KestraneCTRL::fileNotification(const UserInfo& userInfo) {
    main->raise();
    main->activateWindow();
    const QString path = userInfo.value(QStringLiteral("path"));
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".mov")) || lower.endsWith(QLatin1String(".dv"))) {
        fileAnalysis(path);
        return;
    }
    Alerts::beep();
    AlertSpec refusal;
    refusal.message = Strings::text("KestraneCTRL1");
    refusal.informative = Strings::text("KestraneCTRL2");
    Alerts::runModal(refusal);
}

void KestraneCTRL::spotFileLaunch(const UserInfo& userInfo) { fileAnalysis(userInfo.value(QStringLiteral("path"))); }
