#include "pipeline/ProgressReading.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

constexpr int kTailLines = 12;
constexpr int kToolMessages = 3;

double capped(double value) {
    if (value > 100.0)
        return 100.0;
    return value < 0.0 ? 0.0 : value;
}

double leadingNumber(QStringView text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const auto match = number.match(text);
    return match.hasMatch() ? QLocale::c().toDouble(match.capturedView(1)) : 0.0;
}

// The number that ends right before a position: "( 27" gives 27, "12.5" gives 12.5.
double numberEndingAt(QStringView text, qsizetype end) {
    qsizetype begin = end;
    while (begin > 0 && (text.at(begin - 1).isDigit() || text.at(begin - 1) == QLatin1Char('.')))
        --begin;
    return begin < end ? QLocale::c().toDouble(text.mid(begin, end - begin)) : 0.0;
}

} // namespace

int elapsedSeconds(QStringView afterMarker) {
    static const QRegularExpression clock(QStringLiteral("^\\s*(-?)(\\d+):(\\d+):(\\d+)"));
    const auto match = clock.match(afterMarker);
    if (match.hasMatch()) {
        const int seconds = match.capturedView(2).toInt() * 3600 + match.capturedView(3).toInt() * 60 +
                            match.capturedView(4).toInt();
        return match.capturedView(1).isEmpty() ? seconds : -seconds;
    }
    return static_cast<int>(leadingNumber(afterMarker));
}

std::optional<ProgressReading> readingOfLine(QStringView line, int dureeTotal) {
    static const QString time = QStringLiteral("time=");
    static const QString exportation = QStringLiteral("Exportation en cours : ");
    if (const qsizetype at = line.indexOf(time, 0, Qt::CaseInsensitive); at >= 0) {
        const int seconds = elapsedSeconds(line.mid(at + time.size()));
        double percent = 0.0;
        if (dureeTotal > 0)
            percent = static_cast<double>(seconds) / dureeTotal * 100.0;
        else if (seconds > 0)
            percent = 100.0;
        return ProgressReading{ProgressMarker::Time, capped(percent)};
    }
    if (const qsizetype at = line.indexOf(exportation, 0, Qt::CaseInsensitive); at >= 0)
        return ProgressReading{ProgressMarker::Export,
                               capped(leadingNumber(line.mid(at + exportation.size())))};
    if (const qsizetype at = line.indexOf(QLatin1Char('%')); at >= 0)
        return ProgressReading{ProgressMarker::Percent, capped(numberEndingAt(line, at))};
    return std::nullopt;
}

std::optional<ProgressReading> ToolOutputReader::readLine(QStringView line) {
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
    if (reading->marker == ProgressMarker::Percent && m_readsByStrongerMarker)
        return std::nullopt;
    if (reading->marker != ProgressMarker::Percent)
        m_readsByStrongerMarker = true;
    return reading;
}

std::optional<ProgressReading> ToolOutputReader::feed(const QByteArray& chunk) {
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
    m_pending.remove(0, start);
    return last;
}

std::optional<ProgressReading> ToolOutputReader::finish() {
    m_pending += m_decoder.decode(QByteArray());
    const QString line = m_pending;
    m_pending.clear();
    return readLine(line);
}

QStringList ToolOutputReader::lastLines(int count) const {
    return m_tail.mid(qMax<qsizetype>(0, m_tail.size() - count));
}
