#pragma once

#include "CliHelp.h"

#include <QList>
#include <QString>

// The COMMANDS section of kestrane-cli's manual page, in the include format of help2man: each command's own
// help, its option lines as tagged paragraphs.
namespace ManSection {

// `text` as roff prints it: backslashes and dashes escaped, no line read as a request.
QString roffEscaped(const QString& text);

// The section for `commands`, ready for `help2man --include`.
QString commandsSection(const QString& program, const QList<CliHelp::Command>& commands);

} // namespace ManSection
