#pragma once

#include <QString>

// The standard items every customisable toolbar offers besides its own.
namespace ToolbarItemIds {

inline const QString kFlexibleSpace = QStringLiteral("FlexibleSpaceItem");
inline const QString kSeparator = QStringLiteral("SeparatorItem");

} // namespace ToolbarItemIds
