#pragma once

#include <QString>

// Test helper: a QuickTime reference movie, as a movie editor saves one when asked not to copy the media.
// The file written at `referencePath` holds only the movie box of `targetPath`; every track's data
// reference becomes an alias record naming the target's file, one folder level up from the reference and
// one down to the target (the same folder), so the media is read from the target file. Both files must be
// in the same folder. Returns false when the target has no movie box.
namespace ReferenceMovie {

bool make(const QString& targetPath, const QString& referencePath);

} // namespace ReferenceMovie
