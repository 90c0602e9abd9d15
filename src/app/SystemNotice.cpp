/*
 * Decides whether the old-system notice is needed and maps a Qt version onto the toolkit scale
 * that the decision tests. Any Qt older than 6.4 lands exactly on the 743 threshold, so it always
 * triggers the notice.
 */
#include "app/SystemNotice.h"

#include <cmath>

namespace {

const QVersionNumber kOldestSupportedQt(6, 4);

} // namespace

bool systemNoticeNeeded(std::optional<double> toolkitVersion, const std::optional<QString>& processorText) {
    // The floor means 743.9 still triggers the notice, while 744.0 does not.
    if (toolkitVersion && std::floor(*toolkitVersion) <= kOldestToolkitNeedingNotice)
        return true;
    return processorText && processorText->contains(QLatin1String("ppc75"), Qt::CaseSensitive);
}

double toolkitVersionNumber(const QVersionNumber& qtVersion) {
    if (qtVersion < kOldestSupportedQt)
        return kOldestToolkitNeedingNotice;
    // Each supported minor release one step further above the floor: 6.4 -> 1004, 6.5 -> 1005, 7.0 -> 1100.
    return 1000.0 + 100.0 * (qtVersion.majorVersion() - 6) + qtVersion.minorVersion();
}
