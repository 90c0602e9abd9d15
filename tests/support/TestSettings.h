#pragma once

// Keeps tests away from the user's own settings: QStandardPaths test mode, and the stored defaults emptied.
namespace TestSettings {

void isolate();
void clearDefaults();

} // namespace TestSettings
