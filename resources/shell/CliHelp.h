#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What kestrane-cli says of itself when asked for help: its commands, their help texts and their options.
// The manual page and the shell completion are written from it, so they follow the program's options.
namespace CliHelp {

struct Option {
    QString name;      // "--vcodec", "-o"
    QString valueName; // "codec"; empty for an option that takes no value
};

struct Command {
    QString name; // "convert"
    QString help; // its --help text
    QList<Option> options;
};

// The options a help text names, in their order: those of QCommandLineParser's option lines
// ("  -o, --output <DEST>  ...") with their value names, and those its usage lines name
// ("usage: kestrane-cli analyse FILE [--json]").
QList<Option> optionsOf(const QString& help);

// The words of a help text that may name a command: the first word of its lines indented by a few spaces
// (deeper ones go on with the text of the line above).
QStringList candidateCommands(const QString& help);

// The standard output of `program arguments`; stops the build generator with a message when it fails.
QString helpOf(const QString& program, const QStringList& arguments);

// The commands of the program at `cli`: the candidates of its help that answer `--help` with a help of
// their own; --help is among the options of each.
QList<Command> commandsOf(const QString& cli);

} // namespace CliHelp
