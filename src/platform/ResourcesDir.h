#pragma once

#include <QImage>
#include <QString>

// The Resources folder: tools, settings files, images, texts, credits and the manual. It sits beside the
// executable in the build tree, and under share/kestrane once installed. KESTRANE_RESOURCES_DIR overrides
// both (tests point it at the build tree's folder).
namespace ResourcesDir {

QString root();
QString path(const QString& name);
// A named image ("tamberlin", "alert", "Kestrane"...), stored as PNG or SVG; null when there is none.
QImage image(const QString& name);

} // namespace ResourcesDir
