#include "platform/PanelFolders.h"

#include "platform/Defaults.h"

#include <QFileInfo>

namespace PanelFolders {

QString startFolder(const char* key, const QString& fallback) {
    const QString stored = Defaults::shared().value(QLatin1String(key)).toString();
    // A folder deleted or unmounted since: the panel would open on nothing useful.
    return !stored.isEmpty() && QFileInfo(stored).isDir() ? stored : fallback;
}

void remember(const char* key, const QString& chosenPath) {
    Defaults::shared().setValue(QLatin1String(key), QFileInfo(chosenPath).absolutePath());
}

} // namespace PanelFolders
