#pragma once

#include <QString>

// The folders the open and save panels start in, remembered in the user's defaults from one use (and one run)
// to the next, so that a user who keeps movies in one place is not sent back to the panel's default each
// time.
namespace PanelFolders {

inline constexpr const char* kOpenPanel = "openPanelFolder";
inline constexpr const char* kSavePanel = "savePanelFolder";

// The folder stored under key while it still exists; fallback otherwise (also when none is stored).
QString startFolder(const char* key, const QString& fallback = {});

// Stores the folder that holds chosenPath under key.
void remember(const char* key, const QString& chosenPath);

} // namespace PanelFolders
