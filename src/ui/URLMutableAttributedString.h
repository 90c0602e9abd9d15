#pragma once

#include <QList>
#include <QString>

class QColor;
class QTextDocument;

// Web, FTP and mail addresses in rich text, made into links.

// A run of characters between white space, as positions in the text it was cut from.
struct TextToken {
    int start = 0;
    int length = 0;
    friend bool operator==(const TextToken&, const TextToken&) = default;
};

// Cuts `text` into tokens at white space and line breaks; punctuation stays part of a token.
QList<TextToken> textTokens(const QString& text);

// The address a token stands for, by the first rule that applies ("://" anywhere, "www." or "ftp." at the
// start, "@" anywhere; all case-sensitive), or an empty text when it stands for none. The text is not yet
// checked by the URL parser.
QString urlTextForToken(const QString& token);

// Turns every token that stands for an address the URL parser accepts into a link run: anchor with the URL,
// single underline and `linkColor`. Other formats and the characters themselves are left as they are.
void detectURLs(QTextDocument& text, const QColor& linkColor);
