/*
 * Writes the COMMANDS part of kestrane-cli's manual page as roff. It starts with a "[COMMANDS]"
 * line and gives each command a `.SS` subsection built from its --help text. commandHelp reads the
 * help line by line and sorts each line into one of several kinds: an option, the text that goes
 * on from an option, a heading, a usage line or a plain paragraph. A small state records whether
 * indented lines still belong to the last option, and whether a new `.PP` must open. roffEscaped
 * is used on all text taken from the help.
 */
#include "ManSection.h"

#include <QRegularExpression>

namespace ManSection {

// Backslashes are turned into `\e` before hyphens become `\-`, so the backslashes added for
// hyphens are not doubled. A leading "." or "'" would make roff read the line as a request, so
// `\&` goes in front of it.
QString roffEscaped(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\e")).replace(QLatin1Char('-'), QLatin1String("\\-"));
    if (escaped.startsWith(QLatin1Char('.')) || escaped.startsWith(QLatin1Char('\'')))
        escaped.prepend(QLatin1String("\\&"));
    return escaped;
}

namespace {

// One command's help: its usage line, its paragraphs, its option lines ("  -o, --output <DEST>  text", the
// text going on in deeper indented lines) as tagged paragraphs, its headings ("Options:") in bold.
QString commandHelp(const QString& help) {
    // "  -o, --output <DEST>  text" or "  SOURCE  text"; an option may come without text.
    static const QRegularExpression optionLine(QStringLiteral("^ {1,4}(?:(\\S.*?)\\s{2,}(\\S.*)|(-\\S.*))$"));
    static const QRegularExpression heading(QStringLiteral("^[A-Z][A-Za-z ]*:$"));
    enum class Block { None, Paragraph, Option };
    Block block = Block::None;
    QString roff;
    for (const QString& line : help.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            block = Block::None;
        } else if (const QRegularExpressionMatch option = optionLine.match(line); option.hasMatch()) {
            // For "  -o, --output <DEST>  The converted movie", the term is "-o, --output <DEST>"
            // and its text follows.
            const QString term = option.captured(1).isEmpty() ? option.captured(3) : option.captured(1);
            roff += QStringLiteral(".TP\n\\fB%1\\fR\n").arg(roffEscaped(term));
            if (!option.captured(2).isEmpty())
                roff += roffEscaped(option.captured(2).trimmed()) + QLatin1Char('\n');
            block = Block::Option;
        } else if (block == Block::Option && line.startsWith(QLatin1Char(' '))) {
            roff += roffEscaped(trimmed) + QLatin1Char('\n');
        } else if (heading.match(trimmed).hasMatch()) {
            roff += QStringLiteral(".PP\n\\fB%1\\fR\n").arg(roffEscaped(trimmed));
            block = Block::None;
        } else if (trimmed.startsWith(QLatin1String("usage:"), Qt::CaseInsensitive)) {
            roff += QStringLiteral(".PP\n%1\n").arg(roffEscaped(trimmed));
            block = Block::None;
        } else {
            // Lines in a row share one `.PP`; a blank line, a heading, a usage line or an option
            // makes the next plain line open a new one.
            if (block != Block::Paragraph)
                roff += QStringLiteral(".PP\n");
            roff += roffEscaped(trimmed) + QLatin1Char('\n');
            block = Block::Paragraph;
        }
    }
    return roff;
}

} // namespace

QString commandsSection(const QString& program, const QList<CliHelp::Command>& commands) {
    QString section = QStringLiteral("[COMMANDS]\n");
    for (const CliHelp::Command& command : commands)
        section += QStringLiteral(".SS \"%1 %2\"\n").arg(roffEscaped(program), command.name) +
                   commandHelp(command.help);
    return section;
}

} // namespace ManSection
