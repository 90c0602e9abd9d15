/*
 * Supplies the main toolbar's item lists: allowed() gives every identifier it may hold, and
 * defaults() gives the starting order, with a flexible space that leaves Close last. isEnabled
 * decides for each item.
 */
#include "app/MainToolbarItems.h"

#include "platform/ToolbarItemIds.h"

namespace MainToolbarItems {

QStringList allowed() {
    return {kOpen, kSpotlight, kPreview, kQueue, ToolbarItemIds::kFlexibleSpace, ToolbarItemIds::kSeparator,
            kClose};
}

QStringList defaults() {
    return {kOpen, kSpotlight, ToolbarItemIds::kSeparator, kPreview, kQueue, ToolbarItemIds::kFlexibleSpace,
            kClose};
}

bool isEnabled(const QString& identifier, bool sourceLoaded) {
    if (identifier == kClose || identifier == kPreview)
        return sourceLoaded;
    return true;
}

} // namespace MainToolbarItems
