#pragma once

#include <QStringList>
#include <atomic>
#include <chrono>

// The search without an index: a walk through folders for movie names.
namespace MovieWalk {

struct Result {
    QStringList paths;    // in the order the walk met them: each folder's files by name, then its folders
    bool complete = true; // false when the time bound or a cancel stopped the walk
};

// Walks the roots and the folders under them, leaving out hidden files and folders and never following a
// link to a folder; stops when the time bound has passed or `cancel` is set. Roots inside other roots are
// walked once.
Result walk(const QStringList& roots, std::chrono::milliseconds timeBound,
            const std::atomic_bool* cancel = nullptr);

// The home folder and the volumes mounted for the user (under /media, /run/media and /mnt).
QStringList defaultRoots();

} // namespace MovieWalk
