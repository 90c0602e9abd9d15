#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>
#include <optional>

// Progress from the text the tools print: ffmpeg's "time=" (seconds, or hours:minutes:seconds), Reframer's
// "Exportation en cours : " percentage, and the percentage before "%" of faac and others.
enum class ProgressMarker { Time, Export, Percent };

struct ProgressReading {
    ProgressMarker marker = ProgressMarker::Time;
    double percent = 0; // capped at 100; never below 0

    bool operator==(const ProgressReading&) const = default;
};

// The reading of one line: the first marker found, in the order time, export, percent (case-insensitive).
// A time counts in whole seconds against the source duration; a duration of 0 makes any positive time 100.
std::optional<ProgressReading> readingOfLine(QStringView line, int dureeTotal);

// The elapsed time after "time=" in whole seconds: "123.45" and "00:02:03.45" both give 123; "N/A" gives 0.
int elapsedSeconds(QStringView afterMarker);

// Reads a step's output as it arrives: decodes UTF-8 across chunk boundaries, cuts lines on "\r" and "\n"
// (a marker split between two chunks is still seen) and keeps the last lines for the failure report.
class ToolOutputReader final {
public:
    // Lines that begin with the name of one of `toolNames` and a colon are the tool's own words on why it
    // failed ("framepump: cannot read ..."); they are kept apart, since in a pipe the other program may
    // print much more after them.
    explicit ToolOutputReader(int dureeTotal, QStringList toolNames = {})
        : m_dureeTotal(dureeTotal)
        , m_toolNames(std::move(toolNames)) {}

    // The last reading among the lines this chunk completed.
    std::optional<ProgressReading> feed(const QByteArray& chunk);
    // At the end of the output: the unfinished last line.
    std::optional<ProgressReading> finish();

    // The last non-empty lines printed, oldest first.
    QStringList lastLines(int count) const;
    // The last lines in which a named tool spoke for itself, oldest first.
    QStringList toolMessages() const { return m_toolMessages; }

private:
    std::optional<ProgressReading> readLine(QStringView line);

    int m_dureeTotal = 0;
    QStringList m_toolNames;
    QStringList m_toolMessages;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QString m_pending;
    QStringList m_tail;
    // Once a step's tool has reported time or an export percentage, its later "%" texts are statistics
    // (ffmpeg's closing summary), not progress.
    bool m_readsByStrongerMarker = false;
};
