/*
 * Builds the application icon from the "Kestrane" resource picture, either alone or with a second
 * named picture painted over its lower-left corner, and installs it as the window icon of the
 * whole application.
 */
#include "platform/DockIcon.h"

#include "platform/ResourcesDir.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace DockIcon {

QImage composeBadged(const QImage& base, const QImage& badge) {
    // A null badge leaves the base unbadged, already converted to the painter's premultiplied
    // format.
    QImage composed = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (badge.isNull())
        return composed;
    // Only the overlap is drawn: a 64x64 base with a 100x80 badge copies rows 16 to 79 of the
    // badge's first 64 columns to the base at (0, 0).
    const int width = qMin(base.width(), badge.width());
    const int height = qMin(base.height(), badge.height());
    // Image rows run top-down here, so the lower-left corner of both pictures starts at their last rows.
    const QRect source(0, badge.height() - height, width, height);
    const QPoint target(0, base.height() - height);
    QPainter painter(&composed);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(target, badge, source);
    return composed;
}

void updateDockIconWithImage(const QString& badgeName) {
    const QImage base = ResourcesDir::image(QStringLiteral("Kestrane"));
    const QImage icon =
        badgeName.isEmpty() ? base : composeBadged(base, ResourcesDir::image(badgeName));
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

} // namespace DockIcon
