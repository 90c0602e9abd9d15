#pragma once

#include <QString>

// Test helper: a movie damaged as a failing disk or an interrupted download leaves one.
namespace DamagedMovie {

// Copies movie to copy with its media data zeroed from keptFraction of it on: the header and the first
// pictures are intact, so the movie opens and shows its first picture, but ffmpeg cannot decode the rest.
// Returns false when the movie has no media data.
bool withMediaZeroed(const QString& movie, const QString& copy, double keptFraction = 0.2);

// Copies a QuickTime movie to copy with the width its first sample description gives the picture replaced,
// as a damaged header may read (65,440 pixels). Returns false when the movie is not laid out as expected.
bool withPictureWidth(const QString& movie, const QString& copy, quint16 width);

// Copies a QuickTime movie to copy with every frame of its first track lasting no time at all: a frame rate
// of zero. Returns false when the movie is not laid out as expected.
bool withFramesLastingNoTime(const QString& movie, const QString& copy);

} // namespace DamagedMovie
