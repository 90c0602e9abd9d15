#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

// Which file a path names, and in what state: the same identity later means nobody replaced, rewrote or
// removed it in between.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;

    bool operator==(const FileIdentity&) const = default;

    // The identity of the file at path, or nothing when there is none.
    static std::optional<FileIdentity> of(const QString& path);
};
