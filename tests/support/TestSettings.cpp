#include "TestSettings.h"

#include "platform/Defaults.h"

#include <QSettings>
#include <QStandardPaths>

namespace TestSettings {

void isolate() {
    QStandardPaths::setTestModeEnabled(true);
    clearDefaults();
}

void clearDefaults() {
    // Settings objects of one process share their file's contents, so this empties Defaults::shared() too.
    QSettings settings(Defaults::storagePath(), QSettings::IniFormat);
    settings.clear();
    settings.sync();
}

} // namespace TestSettings
