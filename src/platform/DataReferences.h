#pragma once

#include <QString>

// Where a QuickTime movie's media lie, read from its data reference boxes.
namespace DataReferences {

// True when a track's data reference names another file (an entry without the "self-reference" flag): a
// reference movie. False for a self-contained movie and for a file that is no readable QuickTime file.
bool fileReferencesOtherFiles(const QString& path);

} // namespace DataReferences
