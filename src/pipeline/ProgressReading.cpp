/*
 * Turns the text that tools print into progress readings. readingOfLine looks in one line for a
 * time, an export percentage or a bare percentage, and the helpers parse those numbers the C way
 * and keep them in range. ToolOutputReader gathers decoded chunks into lines and passes each
 * complete line to readLine. readLine keeps a tail of the last non-blank lines, notes lines a
 * named tool begins, and drops "%" readings once a stronger marker was seen. finish reads the line
 * left unfinished at the end.
 */
#include "pipeline/ProgressReading.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The tail never holds more than this many lines, however long the output.
constexpr int kTailLines = 12;

double capped(double value) {
    if (value > 100.0)
        return 100.0;
    return value < 0.0 ? 0.0 : value;
}

// A decimal number written the C way ("-12.5"), whatever the user's locale. One too large for a double reads
// as infinite, so that callers cap it instead of reading garbage.
double decimalNumber(QStringView text) {
    const QByteArray latin = text.toLatin1();
    const char* begin = latin.constData();
    const char* end = begin + latin.size();
    // The sign is stripped by hand because from_chars does not accept "+"; it is applied again to
    // the parsed value.
    const bool negative = begin != end && *begin == '-';
    if (begin != end && (*begin == '+' || *begin == '-'))
        ++begin;
    double value = 0.0;
    // The fixed format allows no exponent, so "1e5" reads as 1.
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves value unchanged when out of range, so it is set here. A nonzero digit
        // before the point, or anywhere when there is no point, means the number was too large and
        // gives infinity; otherwise it was too small and gives 0.
        const bool wholePart = std::any_of(begin, end, [](char c) { return c >= '1' && c <= '9'; }) &&
                               std::find_if(begin, end, [](char c) { return c >= '1' && c <= '9'; }) <
                                   std::find(begin, end, '.');
        value = wholePart ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        // Text with no digits, such as ".", gives 0.
        value = 0.0;
    }
    return negative ? -value : value;
}

// Whole seconds of a reading, held inside an int however absurd the reading.
int wholeSeconds(double seconds) {
    if (std::isnan(seconds))
        return 0;
    constexpr double limit = std::numeric_limits<int>::max();
    // Truncating first makes 12.9 give 12 and -12.9 give -12. Infinity clamps to INT_MAX.
    return static_cast<int>(std::clamp(std::trunc(seconds), -limit, limit));
}

double leadingNumber(QStringView text) {
    // Accepts leading spaces, a sign, and the forms "12", "12." and ".5". Text that does not start
    // that way, such as "N/A", gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const auto match = number.match(text);
    return match.hasMatch() ? decimalNumber(match.capturedView(1)) : 0.0;
}

// The number that ends right before a position: "( 27" gives 27, "12.5" gives 12.5.
double numberEndingAt(QStringView text, qsizetype end) {
    qsizetype begin = end;
    // Only digits and points are taken backwards from the position, so a sign or a space is not
    // part of the number: "-5%" gives 5 and "27 %" gives 0.
    while (begin > 0 && (text.at(begin - 1).isDigit() || text.at(begin - 1) == QLatin1Char('.')))
        --begin;
    return begin < end ? decimalNumber(text.mid(begin, end - begin)) : 0.0;
}

} // namespace

int elapsedSeconds(QStringView afterMarker) {
    // Each field is whole digits, so the seconds' fraction is dropped: "00:02:03.45" gives 0*3600
    // + 2*60 + 3 = 123. A leading "-" negates the whole sum.
    static const QRegularExpression clock(QStringLiteral("^\\s*(-?)(\\d+):(\\d+):(\\d+)"));
    const auto match = clock.match(afterMarker);
    if (match.hasMatch()) {
        const double seconds = decimalNumber(match.capturedView(2)) * 3600 +
                               decimalNumber(match.capturedView(3)) * 60 + decimalNumber(match.capturedView(4));
        return wholeSeconds(match.capturedView(1).isEmpty() ? seconds : -seconds);
    }
    return wholeSeconds(leadingNumber(afterMarker));
}

std::optional<ProgressReading> readingOfLine(QStringView line, int dureeTotal) {
    static const QString time = QStringLiteral("time=");
    static const QString exportation = QStringLiteral("Exportation en cours : ");
    if (const qsizetype at = line.indexOf(time, 0, Qt::CaseInsensitive); at >= 0) {
        const int seconds = elapsedSeconds(line.mid(at + time.size()));
        double percent = 0.0;
        // With a duration of 600 seconds, "time=00:05:00" gives 300 / 600 * 100 = 50. A duration
        // of 0 or less makes any positive time 100 and any other time 0.
        if (dureeTotal > 0)
            percent = static_cast<double>(seconds) / dureeTotal * 100.0;
        else if (seconds > 0)
            percent = 100.0;
        return ProgressReading{ProgressMarker::Time, capped(percent)};
    }
    if (const qsizetype at = line.indexOf(exportation, 0, Qt::CaseInsensitive); at >= 0)
        return ProgressReading{ProgressMarker::Export,
                               capped(leadingNumber(line.mid(at + exportation.size())))};
    // Only the first "%" in the line is looked at.
    if (const qsizetype at = line.indexOf(QLatin1Char('%')); at >= 0)
        return ProgressReading{ProgressMarker::Percent, capped(numberEndingAt(line, at))};
    return std::nullopt;
}

std::optional<ProgressReading> ToolOutputReader::readLine(QStringView line) {
    // Blank lines neither join the tail nor give a reading. This also drops the empty piece
    // between the "\r" and "\n" of a CRLF.
    if (line.trimmed().isEmpty())
        return std::nullopt;
    m_tail.append(line.toString());
    if (m_tail.size() > kTailLines)
        m_tail.removeFirst();
    for (const QString& tool : m_toolNames) {
        if (line.startsWith(tool + QStringLiteral(": ")))
            m_lastToolMessage = line.toString();
    }
    auto reading = readingOfLine(line, m_dureeTotal);
    if (!reading)
        return std::nullopt;
    // Once a time or export reading has been returned, bare percentages are ignored for the rest
    // of this reader's life.
    if (reading->marker == ProgressMarker::Percent && m_readsByStrongerMarker)
        return std::nullopt;
    if (reading->marker != ProgressMarker::Percent)
        m_readsByStrongerMarker = true;
    return reading;
}

std::optional<ProgressReading> ToolOutputReader::feed(const QByteArray& chunk) {
    // The decoder holds back an incomplete UTF-8 sequence at the end of a chunk until the next
    // chunk completes it.
    m_pending += m_decoder.decode(chunk);
    std::optional<ProgressReading> last;
    qsizetype start = 0;
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        const QChar character = m_pending.at(i);
        if (character == QLatin1Char('\r') || character == QLatin1Char('\n')) {
            if (auto reading = readLine(QStringView(m_pending).mid(start, i - start)))
                last = reading;
            start = i + 1;
        }
    }
    // Text after the last line break stays pending, so a line split across chunks is read whole
    // when its end arrives.
    m_pending.remove(0, start);
    return last;
}

std::optional<ProgressReading> ToolOutputReader::finish() {
    // Decoding an empty array flushes whatever the decoder still holds before the last line is
    // read.
    m_pending += m_decoder.decode(QByteArray());
    const QString line = m_pending;
    m_pending.clear();
    return readLine(line);
}

QStringList ToolOutputReader::lastLines(int count) const {
    // A count above the number of lines kept returns them all.
    return m_tail.mid(qMax<qsizetype>(0, m_tail.size() - count));
}
