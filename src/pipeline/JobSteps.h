#pragma once

#include "pipeline/JobSettings.h"

#include <QList>
#include <QString>
#include <optional>

// The steps of a job (`numEtape`).
namespace Etape {
inline constexpr int Export = 0;          // the source re-saved as an intermediate movie
inline constexpr int AudioExtraction = 1; // the sound written as WAV
inline constexpr int AudioEncoding = 2;   // MP3 or AAC
inline constexpr int VideoPass = 3;       // single or first pass
inline constexpr int SecondPass = 4;
inline constexpr int Muxing = 5;
} // namespace Etape

struct PlannedStep {
    int numEtape = Etape::VideoPass;
    QString pass; // "0", "1" or "2" for the video steps, empty otherwise

    bool operator==(const PlannedStep&) const = default;
};

// Number of steps the job runs: the video step, the export when "DV" is "1", extraction, encoding and muxing
// with audio (muxing alone for H.264 in MP4) unless the job is a single run, and the second pass.
int calulateNBEtape(const JobSettings& settings);

// "0" for a one-pass job, "1" for the first of two.
QString firstVideoPass(const JobSettings& settings);

// The step a job starts with.
PlannedStep firstStep(const JobSettings& settings);

// The dispatcher's table: the step that follows the one that ended, or nothing when the job is complete.
std::optional<PlannedStep> nextStep(int endedEtape, const JobSettings& settings);

// The step that starts beside the one starting now, ahead of its turn, or nothing. The first video pass
// starts with the sound's extraction: neither reads what the other writes, and the video encoder rarely
// keeps every processor busy, so the sound is made in time that would be idle. The steps are still shown,
// counted and reported in their order.
std::optional<PlannedStep> stepStartingAlongside(const PlannedStep& starting, const JobSettings& settings);

// Every step of a job in order, as the dispatcher will run them.
QList<PlannedStep> stepSequence(const JobSettings& settings);

// Keys of the status text and of the step's name.
const char* statusTextKey(int numEtape);
const char* stepNameKey(int numEtape);
