// The self-contained copy of a reference movie, and its end: the copy becomes the source, or the form goes
// back to no source (with the disk-space notice when the volume filled up).
#include "app/KestraneCTRL.h"
#include "copy/CreateAutonome.h"
#include "copy/DiskSpaceNotice.h"

#include <QMainWindow>

void KestraneCTRL::startSelfContainedCopy(const QString& source, const QString& destination) {
    newCreation = new CreateAutonome(this);
    newCreation->startEnregistrement(main, source, destination);
}

void KestraneCTRL::autonomeEnd(const UserInfo& userInfo) {
    const QString copy = userInfo.value(QStringLiteral("path"));
    if (!copy.isEmpty()) {
        fileAnalysis(copy);
    } else {
        reinitAll();
        if (userInfo.contains(QStringLiteral("pathAlert"))) {
            if (!alertSizeWin)
                alertSizeWin = new DiskSpaceNotice(main);
            alertSizeWin->showForPath(userInfo.value(QStringLiteral("pathAlert")));
        }
    }
    // The copy controller posted this from its own code: let it finish before it goes.
    if (newCreation)
        newCreation->deleteLater();
    newCreation = nullptr;
}
