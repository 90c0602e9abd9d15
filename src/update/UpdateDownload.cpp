/*
 * Builds curl's command line and reads its "-#" progress bar: the percentage comes from the four
 * characters before the first "%". The percentage and the total size are turned into the window's
 * status texts. The last "curl:" line of the output becomes the failure reason.
 */
#include "update/UpdateDownload.h"

#include "platform/Strings.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// "45.3" in "###   45.3%" fills exactly four characters, and " 5.0" does too once its leading
// space is skipped.
constexpr int kReadingWidth = 4;

double leadingNumber(QStringView text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const auto match = number.match(text);
    return match.hasMatch() ? QLocale::c().toDouble(match.capturedView(1)) : 0.0;
}

QString megabytes(double value) {
    // C locale, two decimals, e.g. 6.25 stays "6.25" and 12.5 becomes "12.50".
    return QLocale::c().toString(value, 'f', 2);
}

} // namespace

QStringList curlArguments(const QString& link, const QString& path) {
    return {QStringLiteral("-#"),          QStringLiteral("-f"),
            QStringLiteral("-L"),          QStringLiteral("--proto-redir"),
            QStringLiteral("=http,https"), link,
            QStringLiteral("-o"),          path};
}

std::optional<double> downloadPercentOfChunk(QStringView chunk) {
    const qsizetype percentSign = chunk.indexOf(u'%');
    // Covers a missing "%" as well, since indexOf then gives -1.
    if (percentSign < kReadingWidth)
        return std::nullopt;
    const QStringView reading = chunk.mid(percentSign - kReadingWidth, kReadingWidth);
    const double percent = leadingNumber(reading);
    // 100 is left to the end of the download, where the bar is set to 100 directly; readings under
    // 1 leave the bar where it is.
    if (percent >= 100.0 || percent < 1.0)
        return std::nullopt;
    return percent;
}

QString sizeStatus(double totSize) {
    return Strings::text("updateControl5").arg(megabytes(totSize));
}

QString progressStatus(double percent, double totSize) {
    // For example, 50% of 12.5 MB shows "6.25" of "12.50".
    return Strings::text("updateControl10").arg(megabytes(percent / 100.0 * totSize), megabytes(totSize));
}

QString endedStatus(double totSize) {
    return Strings::text("updateControl7").arg(megabytes(totSize));
}

QString failedStatus() {
    return Strings::text("updateControl14");
}

QString curlErrorLine(QStringView output) {
    static const QRegularExpression separators(QStringLiteral("[\\r\\n]"));
    // Curl rewrites its bar after each "\r", so both "\r" and "\n" split lines.
    const QList<QStringView> lines = output.split(separators, Qt::SkipEmptyParts);
    // Scanning from the end finds curl's last error line first.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (line->trimmed().startsWith(u"curl:"))
            return line->trimmed().toString();
    }
    return {};
}
