/*
 * Reads and writes the queue's two preferences in the shared defaults. Jobs at once is clamped to
 * 1–8 on both write and read. An empty folder removes its key instead of storing it.
 */
#include "prefs/QueuePrefs.h"

#include "platform/Defaults.h"

#include <algorithm>

namespace QueuePrefs {

int jobsAtOnce() {
    const Defaults& defaults = Defaults::shared();
    if (!defaults.has(kJobsAtOnceKey))
        return kMinJobsAtOnce;
    // For example, a stored 12 reads as 8, and a stored 0 reads as 1.
    return std::clamp(defaults.intValue(kJobsAtOnceKey), kMinJobsAtOnce, kMaxJobsAtOnce);
}

void setJobsAtOnce(int count) {
    Defaults::shared().setValue(kJobsAtOnceKey, std::clamp(count, kMinJobsAtOnce, kMaxJobsAtOnce));
}

QString outputFolder() {
    return Defaults::shared().value(kOutputFolderKey).toString();
}

void setOutputFolder(const QString& folder) {
    // Removing the key, rather than storing an empty string, makes outputFolder return empty:
    // beside each source.
    if (folder.isEmpty())
        Defaults::shared().remove(kOutputFolderKey);
    else
        Defaults::shared().setValue(kOutputFolderKey, folder);
}

} // namespace QueuePrefs
