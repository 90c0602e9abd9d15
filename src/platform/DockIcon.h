#pragma once

#include <QImage>
#include <QString>

namespace DockIcon {

// The base picture with the badge drawn over its lower-left corner at the badge's own size; a badge larger
// than the base is cut to the base's size (its lower-left part is kept).
QImage composeBadged(const QImage& base, const QImage& badge);

// The application icon: the "Kestrane" image alone for an empty name, otherwise badged with the named image.
void updateDockIconWithImage(const QString& badgeName = {});

} // namespace DockIcon
