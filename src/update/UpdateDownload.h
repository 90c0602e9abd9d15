#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// The download of a release with curl: its command line, and what its output says.

// "-f": an HTTP error fails the download instead of saving the error page. "-L": the link may redirect, but
// only to another http or https address.
QStringList curlArguments(const QString& link, const QString& path);

// What the downloader's output says. With "-#" curl draws a bar of "#" followed by the share done with one
// decimal and "%" ("###   45.3%"), rewriting it after each "\r".

// The percentage a chunk of output shows: the four characters before its first "%", read as a number. A
// chunk with fewer than four characters there, or showing less than 1 or 100 and more, shows nothing: the
// bar reaches 100 only at the end of the download.
std::optional<double> downloadPercentOfChunk(QStringView chunk);

// The status texts of the update window; sizes in megabytes.
QString sizeStatus(double totSize);                     // the download on offer
QString progressStatus(double percent, double totSize); // how much is done
QString endedStatus(double totSize);                    // stopped, or finished
QString failedStatus();                                 // failed; nothing kept

// The last thing curl said about an error ("curl: (22) The requested URL returned error: 404"); empty when it
// said nothing of the kind.
QString curlErrorLine(QStringView output);
