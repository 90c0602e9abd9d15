/*
 * Builds kestrane-cli's bash completion in three steps: fixedValues gathers the fixed value lists
 * from the format table, wordFunctions turns those lists and the commands and options read by
 * CliHelp into three shell functions built from `case` branches, and script puts those functions
 * into the template. Every word lands inside double quotes after `echo`, so wordFunctions refuses
 * any command, option or value that is not a plain word. When it refuses, it returns an empty text
 * and sets `problem`.
 */
#include "CompletionScript.h"

#include "formats/FormatTable.h"

#include <QRegularExpression>
#include <algorithm>

namespace CompletionScript {

// "1" is always offered for --passes. "2" is added only when at least one video codec of the table
// has a TwoPass other than None.
QMap<QString, QStringList> fixedValues() {
    // A second pass is offered when an encoder of the table runs one.
    QStringList passes{QStringLiteral("1")};
    const auto videoCodecs = Formats::videoCodecs();
    if (std::any_of(videoCodecs.begin(), videoCodecs.end(),
                    [](const Formats::VideoCodec& codec) { return codec.twoPass != Formats::TwoPass::None; }))
        passes << QStringLiteral("2");
    return {{QStringLiteral("--container"), Formats::containerIds()},
            {QStringLiteral("--vcodec"), Formats::videoCodecIds()},
            {QStringLiteral("--acodec"), Formats::audioCodecIds()},
            {QStringLiteral("--passes"), passes}};
}

namespace {

// Value names that stand for a file.
bool namesAFile(const QString& valueName) {
    static const QStringList fileValues{QStringLiteral("DEST"), QStringLiteral("FILE"),
                                        QStringLiteral("SOURCE"), QStringLiteral("PATH")};
    return fileValues.contains(valueName, Qt::CaseInsensitive);
}

bool plainWords(const QStringList& words) {
    // A plain word starts with a letter, a digit or a hyphen, and goes on with those characters,
    // dots or underscores. "mp4", "h264" and "--vcodec" pass, while "a b" or "x*" fail. An empty
    // list passes, since all_of holds on no elements.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9-][A-Za-z0-9._-]*$"));
    return std::all_of(words.begin(), words.end(),
                       [](const QString& word) { return plain.match(word).hasMatch(); });
}

// The names offered for completion; "-?" is left out, as the shell would read it as a pattern.
QStringList names(const QList<CliHelp::Option>& options) {
    // Keeps the options in the order CliHelp read them.
    QStringList list;
    for (const CliHelp::Option& option : options)
        if (!option.name.contains(QLatin1Char('?')))
            list << option.name;
    return list;
}

} // namespace

QString wordFunctions(const QList<CliHelp::Option>& mainOptions, const QList<CliHelp::Command>& commands,
                      const QMap<QString, QStringList>& values, QString* problem) {
    QStringList commandNames;
    QString optionCases;
    QString valueCases;
    QStringList offered;
    for (const CliHelp::Command& command : commands) {
        commandNames << command.name;
        // Each command gets one branch, such as `        convert) echo "--vcodec --help" ;;`.
        optionCases += QStringLiteral("        %1) echo \"%2\" ;;\n")
                           .arg(command.name, names(command.options).join(QLatin1Char(' ')));
        for (const CliHelp::Option& option : command.options) {
            if (option.valueName.isEmpty())
                continue;
            // A value that is neither listed nor a file leaves answer empty, so the branch echoes
            // an empty line with status 0; the shell takes that as a free value, unlike the status
            // 1 of the fallback.
            QString answer;
            if (values.contains(option.name)) {
                answer = values.value(option.name).join(QLatin1Char(' '));
                // This records that some command takes this listed option with a value; the loop
                // below checks the record.
                offered << option.name;
            } else if (namesAFile(option.valueName)) {
                answer = QStringLiteral("<file>");
            }
            // The key joins command and option, such as "convert:--vcodec". This matches the
            // `$1:$2` of the generated case.
            valueCases +=
                QStringLiteral("        %1:%2) echo \"%3\" ;;\n").arg(command.name, option.name, answer);
        }
        // The check runs after this command's branches are appended, but on failure everything
        // built so far is dropped.
        if (!plainWords(names(command.options)) || !plainWords({command.name})) {
            *problem = QStringLiteral("%1: an option or command name the shell would read").arg(command.name);
            return {};
        }
    }
    // Every fixed list must have been offered by some command. A list under an option that no
    // command takes with a value is an error, not silently unused.
    for (auto value = values.begin(); value != values.end(); ++value) {
        if (!offered.contains(value.key())) {
            *problem = QStringLiteral("no command takes %1 with a value").arg(value.key());
            return {};
        }
        if (!plainWords(value.value())) {
            *problem = QStringLiteral("%1: a value the shell would read").arg(value.key());
            return {};
        }
    }
    // The main options fill the `*)` fallback of _kestrane_cli_options, so they are checked like
    // the commands' options.
    if (!plainWords(names(mainOptions))) {
        *problem = QStringLiteral("an option name the shell would read");
        return {};
    }
    // The four values are put in by one arg call, in a single pass, so any "%" inside them is
    // never taken for another placeholder.
    return QStringLiteral("_kestrane_cli_commands() { echo \"%1\"; }\n\n"
                          "_kestrane_cli_options() {\n"
                          "    case $1 in\n%2"
                          "        *) echo \"%3\" ;;\n"
                          "    esac\n"
                          "}\n\n"
                          "_kestrane_cli_values() {\n"
                          "    case $1:$2 in\n%4"
                          "        *) return 1 ;;\n"
                          "    esac\n"
                          "}\n")
        .arg(commandNames.join(QLatin1Char(' ')), optionCases, names(mainOptions).join(QLatin1Char(' ')),
             valueCases);
}

// The marker is replaced together with its newline, so its whole line gives way to the functions.
// If the template has no such line, it comes back unchanged.
QString script(const QString& templateText, const QString& words) {
    QString text = templateText;
    return text.replace(QStringLiteral("@WORDS@\n"), words);
}

} // namespace CompletionScript
