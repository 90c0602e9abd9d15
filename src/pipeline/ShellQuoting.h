#pragma once

#include <QList>
#include <QString>

// Paths in the shell command lines of the steps stand between double quotes. Inside them the four
// characters the shell still interprets there (\ " $ `) are escaped, so that any file name is one word
// and never runs anything; an ordinary path keeps its plain quoted text.
QString quotedPath(const QString& path);

// A command line cut into the words and operators of the shell, as written (quotes and escapes kept).
struct ShellToken {
    enum class Kind { Word, Operator }; // operators: | ; & && || and the like
    Kind kind = Kind::Word;
    QString text;
    qsizetype begin = 0; // where the token stands in the command line
    qsizetype end = 0;   // one past its last character

    bool operator==(const ShellToken&) const = default;
};
QList<ShellToken> shellTokens(const QString& commandLine);

// The value of one word once the shell has removed its quotes and escapes.
QString unquotedWord(const QString& word);
