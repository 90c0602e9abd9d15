#pragma once

#include "pipeline/LaunchForm.h"

#include <QString>
#include <optional>

// What the main form holds once the analysis has loaded a source: the facts a launch form takes from the
// movie rather than from the user's choices. The command line and the queue's further sources read them the
// same way the main window does.
struct AnalysedSource {
    QString path;
    QString dureeField;
    QString dimensionsField;
    QString framerateField;
    QString codecField;
    bool hasAudio = false;
    bool HZ48000 = false;
    bool needChangeYuv = false;
    bool dvInter = false; // the analysis turns the DV intermediate on for this source
};

// Why a source cannot be converted: it cannot be read (or is a reference movie), or the tool failed.
struct SourceRefusal {
    bool unreadable = false;
    QString message; // "PATH: why. What to do"
};

// Runs the main window's analysis on the source; nothing when it is refused, with the reason.
std::optional<AnalysedSource> analyseForConversion(const QString& path, SourceRefusal* refusal);

// Puts the source's facts into the form, leaving the user's choices as they are.
void applySourceFacts(LaunchForm& form, const AnalysedSource& source);
