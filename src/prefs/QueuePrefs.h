#pragma once

#include <QString>

// The queue's preferences, kept in the user defaults: how many jobs run at once, and where the movies
// added to the queue are written.
namespace QueuePrefs {

inline const QString kJobsAtOnceKey = QStringLiteral("queueJobsAtOnce");
inline const QString kOutputFolderKey = QStringLiteral("queueOutputFolder");

inline constexpr int kMinJobsAtOnce = 1;
inline constexpr int kMaxJobsAtOnce = 8;

// 1 when not stored; a stored value outside 1-8 is brought inside.
int jobsAtOnce();
void setJobsAtOnce(int count);

// The folder the queue writes into; empty: beside each source.
QString outputFolder();
void setOutputFolder(const QString& folder);

} // namespace QueuePrefs
