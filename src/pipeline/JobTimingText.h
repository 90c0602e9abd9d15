#pragma once

#include "pipeline/JobProgressClock.h"

#include <QString>

// The line under a job's bar, in the user's language: "42 % of the job · 1.8× real time, 45 frames a
// second · 0:42 worked · about 1:10 left". The speed and the time left appear once they are known.
QString jobTimingText(const JobProgressClock::Reading& reading);

// Where the job writes: "Into /home/ann/Movies/holiday.mp4".
QString jobDestinationText(const QString& destination);
