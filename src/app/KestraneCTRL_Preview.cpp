// The preview window: the loaded source, or a file from the search window.
#include "app/KestraneCTRL.h"
#include "crop/PreviewWindow.h"
#include "ui/WindowKeys.h"

void KestraneCTRL::playSpot() {
    if (!pathToQTMovie.isEmpty())
        previewFile(pathToQTMovie);
}

void KestraneCTRL::previewFile(const QString& path) {
    if (!prvWin) {
        prvWin = new PreviewWindow;
        WindowKeys::closeOnEscape(prvWin);
    }
    prvWin->previewFile(path);
}

void KestraneCTRL::previewThisFile(const UserInfo& userInfo) { previewFile(userInfo.value(QStringLiteral("path"))); }
