#pragma once

#include <QDateTime>
#include <QString>

// The job's temporary folder beside the destination, "KestrTMP<yyyyMMddhhmmss>.kestrtmp"; a second job
// started in the same second beside the same destination gets "KestrTMP<stamp>-2.kestrtmp", and so on.
namespace ProjectFolder {

QString pathFor(const QString& destination, const QDateTime& start, int attempt = 1);

// Creates the folder under the first free name (folder creation is atomic, so two jobs never share one);
// empty when it cannot be created.
QString create(const QString& destination, const QDateTime& start);

// Deletes the folder and everything in it; true when nothing is left.
bool remove(const QString& pathProjet);

} // namespace ProjectFolder
