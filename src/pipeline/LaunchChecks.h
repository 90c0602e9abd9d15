#pragma once

#include "pipeline/LaunchForm.h"

#include <QString>

// The checks a launch runs before it asks for a destination.
struct LaunchCheck {
    bool ready = true;
    QString erreurSettings; // the texts of every problem found, run together in the order found
};

LaunchCheck readyToLaunch(const LaunchForm& form);

// The destination the job writes: the chosen path, with "." and the lower-cased container title appended
// unless it already ends with them (a case-sensitive test: "clip.AVI" becomes "clip.AVI.avi").
QString destinationWithExtension(const QString& chosenPath, const QString& typeFileTitle);

// True when writing the destination would overwrite the source: the same file after resolving links
// (symbolic or hard), whether or not the destination exists yet.
bool destinationIsSource(const QString& source, const QString& destination);

// Key of the text that refuses such a destination.
inline constexpr const char* kDestinationIsSourceKey = "EncodingProcess16";
