#pragma once

#include <QString>
#include <QStringList>

// What a failed step says of itself: which of its tools failed, and the lines worth showing.
namespace StepFailure {

// The tools of the Resources folder end with a sentence that begins with their name ("framepump: cannot read
// x.mov"); ffmpeg names itself only when it cannot start. So the tool that failed is the one that said so;
// else the step's only tool; else, in a pipe whose status alone is known, every tool of it ("framepump |
// ffmpeg").
QString failedTool(const QStringList& stepTools, const QString& lastToolMessage);

// The step's last lines, with the failing tool's own message first when later lines pushed it out.
QStringList linesToShow(const QStringList& lastLines, const QString& lastToolMessage);

} // namespace StepFailure
