#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// The update list: a small XML property list on our web server describing the newest release. Only the
// root dictionary's strings and arrays of strings are read; values of any other type are ignored.
struct UpdateList {
    QString lastVersion;  // "lastVersion"
    QString dateSortie;   // "dateSortie"
    QString sysMin;       // "sysMin"
    QString tailleTotale; // "tailleTotale", a decimal number of megabytes as text
    QString link;         // "link", the file to download
    // The lists of changes, one array of strings per language, each under that language's word for
    // "changes" (the text of "updateControl11").
    QHash<QString, QStringList> changes;

    bool operator==(const UpdateList&) const = default;
};

// Reads the bytes of an update list; nothing when they are not an XML property list whose root is a
// dictionary.
std::optional<UpdateList> readUpdateList(const QByteArray& bytes);

// Only web links are handed to the downloader.
bool isAcceptableLink(const QString& link);

// A list worth acting on: it names a version, and a web link to download it from.
bool isUsable(const UpdateList& list);

// "tailleTotale" as a number: the decimal number the text starts with (leading white space skipped), 0 when
// it starts with none.
double totSizeOf(const QString& tailleTotale);

// The name proposed for the downloaded file: the last path component of the link.
QString proposedFileName(const QString& link);

// What the update check tells the user.
enum class UpdateCheckOutcome { NoAnswer, UpToDate, NewVersion };
// Any difference between the two versions, older or spelled differently included, is an offer.
UpdateCheckOutcome updateCheckOutcome(const std::optional<UpdateList>& list, const QString& runningVersion);

// The version of this build.
QString runningVersion();

// Where the update list lives: our server, unless KESTRANE_UPDATE_URL names another address (meant for
// tests, which serve the list from 127.0.0.1).
QUrl updateEndpoint();

inline constexpr int kUpdateListTimeoutMs = 20000;

// Fetches the update list and waits for it (user input is held back meanwhile); nothing on any failure: no
// answer within the time-out, an HTTP error, a list that cannot be read or is not usable.
std::optional<UpdateList> fetchUpdateList(const QUrl& url = updateEndpoint(),
                                          int timeoutMs = kUpdateListTimeoutMs);
