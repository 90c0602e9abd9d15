#pragma once

#include <QString>
#include <QStringList>

// The search window's toolbar: its identifier (under which its configuration is kept) and its items.
namespace SpotToolbarItems {

inline const QString kIdentifier = QStringLiteral("spotToolbar");
inline const QString kOpen = QStringLiteral("OpenItem");
inline const QString kPlay = QStringLiteral("PlayItem");
inline const QString kInfo = QStringLiteral("InfoItem");

// The allowed and the default items are the same list.
QStringList allowed();
QStringList defaults();

} // namespace SpotToolbarItems
