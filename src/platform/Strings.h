#pragma once

#include <QString>

class QCoreApplication;

// The user-visible texts, looked up by key ("KestraneCTRL14", "EncodingProcess8"...). Texts used as formats
// carry Qt's numbered placeholders (%1, %2) in the order the callers pass their arguments.
namespace Strings {

QString text(const char* key);

// Loads the texts of the user's language from the Resources folder, falling back to English.
// Returns false when not even the English texts could be loaded.
bool install(QCoreApplication& application, const QString& localeName = {});

} // namespace Strings
