/*
 * Reads the update list, a property-list XML, into an UpdateList and fetches it over the network.
 * Only the root dictionary's string and string-array values are kept; anything that breaks the
 * expected shape rejects the whole list. A list counts only when it names a version and an http or
 * https link with a host. The fetch waits in a local event loop with a transfer time-out and a 1
 * MiB cap.
 */
#include "update/UpdateList.h"

#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// A list is a few hundred bytes; anything far larger is not one, and is not worth holding in memory.
constexpr qint64 kMaxListBytes = 1 << 20;

QString readText(QXmlStreamReader& xml) {
    // A child element inside a text value is an error, and readUpdateList then rejects the whole
    // list.
    return xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}

// The strings of an array; entries of other kinds are skipped.
QStringList readStringArray(QXmlStreamReader& xml) {
    QStringList entries;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"string")
            entries << readText(xml);
        else
            xml.skipCurrentElement();
    }
    return entries;
}

void storeString(UpdateList& list, const QString& key, const QString& value) {
    // Unknown keys are dropped; a repeated key keeps its last value.
    if (key == u"lastVersion")
        list.lastVersion = value;
    else if (key == u"dateSortie")
        list.dateSortie = value;
    else if (key == u"sysMin")
        list.sysMin = value;
    else if (key == u"tailleTotale")
        list.tailleTotale = value;
    else if (key == u"link")
        list.link = value;
}

// The dictionary's entries: each <key> followed by its value element.
void readDictionary(QXmlStreamReader& xml, UpdateList& list) {
    // The key waiting for its value; two keys in a row keep only the second.
    std::optional<QString> key;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"key") {
            key = readText(xml);
            continue;
        }
        if (!key) {
            xml.raiseError(QStringLiteral("a dictionary value without its key"));
            return;
        }
        if (xml.name() == u"string")
            storeString(list, *key, readText(xml));
        else if (xml.name() == u"array")
            list.changes.insert(*key, readStringArray(xml));
        else
            xml.skipCurrentElement(); // numbers, dates, booleans, nested dictionaries...
        // Reset so each value needs its own key before it.
        key.reset();
    }
}

} // namespace

std::optional<UpdateList> readUpdateList(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    // The root must be <plist>, and its first child must be <dict>.
    if (!xml.readNextStartElement() || xml.name() != u"plist")
        return std::nullopt;
    if (!xml.readNextStartElement() || xml.name() != u"dict")
        return std::nullopt;
    UpdateList list;
    readDictionary(xml, list);
    // The dictionary must be the property list's only value, and nothing but the end may follow it.
    if (xml.hasError() || xml.readNextStartElement())
        return std::nullopt;
    // Reading to the end makes malformed XML after the dictionary count as an error too.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.error() != QXmlStreamReader::NoError)
        return std::nullopt;
    return list;
}

bool isAcceptableLink(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

bool isUsable(const UpdateList& list) {
    return !list.lastVersion.isEmpty() && isAcceptableLink(list.link);
}

double totSizeOf(const QString& tailleTotale) {
    // Unlike the progress reading, an exponent is allowed: "1.5e2 Mo" gives 150 and "abc" gives 0.
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const auto match = number.match(tailleTotale);
    return match.hasMatch() ? QLocale::c().toDouble(match.capturedView(1)) : 0.0;
}

QString proposedFileName(const QString& link) {
    // For example, ".../dl/app.tar.gz" gives "app.tar.gz"; a link ending in "/" gives an empty
    // name.
    return QUrl(link).fileName(QUrl::PrettyDecoded);
}

UpdateCheckOutcome updateCheckOutcome(const std::optional<UpdateList>& list, const QString& runningVersion) {
    if (!list || !isUsable(*list))
        return UpdateCheckOutcome::NoAnswer;
    // A plain text comparison: "2.0" against "2.0.0" is a new version.
    return list->lastVersion == runningVersion ? UpdateCheckOutcome::UpToDate
                                               : UpdateCheckOutcome::NewVersion;
}

QString runningVersion() {
    return QStringLiteral(KESTRANE_VERSION);
}

QUrl updateEndpoint() {
    // Only a non-empty value replaces the default address.
    const QString override = qEnvironmentVariable("KESTRANE_UPDATE_URL");
    if (!override.isEmpty())
        return QUrl(override);
    return QUrl(QStringLiteral("https://kestrane.org/updates/kestr2check.xml"));
}

std::optional<UpdateList> fetchUpdateList(const QUrl& url, int timeoutMs) {
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    // The transfer is aborted once more than 1 MiB has arrived, which leaves the reply with an
    // error and the fetch with nothing.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxListBytes)
            reply->abort();
    });
    // A reply already finished would never signal again, and the loop would wait forever.
    if (!reply->isFinished()) {
        // The check waits for its answer, as a blocking call would, but the event loop keeps turning.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The size check also catches a body that finished before the progress handler could abort it.
    if (reply->error() != QNetworkReply::NoError || reply->bytesAvailable() > kMaxListBytes)
        return std::nullopt;
    std::optional<UpdateList> list = readUpdateList(reply->readAll());
    if (!list || !isUsable(*list))
        return std::nullopt;
    return list;
}
