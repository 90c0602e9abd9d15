#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The command lines of the steps are written in the option dialect of the ffmpeg generation the converter
// was designed with (-b in kbit/s, -croptop, -hq, -qpel, -gray...). These functions spell them for the
// ffmpeg 5.1 that ships in the Resources folder, from one table of old options and their current spellings.

// Translates the arguments of one ffmpeg run (the program itself excluded). Words may be shell words
// (quoted paths stay as they are). Filters that replace options (crop, deinterlacing, grey for the encoders
// that ignore the gray flag) are joined into one -vf chain, crop first, so that they act before the output
// scaling of -s; flags are joined into one -flags. A run that writes an AVI gets its rate and B-frames as
// AviTiming.h says.
QStringList translateFfmpegArguments(const QStringList& arguments);

// Translates every command of a shell command line whose program is the given ffmpeg; the rest of the line
// (other tools, pipes, separators) keeps its exact text. `alsoThen`, when given, changes each translated
// command's words further.
QString translateCommandLine(const QString& commandLine, const QString& ffmpegPath,
                             const std::function<QStringList(const QStringList&)>& alsoThen = {});
