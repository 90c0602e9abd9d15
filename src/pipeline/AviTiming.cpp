/*
 * Snaps a written frame rate to the nearest rate of a fixed table, and rewrites ffmpeg argument
 * lists. A run whose output is "-f avi" gets its -r values snapped and B-frames turned off for
 * libx264. A mux run gets "-fflags +genpts" ahead of its inputs. The table is built once, on first
 * use.
 */
#include "pipeline/AviTiming.h"

#include <QLocale>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// One percent: the nearest standard rate replaces a written one only within this fraction of it.
constexpr double kStandardRateTolerance = 0.01;

struct Rate {
    long long num = 0;
    long long den = 1;

    double value() const { return static_cast<double>(num) / static_cast<double>(den); }
    QString text() const {
        // Prints the reduced fraction: {60, 12} gives "5", {24000, 1001} stays "24000/1001".
        const long long common = std::gcd(num, den);
        return den / common == 1 ? QString::number(num / common)
                                 : QStringLiteral("%1/%2").arg(num / common).arg(den / common);
    }
};

// The rates ffmpeg's readers snap an AVI's rate to.
const std::vector<Rate>& standardRates() {
    static const std::vector<Rate> rates = [] {
        std::vector<Rate> list;
        // 360 twelfths up to 30 fps, then 30 whole rates from 31 to 60, then 80, 120 and 240, then
        // six NTSC rates: 399 entries.
        for (long long twelfths = 1; twelfths <= 30 * 12; ++twelfths)
            list.push_back({twelfths, 12});
        for (long long whole = 31; whole <= 60; ++whole)
            list.push_back({whole, 1});
        for (const long long whole : {80, 120, 240})
            list.push_back({whole, 1});
        for (const long long ntsc : {24, 30, 60, 12, 15, 48})
            list.push_back({ntsc * 1000, 1001});
        return list;
    }();
    return rates;
}

// The words after the last input: the output's own options and its path.
qsizetype outputOptionsStart(const QStringList& arguments) {
    const qsizetype lastInput = arguments.lastIndexOf(QStringLiteral("-i"));
    // Skips "-i" and its path; with no "-i", the whole list counts as output options.
    return lastInput < 0 ? 0 : lastInput + 2;
}

bool isVideoEncoderOption(const QString& word) {
    return word == QLatin1String("-vcodec") || word == QLatin1String("-c:v");
}

} // namespace

QString aviFrameRate(const QString& written) {
    bool ok = false;
    const double rate = QLocale::c().toDouble(written, &ok);
    // Text that does not parse, or a rate of zero or less, is returned as written.
    if (!ok || rate <= 0)
        return written;
    const Rate* nearest = nullptr;
    for (const Rate& standard : standardRates()) {
        if (!nearest || std::abs(standard.value() - rate) < std::abs(nearest->value() - rate))
            nearest = &standard;
    }
    const double distance = std::abs(nearest->value() - rate);
    // "30.12": nearest 30, distance 0.12 ≤ 0.3012, so "30". A distance under 1e-9 means the rate
    // already is standard, and its text is kept.
    if (distance > rate * kStandardRateTolerance || distance < 1e-9)
        return written;
    return nearest->text();
}

QStringList withAviTiming(const QStringList& arguments) {
    const qsizetype start = outputOptionsStart(arguments);
    bool writesAvi = false;
    for (qsizetype i = start; i + 1 < arguments.size(); ++i) {
        // The last "-f" among the output options decides.
        if (arguments.at(i) == QLatin1String("-f"))
            writesAvi = arguments.at(i + 1) == QLatin1String("avi");
    }
    if (!writesAvi)
        return arguments;

    QStringList adjusted = arguments;
    for (qsizetype i = start; i + 1 < adjusted.size(); ++i) {
        if (adjusted.at(i) == QLatin1String("-r")) {
            adjusted[i + 1] = aviFrameRate(adjusted.at(i + 1));
        } else if (isVideoEncoderOption(adjusted.at(i)) && adjusted.at(i + 1) == QLatin1String("libx264") &&
                   !adjusted.contains(QStringLiteral("-bf"))) {
            // The contains check covers the whole list, so a "-bf" already present anywhere
            // prevents the insertion.
            adjusted.insert(i + 2, QStringLiteral("-bf"));
            adjusted.insert(i + 3, QStringLiteral("0"));
        }
    }
    return adjusted;
}

QStringList withGeneratedPresentationTimes(const QStringList& muxArguments) {
    // An input option: it stands before the first input's own options ("-f avi -i video").
    qsizetype position = 0;
    // Stops at the first "-f" or "-i", or at the end of the list when neither appears.
    while (position < muxArguments.size() && muxArguments.at(position) != QLatin1String("-f") &&
           muxArguments.at(position) != QLatin1String("-i"))
        ++position;
    QStringList adjusted = muxArguments;
    adjusted.insert(position, QStringLiteral("+genpts"));
    // Inserted at the same position after "+genpts", so the pair reads "-fflags +genpts".
    adjusted.insert(position, QStringLiteral("-fflags"));
    return adjusted;
}
