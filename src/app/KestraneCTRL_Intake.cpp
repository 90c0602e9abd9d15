// How a source reaches the controller: dropped on the window (or given by the file manager), or opened
// from the search window.
#include "app/KestraneCTRL.h"
#include "formats/SourceKinds.h"
#include "intake/DroppedSources.h"
#include "platform/Alerts.h"
#include "platform/Strings.h"

#include <QFileInfo>
#include <QMainWindow>

void KestraneCTRL::fileNotification(const UserInfo& userInfo) {
    main->raise();
    main->activateWindow();
    // Several files or a folder: the first movie is loaded, the others go to the queue.
    const QStringList paths = DroppedPaths::decode(userInfo);
    if (paths.size() > 1 || (paths.size() == 1 && QFileInfo(paths.first()).isDir())) {
        takeManySources(paths);
        return;
    }
    const QString path = userInfo.value(QStringLiteral("path"));
    if (SourceKinds::isMovieName(path)) {
        fileAnalysis(path);
        return;
    }
    Alerts::beep();
    AlertSpec refusal;
    refusal.message = Strings::text("KestraneCTRL1");
    refusal.informative = Strings::text("KestraneCTRL2").arg(SourceKinds::extensionList());
    Alerts::runModal(refusal);
}

void KestraneCTRL::spotFileLaunch(const UserInfo& userInfo) {
    fileAnalysis(userInfo.value(QStringLiteral("path")));
}
