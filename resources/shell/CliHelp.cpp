#include "CliHelp.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <cstdlib>

namespace CliHelp {

QList<Option> optionsOf(const QString& help) {
    QList<Option> options;
    const auto add = [&options](const QString& name, const QString& valueName) {
        for (Option& known : options) {
            if (known.name == name) {
                if (known.valueName.isEmpty())
                    known.valueName = valueName;
                return;
            }
        }
        options.append({name, valueName});
    };
    // An option line of QCommandLineParser: "  -o, --output <DEST>   The converted movie..."; the lines that
    // go on with its text are indented further.
    static const QRegularExpression optionLine(
        QStringLiteral("^ {1,4}((?:-[A-Za-z0-9?], )*)(--[A-Za-z0-9][A-Za-z0-9-]*)(?: <([^>]+)>)?(?:\\s|$)"),
        QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& match : optionLine.globalMatch(help)) {
        for (const QString& shortName : match.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts))
            add(shortName, match.captured(3));
        add(match.captured(2), match.captured(3));
    }
    // A usage line written by hand: "usage: kestrane-cli analyse FILE [--json]".
    static const QRegularExpression usageLine(QStringLiteral("^usage:.*$"),
                                              QRegularExpression::MultilineOption |
                                                  QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mention(QStringLiteral("(?<![A-Za-z0-9-])--[A-Za-z0-9][A-Za-z0-9-]*"));
    for (const QRegularExpressionMatch& usage : usageLine.globalMatch(help))
        for (const QRegularExpressionMatch& match : mention.globalMatch(usage.captured(0)))
            add(match.captured(0), QString());
    return options;
}

QStringList candidateCommands(const QString& help) {
    static const QRegularExpression indentedWord(QStringLiteral("^ {1,4}([a-z][a-z0-9-]*)(?:\\s|$)"),
                                                 QRegularExpression::MultilineOption);
    QStringList words;
    for (const QRegularExpressionMatch& match : indentedWord.globalMatch(help))
        if (!words.contains(match.captured(1)))
            words << match.captured(1);
    return words;
}

QString helpOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        QTextStream(stderr) << program << ' ' << arguments.join(QLatin1Char(' '))
                            << " failed: " << process.errorString() << '\n'
                            << QString::fromUtf8(process.readAllStandardError());
        std::exit(1);
    }
    // Usage lines name the program as it was started: by its name alone, as from a shell.
    return QString::fromUtf8(process.readAllStandardOutput()).replace(program, QFileInfo(program).fileName());
}

QList<Command> commandsOf(const QString& cli) {
    const QString mainHelp = helpOf(cli, {QStringLiteral("--help")});
    QList<Command> commands;
    for (const QString& word : candidateCommands(mainHelp)) {
        // A word that is no command is taken as an unknown one, and --help shows the main help.
        const QString help = helpOf(cli, {word, QStringLiteral("--help")});
        if (help == mainHelp)
            continue;
        QList<Option> options = optionsOf(help);
        // It answered --help, whether its help says so or not.
        if (std::none_of(options.begin(), options.end(),
                         [](const Option& option) { return option.name == QLatin1String("--help"); }))
            options.append({QStringLiteral("--help"), QString()});
        commands.append({word, help, options});
    }
    if (commands.isEmpty()) {
        QTextStream(stderr) << cli << " --help lists no command\n";
        std::exit(1);
    }
    return commands;
}

} // namespace CliHelp
