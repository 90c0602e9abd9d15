/*
 * Resolves the resource folder in order: KESTRANE_RESOURCES_DIR made absolute, then a Resources
 * folder beside the executable, else the build-time relative path KESTRANE_RESOURCES_FROM_BINDIR
 * taken from the executable's folder and cleaned.
 */
#include "platform/ResourcesDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ResourcesDir {

QString root() {
    const QString overridden = qEnvironmentVariable("KESTRANE_RESOURCES_DIR");
    if (!overridden.isEmpty())
        return QDir(overridden).absolutePath();
    const QDir applicationDir(QCoreApplication::applicationDirPath());
    const QString besideExecutable = applicationDir.filePath(QStringLiteral("Resources"));
    if (QFileInfo(besideExecutable).isDir())
        return besideExecutable;
    return QDir::cleanPath(applicationDir.filePath(QStringLiteral(KESTRANE_RESOURCES_FROM_BINDIR)));
}

QString path(const QString& name) { return QDir(root()).filePath(name); }

QImage image(const QString& name) {
    // PNG wins when both exist. A PNG that exists but fails to load still returns a null image,
    // and SVG is not tried.
    for (const char* extension : {".png", ".svg"}) {
        const QString file = path(QStringLiteral("images/") + name + QLatin1String(extension));
        if (QFileInfo::exists(file))
            return QImage(file);
    }
    return {};
}

} // namespace ResourcesDir
