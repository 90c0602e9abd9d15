#pragma once

#include "pipeline/JobSettings.h"
#include "pipeline/LaunchForm.h"

// Freezes the form into the job settings, with the destination chosen in the save panel (its extension is
// appended when missing). processorCountText is the processor query's answer, "hw.ncpu: N".
JobSettings buildJobSettings(const LaunchForm& form, const QString& chosenPath,
                             const QString& processorCountText);

// The encoder option fragments of the form's check boxes, then " -pix_fmt yuv420p" and " -threads 2".
QString filtersFragment(const LaunchForm& form, const QString& processorCountText);

// " -threads 2" goes with every processor count whose decimal text holds the digit 2 (2, 12, 20...).
bool threadsRuleApplies(const QString& processorCountText);
