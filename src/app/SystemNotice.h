#pragma once

#include <QString>
#include <QVersionNumber>

#include <optional>

// Toolkit versions up to this one are too old for Kestrane to run well.
inline constexpr int kOldestToolkitNeedingNotice = 743;

// Whether to tell the user that the machine is older than Kestrane expects: a toolkit version whose floor is
// at most 743, or a processor description naming the PowerPC 750 family ("ppc75"). A fact that could not be
// read never triggers the notice.
bool systemNoticeNeeded(std::optional<double> toolkitVersion, const std::optional<QString>& processorText);

// Places a Qt runtime on that toolkit scale: a Qt older than the oldest release Kestrane supports counts as
// the oldest toolkit; a supported one lies above it.
double toolkitVersionNumber(const QVersionNumber& qtVersion);
