#pragma once

#include <QString>

// Test helper: a movie damaged as a failing disk or an interrupted download leaves one.
namespace DamagedMovie {

// Copies movie to copy with its media data zeroed from keptFraction of it on: the header and the first
// pictures are intact, so the movie opens and shows its first picture, but ffmpeg cannot decode the rest.
// Returns false when the movie has no media data.
bool withMediaZeroed(const QString& movie, const QString& copy, double keptFraction = 0.2);

} // namespace DamagedMovie
