/*
 * Lists the search toolbar's items; the defaults are the allowed list itself, separator included.
 */
#include "search/SpotToolbarItems.h"

#include "platform/ToolbarItemIds.h"

namespace SpotToolbarItems {

QStringList allowed() {
    return {kOpen, ToolbarItemIds::kSeparator, kPlay, kInfo};
}

QStringList defaults() {
    return allowed();
}

} // namespace SpotToolbarItems
