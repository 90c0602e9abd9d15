#pragma once

#include <QString>
#include <optional>

// The free-space watchdog's rules.
namespace FreeSpace {

// The floor in MiB: 1000 when "SizeMax" is not stored, otherwise "SizeMax" but never below 10.
double floorMiB(std::optional<int> sizeMax);
// The floor of the stored preferences.
double storedFloorMiB();

// The job stops when the floor reaches the free space (equal included).
bool isShort(double floorMiB, double freeMiB);

// The volume that holds a path: the mount point of its file system (the path itself need not exist yet;
// its nearest existing folder is asked). Empty when nothing can be learnt about it.
QString volumeOfPath(const QString& path);

// Free space of the file system holding the path, in MiB (2^20 bytes), as available to this user;
// nothing when it cannot be read.
std::optional<double> tailleRestanteAtPath(const QString& path);

} // namespace FreeSpace
