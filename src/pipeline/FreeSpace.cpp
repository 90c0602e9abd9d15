/*
 * Works out the lowest free space a job may run down to, from the stored "SizeMax" preference, and
 * reads how much space a path's file system has left through QStorageInfo, so the watchdog can
 * compare the two.
 */
#include "pipeline/FreeSpace.h"

#include "platform/Defaults.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace FreeSpace {

double floorMiB(std::optional<int> sizeMax) {
    if (!sizeMax)
        return 1000.0;
    // Values are clamped at 10: a stored 5 gives 10, a stored 2000 gives 2000.
    return qMax(static_cast<double>(*sizeMax), 10.0);
}

double storedFloorMiB() {
    const QString key = QStringLiteral("SizeMax");
    const Defaults& defaults = Defaults::shared();
    return floorMiB(defaults.has(key) ? std::optional<int>(defaults.intValue(key)) : std::nullopt);
}

bool isShort(double floorMiB, double freeMiB) {
    // Equality counts as short: floor 1000 and free 1000 gives true.
    return floorMiB >= freeMiB;
}

namespace {

QStorageInfo storageOf(const QString& path) {
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        // A root's absolute path is itself, so the climb stops there instead of looping when
        // nothing on the path exists.
        if (parent == existing)
            break;
        existing = parent;
    }
    return QStorageInfo(existing);
}

} // namespace

QString volumeOfPath(const QString& path) {
    const QStorageInfo storage = storageOf(path);
    return storage.isValid() ? storage.rootPath() : QString();
}

std::optional<double> tailleRestanteAtPath(const QString& path) {
    const QStorageInfo storage = storageOf(path);
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    // The factor is 1/2^20: 3221225472 bytes gives 3072 MiB.
    return static_cast<double>(storage.bytesAvailable()) * 9.5367431640625e-07;
}

} // namespace FreeSpace
