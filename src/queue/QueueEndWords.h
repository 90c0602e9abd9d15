#pragma once

#include "platform/DesktopNotice.h"
#include "queue/QueueJob.h"

#include <QList>
#include <optional>

// What the desktop's notification says when the queue has run out of work, from the jobs that ended since it
// started. One job is told as a job launched from its window is; several as how many were converted, naming
// those that were not, with the last finished movie to open or show. Jobs the user stopped say nothing:
// nothing to tell when they are all there is.
std::optional<DesktopNotice> queueEndNotice(const QList<QueueJob>& ended);
