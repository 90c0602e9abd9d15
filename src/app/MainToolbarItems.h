#pragma once

#include <QString>
#include <QStringList>

// The main window's toolbar: which items exist, which it starts with, and when they can be used.
namespace MainToolbarItems {

inline const QString kIdentifier = QStringLiteral("mainToolBar");
inline const QString kOpen = QStringLiteral("OpenItem");
inline const QString kClose = QStringLiteral("CloseItem");
inline const QString kSpotlight = QStringLiteral("SpotlightItem");
inline const QString kPreview = QStringLiteral("PreviewItem");
inline const QString kQueue = QStringLiteral("QueueItem");

QStringList allowed();
QStringList defaults();

// Close and preview need a loaded source; everything else (the queue window included) is always available.
bool isEnabled(const QString& identifier, bool sourceLoaded);

} // namespace MainToolbarItems
