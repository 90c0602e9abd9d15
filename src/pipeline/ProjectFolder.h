#pragma once

#include <QDateTime>
#include <QString>

// The job's temporary folder beside the destination, "KestrTMP<yyyyMMddhhmmss>.kestrtmp"; a second job
// started in the same second beside the same destination gets "KestrTMP<stamp>-2.kestrtmp", and so on.
namespace ProjectFolder {

QString pathFor(const QString& destination, const QDateTime& start, int attempt = 1);

// Whether a file name is one pathFor gives.
bool isProjectFolderName(const QString& name);

// Creates the folder under the first free name (folder creation is atomic, so two jobs never share one);
// empty when it cannot be created.
QString create(const QString& destination, const QDateTime& start);

// Where the job's steps write the converted movie: inside the folder, with the destination's extension (the
// tools choose the format by it), under a name no intermediate file of a step takes.
QString resultPath(const QString& pathProjet, const QString& destination);

// Gives the finished result the destination's name, replacing a file the user agreed to replace in one step,
// so that the destination is at every moment either the old file or the whole new one. Both lie in the same
// folder, so this is a rename. Without `mayReplace` a file that has taken the name meanwhile (another job's,
// another machine's) is never replaced. Empty when done, else why it failed.
QString placeResult(const QString& resultPath, const QString& destination, bool mayReplace);

// Deletes the folder and everything in it; true when nothing is left.
bool remove(const QString& pathProjet);

} // namespace ProjectFolder
