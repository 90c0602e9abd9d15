#pragma once

#include "pipeline/LaunchForm.h"

#include <QString>
#include <QStringList>
#include <functional>

// The checks a launch runs before it asks for a destination.
struct LaunchCheck {
    bool ready = true;
    QString erreurSettings; // the texts of every problem found, run together in the order found
};

LaunchCheck readyToLaunch(const LaunchForm& form);

// What the format table refuses in the chosen output: a container that cannot hold the video or sound
// codec (naming both), two passes for a codec that runs one, a quality off the codec's scale.
QStringList outputProblems(const LaunchForm& form);

// The destination the job writes: the chosen path, with "." and the lower-cased container title appended
// unless it already ends with them in any case ("clip.AVI" stays, "clip.avi" for MP4 becomes "clip.avi.mp4").
// Both front ends apply it before they look for an existing file, so the name checked is the name written.
QString destinationWithExtension(const QString& chosenPath, const QString& typeFileTitle);

// The name the save panel proposes: the source's name with the container's extension in place of its own;
// empty for a source without a name, so that the caller proposes its generic one.
QString proposedDestinationName(const QString& sourcePath, const QString& typeFileTitle);

// Where a movie converted into a folder goes: the proposed name there, or "name 2.ext", "name 3.ext"... while
// the name is taken (by a file, or by another movie of the same batch), so that nothing is replaced.
QString destinationInFolder(const QString& folder, const QString& sourcePath, const QString& typeFileTitle,
                            const std::function<bool(const QString& path)>& isTaken);

// Why the destination's folder cannot take the converted movie (it is missing, not a folder, or no file can
// be created in it), naming that folder; empty when it can. Found before the job starts, so the form and the
// command line are refused while they still hold what the user chose.
QString destinationFolderProblem(const QString& destination);

// True when writing the destination would overwrite the source: the same file after resolving links
// (symbolic or hard), whether or not the destination exists yet.
bool destinationIsSource(const QString& source, const QString& destination);

// Key of the text that refuses such a destination.
inline constexpr const char* kDestinationIsSourceKey = "EncodingProcess16";

// Keys of the texts about a destination that already exists: the question of the window (the file's name,
// then its folder) and its buttons, and the refusal of the command line (the path).
inline constexpr const char* kReplaceQuestionKey = "LaunchChecks1";
inline constexpr const char* kReplaceDetailKey = "LaunchChecks2";
inline constexpr const char* kReplaceButtonKey = "LaunchChecks3";
inline constexpr const char* kKeepButtonKey = "LaunchChecks4";
inline constexpr const char* kDestinationExistsKey = "LaunchChecks5";
