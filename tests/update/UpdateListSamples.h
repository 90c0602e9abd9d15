/*
 * Builds the bodies of XML property-list update lists for the update tests to serve. plist() wraps
 * dictionary entries in the property-list header and its root dict. fullList() fills that with a
 * version, fixed release details, a size, an HTML-escaped link, and change lists in two languages.
 */
#pragma once

#include <QByteArray>
#include <QString>

// Update lists as our server writes them, for the tests.
namespace UpdateListSamples {

inline QByteArray plist(const QByteArray& dictionaryEntries) {
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                             "<plist version=\"1.0\">\n<dict>\n") +
           dictionaryEntries + QByteArrayLiteral("</dict>\n</plist>\n");
}

// A complete list offering `version`, downloadable from `link`, with English and French changes.
inline QByteArray fullList(const QString& version, const QString& link,
                           const QString& tailleTotale = "12.0") {
    // The link is HTML-escaped so that characters such as & keep the XML valid. The English
    // changes already hold an escaped &, which the tests read back as a plain "&".
    return plist("<key>lastVersion</key><string>" + version.toUtf8() +
                 "</string>\n"
                 "<key>dateSortie</key><string>2024-05-14</string>\n"
                 "<key>sysMin</key><string>Debian 12</string>\n"
                 "<key>tailleTotale</key><string>" +
                 tailleTotale.toUtf8() +
                 "</string>\n"
                 "<key>link</key><string>" +
                 link.toHtmlEscaped().toUtf8() +
                 "</string>\n"
                 "<key>changes</key><array><string>Faster H.264</string><string>Fixed &amp; tested</string>"
                 "</array>\n"
                 "<key>changements</key><array><string>H.264 plus rapide</string></array>\n");
}

} // namespace UpdateListSamples
