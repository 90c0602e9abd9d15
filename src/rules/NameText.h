#pragma once

#include <QString>

// A file name for a narrow field: longer than 17 characters, it becomes its first 7 characters, "..." and
// its last 7 characters.
QString shortenedName(const QString& name);
