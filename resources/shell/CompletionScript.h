#pragma once

#include "CliHelp.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// kestrane-cli's bash completion: the shell functions of kestrane-cli.bash.in, with the words they offer
// written in by the build: the commands and options from the program's help, the values of the options that
// take a fixed list from the format table.
namespace CompletionScript {

// The option values of a fixed list, by option name: containers, video and audio codecs, passes.
QMap<QString, QStringList> fixedValues();

// The shell functions that answer with the words: _kestrane_cli_commands, _kestrane_cli_options COMMAND,
// and _kestrane_cli_values COMMAND OPTION (a word list, "<file>" for a file name, nothing for a free value;
// status 1 for an option without a value). Empty, with `problem` set, when a word cannot be offered.
QString wordFunctions(const QList<CliHelp::Option>& mainOptions, const QList<CliHelp::Command>& commands,
                      const QMap<QString, QStringList>& values, QString* problem);

// The template with its "@WORDS@" line replaced by `words`.
QString script(const QString& templateText, const QString& words);

} // namespace CompletionScript
