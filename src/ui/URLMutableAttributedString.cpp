/*
 * Finds address-like tokens in a document's raw text and gives each accepted one an anchor format
 * in place. Tokens are cut at white space and at table or frame marks, mapped to an address by
 * prefix rules, then checked by QUrl in strict mode.
 */
#include "ui/URLMutableAttributedString.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace {

// Besides Unicode white space, the marks a document puts where a table or frame starts or ends: no address
// runs across a table cell.
bool separatesTokens(QChar character) {
    return character.isSpace() || character == QChar(0xfdd0) || character == QChar(0xfdd1);
}

} // namespace

QList<TextToken> textTokens(const QString& text) {
    QList<TextToken> tokens;
    const int size = int(text.size());
    int position = 0;
    while (position < size) {
        while (position < size && separatesTokens(text.at(position)))
            ++position;
        const int start = position;
        while (position < size && !separatesTokens(text.at(position)))
            ++position;
        if (position > start)
            tokens.append({start, position - start});
    }
    return tokens;
}

QString urlTextForToken(const QString& token) {
    if (token.contains(QLatin1String("://")))
        return token;
    if (token.startsWith(QLatin1String("www.")))
        return QStringLiteral("http://%1").arg(token);
    if (token.startsWith(QLatin1String("ftp.")))
        return QStringLiteral("ftp://%1").arg(token);
    if (token.contains(QLatin1Char('@')))
        return QStringLiteral("mailto:%1").arg(token);
    return {};
}

void detectURLs(QTextDocument& text, const QColor& linkColor) {
    // Raw text positions are document positions, so tokens can be formatted where they were found.
    const QString characters = text.toRawText();
    QTextCursor cursor(&text);
    // One edit block makes all the new links a single undo step.
    cursor.beginEditBlock();
    for (const TextToken& token : textTokens(characters)) {
        const QString urlText = urlTextForToken(characters.mid(token.start, token.length));
        // Tokens that map to no address, or that the parser rejects, keep their formats untouched.
        if (urlText.isEmpty() || !QUrl(urlText, QUrl::StrictMode).isValid())
            continue;
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(urlText);
        link.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        link.setForeground(linkColor);
        cursor.setPosition(token.start);
        cursor.setPosition(token.start + token.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(link);
    }
    cursor.endEditBlock();
}
