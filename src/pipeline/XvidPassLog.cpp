/*
 * Rewrites xvid's first-pass log before the second pass when the first pass came out far above the
 * target bitrate. prepareXvidSecondPass reads the log ffmpeg left in the project folder and works
 * out the frame rate the second pass will use. It then has xvidLogForTarget scale each picture's
 * sizes down and raise its quantiser. A log that needs no change is left untouched, and a changed
 * one replaces the old through QSaveFile.
 */
#include "pipeline/XvidPassLog.h"

#include "pipeline/AviTiming.h"
#include "pipeline/ToolPaths.h"

#include <QFile>
#include <QList>
#include <QLocale>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace {

// xvid's second pass runs its overflow control at full strength when the first pass lies above 0.9 of the
// target; the rewritten log is put just inside.
constexpr double kStrongControlShare = 0.9;
// After the rewrite the target is 0.95 of the log's total, above kStrongControlShare.
constexpr double kRewrittenShare = 0.95;
// Quantisers grow as the 1/1.3 power of how far the sizes must shrink.
constexpr double kSizeQuantiserPower = 1.3;
constexpr int kMaximumQuantiser = 31;

// Fields of a picture's line: type, quantiser, three block counts, size, header size.
constexpr int kQuantiserField = 1;
constexpr int kSizeField = 5;
constexpr int kHeaderField = 6;
constexpr int kPictureFields = 7;

// A picture line starts with a frame-type letter, in either case, then a space; every other line
// is copied as it is.
bool isPictureLine(const QByteArray& line) {
    return line.size() > 2 && QByteArray("ipbsIPBS").contains(line.at(0)) && line.at(1) == ' ';
}

// "30000/1001" or "25.00", as ffmpeg's -r reads it.
double rateValue(const QString& text) {
    // The C locale reads a dot as the decimal point whatever the user's locale: "30000/1001" gives
    // about 29.97 and "25.00" gives 25.
    const QStringList parts = text.split(QLatin1Char('/'));
    const double numerator = QLocale::c().toDouble(parts.first());
    return parts.size() == 2 ? numerator / QLocale::c().toDouble(parts.last()) : numerator;
}

} // namespace

QByteArray xvidLogForTarget(const QByteArray& firstPassLog, double bitsPerSecond, double framesPerSecond) {
    QList<QByteArray> lines = firstPassLog.split('\n');
    long long pictures = 0;
    double totalSize = 0;
    // The first scan only counts the pictures and sums their sizes.
    for (const QByteArray& line : std::as_const(lines)) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (isPictureLine(line) && fields.size() >= kPictureFields) {
            ++pictures;
            totalSize += fields.at(kSizeField).toDouble();
        }
    }
    // With no pictures, no size, or a rate or bitrate that is not positive, the log comes back
    // unchanged.
    if (pictures == 0 || totalSize <= 0 || bitsPerSecond <= 0 || framesPerSecond <= 0)
        return firstPassLog;
    // The target in bytes for the whole movie is bytes per second times the duration. Example:
    // 800000 bit/s and 2500 pictures at 25 fps give 100000 B/s × 100 s = 10000000 bytes; a first
    // pass totalling 20000000 has a share of 0.5 and is rewritten.
    const double targetSize = bitsPerSecond / 8.0 * static_cast<double>(pictures) / framesPerSecond;
    const double share = targetSize / totalSize;
    if (share >= kStrongControlShare)
        return firstPassLog;

    // Continuing the example: sizeScale = 10000000 / (0.95 × 20000000) ≈ 0.526, and quantiserScale
    // = 2^(1/1.3) ≈ 1.70, so a quantiser of 4 becomes round(6.8) = 7.
    const double sizeScale = targetSize / (kRewrittenShare * totalSize);
    const double quantiserScale = std::pow(1.0 / share, 1.0 / kSizeQuantiserPower);
    for (QByteArray& line : lines) {
        QList<QByteArray> fields = line.simplified().split(' ');
        if (!isPictureLine(line) || fields.size() < kPictureFields)
            continue;
        // The rounded quantiser is clamped to 1…31.
        const double quantiser = std::round(fields.at(kQuantiserField).toDouble() * quantiserScale);
        fields[kQuantiserField] =
            QByteArray::number(std::clamp(static_cast<int>(quantiser), 1, kMaximumQuantiser));
        for (const int field : {kSizeField, kHeaderField})
            fields[field] = QByteArray::number(std::llround(fields.at(field).toDouble() * sizeScale));
        // The line is rebuilt from its simplified fields, so runs of spaces become single ones;
        // fields past the seventh are kept.
        line = fields.join(' ');
    }
    const auto firstPicture = std::find_if(lines.cbegin(), lines.cend(), isPictureLine);
    // The note line goes just before the first picture line, below any header lines.
    lines.insert(firstPicture - lines.cbegin(), "# sizes scaled and quantisers raised for a second pass at " +
                                                    QByteArray::number(std::llround(bitsPerSecond)) +
                                                    " bit/s");
    return lines.join('\n');
}

bool prepareXvidSecondPass(const JobSettings& settings, const QString& pathProjet) {
    // Any job other than a two-pass xvid job needs nothing, which counts as success.
    if (settings.value(QStringLiteral("videoCodec")) != QLatin1String("xvid") ||
        !JobTerms::isTwoPass(settings))
        return true;
    // ffmpeg names the log of the first (and only) output stream after the -passlogfile prefix.
    const QString path = inProject(pathProjet, QStringLiteral("encodage.log-0.log"));
    QFile log(path);
    // A missing or unreadable first-pass log fails the preparation.
    if (!log.open(QIODevice::ReadOnly))
        return false;
    const QByteArray firstPass = log.readAll();
    log.close();

    // The rate the second pass runs at, as its translated -r gives it.
    QString rate = settings.value(QStringLiteral("framerate"));
    // AVI jobs run at the rate aviFrameRate derives from the setting, so the target is computed at
    // that same rate.
    if (settings.value(QStringLiteral("extension")) == QLatin1String("avi"))
        rate = aviFrameRate(rate);
    // debitVideo is read as thousands of bits per second: 800 becomes 800000 bit/s.
    const double bitsPerSecond = settings.value(QStringLiteral("debitVideo")).toDouble() * 1000.0;
    const QByteArray rewritten = xvidLogForTarget(firstPass, bitsPerSecond, rateValue(rate));
    // An unchanged log (for example one whose share is already at least 0.9) is not written again.
    if (rewritten == firstPass)
        return true;
    QSaveFile save(path);
    // QSaveFile writes to a temporary file and replaces the log only on commit, so a failed write
    // leaves the first-pass log whole.
    return save.open(QIODevice::WriteOnly) && save.write(rewritten) == rewritten.size() && save.commit();
}
