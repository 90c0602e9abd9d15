/*
 * Measures how closely two movies' pictures match by running ffmpeg's psnr filter on both. It
 * first brings both movies to one size, range, pixel format and clock, then reads the filter's
 * summary line.
 */
#include "PictureQuality.h"

#include <QProcess>
#include <QRegularExpression>

namespace PictureQuality {

std::optional<Psnr> psnr(const QString& movie, const QString& reference, int width, int height) {
    // Picture for picture: each stream numbered on a common clock, whatever its own rate and time base.
    const QString prepare =
        QStringLiteral("scale=%1:%2:out_range=tv,format=yuv420p,settb=1/25,setpts=N").arg(width).arg(height);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-nostats", "-i", movie, "-i", reference, "-lavfi",
                  QStringLiteral("[0:v]%1[a];[1:v]%1[b];[a][b]psnr").arg(prepare), "-f", "null", "-"});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return std::nullopt;
    // The psnr filter writes this summary on standard error once the streams end; -nostats keeps
    // progress lines out of the text searched.
    static const QRegularExpression summary(QStringLiteral("PSNR y:(\\S+) u:(\\S+) v:(\\S+) average:(\\S+)"));
    const auto match = summary.match(QString::fromUtf8(ffmpeg.readAllStandardError()));
    if (!match.hasMatch())
        return std::nullopt;
    return Psnr{match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble(),
                match.captured(4).toDouble()};
}

} // namespace PictureQuality
