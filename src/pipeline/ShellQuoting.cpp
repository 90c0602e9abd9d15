/*
 * Quotes paths for shell lines and reads such lines back. quotedPath wraps a path in double quotes
 * and escapes backslash, quote, dollar and backtick. shellTokens cuts a line into words and runs
 * of | ; & with their positions, and keeps quotes as written. unquotedWord then removes one word's
 * quotes and escapes. A path passed through quotedPath comes back unchanged through unquotedWord,
 * because the double-quote branch there unescapes exactly the four characters quotedPath escapes.
 */
#include "pipeline/ShellQuoting.h"

QString quotedPath(const QString& path) {
    QString quoted;
    // Room for the two quotes; each escape can still grow the string past this.
    quoted.reserve(path.size() + 2);
    quoted += QLatin1Char('"');
    for (const QChar character : path) {
        if (character == QLatin1Char('\\') || character == QLatin1Char('"') ||
            character == QLatin1Char('$') || character == QLatin1Char('`'))
            quoted += QLatin1Char('\\');
        quoted += character;
    }
    quoted += QLatin1Char('"');
    return quoted;
}

namespace {

// Only these three characters start or continue an operator token; redirections such as > stay
// inside words.
bool isOperatorCharacter(QChar character) {
    return character == QLatin1Char('|') || character == QLatin1Char(';') || character == QLatin1Char('&');
}

} // namespace

QList<ShellToken> shellTokens(const QString& commandLine) {
    QList<ShellToken> tokens;
    QString word;
    bool inWord = false;
    qsizetype wordBegin = 0;
    qsizetype i = 0;
    // Closes the open word, if there is one, with i as its end; i is then the delimiter's index,
    // or the line's length after the loop, so end is one past the word's last character.
    const auto endWord = [&] {
        if (inWord)
            tokens.append({ShellToken::Kind::Word, word, wordBegin, i});
        word.clear();
        inWord = false;
    };
    // The begin is recorded only at a word's first character, so quoted stretches and escapes
    // touching plain text, as in a"b c"d, form one word that spans all of them.
    const auto startWord = [&] {
        if (!inWord)
            wordBegin = i;
        inWord = true;
    };
    for (; i < commandLine.size(); ++i) {
        const QChar character = commandLine.at(i);
        if (character.isSpace()) {
            endWord();
        } else if (isOperatorCharacter(character)) {
            endWord();
            const qsizetype begin = i;
            QString op(character);
            // Adjacent operator characters merge greedily into one token. Example: "a||b" gives
            // Word a [0,1), Operator || [1,3), Word b [3,4).
            while (i + 1 < commandLine.size() && isOperatorCharacter(commandLine.at(i + 1)))
                op += commandLine.at(++i);
            tokens.append({ShellToken::Kind::Operator, op, begin, i + 1});
        } else if (character == QLatin1Char('"') || character == QLatin1Char('\'')) {
            // A quoted stretch stays part of the current word, escapes and all.
            startWord();
            word += character;
            const QChar quote = character;
            // This loop leaves i on the closing quote, which the outer ++i then steps past; an
            // unclosed quote takes the rest of the line into the word.
            for (++i; i < commandLine.size(); ++i) {
                const QChar inner = commandLine.at(i);
                word += inner;
                // Inside double quotes a backslash carries the next character with it, so \" does
                // not end the stretch; single quotes end at the next ' with no escapes.
                if (quote == QLatin1Char('"') && inner == QLatin1Char('\\') && i + 1 < commandLine.size())
                    word += commandLine.at(++i);
                else if (inner == quote)
                    break;
            }
        } else if (character == QLatin1Char('\\') && i + 1 < commandLine.size()) {
            // Outside quotes a backslash joins the next character, whatever it is, to the word; a
            // backslash that ends the line falls to the plain case below.
            startWord();
            word += character;
            word += commandLine.at(++i);
        } else {
            startWord();
            word += character;
        }
    }
    endWord();
    return tokens;
}

QString unquotedWord(const QString& word) {
    QString value;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar character = word.at(i);
        // Single quotes: everything up to the next ' is literal.
        if (character == QLatin1Char('\'')) {
            for (++i; i < word.size() && word.at(i) != QLatin1Char('\''); ++i)
                value += word.at(i);
        } else if (character == QLatin1Char('"')) {
            for (++i; i < word.size() && word.at(i) != QLatin1Char('"'); ++i) {
                const QChar inner = word.at(i);
                // Only the four characters quotedPath escapes lose their backslash here; "\n"
                // stays as a backslash followed by n.
                if (inner == QLatin1Char('\\') && i + 1 < word.size()) {
                    const QChar escaped = word.at(i + 1);
                    if (escaped == QLatin1Char('\\') || escaped == QLatin1Char('"') ||
                        escaped == QLatin1Char('$') || escaped == QLatin1Char('`')) {
                        value += escaped;
                        ++i;
                        continue;
                    }
                }
                value += inner;
            }
        } else if (character == QLatin1Char('\\') && i + 1 < word.size()) {
            // Outside quotes the backslash is dropped and the next character is kept as it is.
            value += word.at(++i);
        } else {
            value += character;
        }
    }
    return value;
}
