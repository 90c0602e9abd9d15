#pragma once

#include "pipeline/JobSettings.h"

#include <QByteArray>
#include <QString>

// The first-pass log of a two-pass XviD job, made fit for the second pass.
//
// ffmpeg's libxvid runs the first pass at quantiser 2 whatever the options, and logs for each picture its
// type, quantiser, block counts, size and header size. xvid's second pass scales those sizes to the target
// and picks each picture's quantiser as if size went as 1 / quantiser. When the target lies far below the
// first pass (a noisy picture at a common bitrate: twenty times below and more) that guess asks for
// quantisers past 31, the pictures come out far smaller than planned, and xvid pays the saving back at the
// gentle pace it keeps for first passes so far from their target: a 20 s movie asked for 1000 kbit/s came
// out at about 540, a 3 s one at 290.
//
// The log is therefore rewritten before the second pass: every size scaled to the target (so that xvid's
// overflow control acts at its full strength, which it keeps for a first pass close to the target) and
// the quantiser raised to where such pictures land. Sizes fall faster than 1 / quantiser as the quantiser
// rises; a 1.3 power of the size ratio starts the second pass near the quantiser it needs on noisy and
// clean pictures alike, and xvid corrects the rest.

// The log rewritten for a second pass at the given bitrate and frame rate; the log unchanged when its sizes
// already lie near the target, or when it holds no pictures.
QByteArray xvidLogForTarget(const QByteArray& firstPassLog, double bitsPerSecond, double framesPerSecond);

// Rewrites the first-pass log of a two-pass XviD job in its project folder; does nothing for other jobs.
// False when the log cannot be read or written.
bool prepareXvidSecondPass(const JobSettings& settings, const QString& pathProjet);
