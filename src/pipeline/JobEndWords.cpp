/*
 * Turns how a job ended into the words of the job window and of the desktop notification. Both
 * functions switch on the outcome alike: a completed job names the movie's file and its folder, a
 * failure reuses the failure alert's words, and low space names the source movie with the sheet's
 * text. A stopped job gets nothing from either.
 */
#include "pipeline/JobEndWords.h"

#include "platform/Strings.h"

#include <QDir>
#include <QFileInfo>

namespace JobEndWords {

namespace {

// The folder is made absolute and shown with the platform's separators.
QString folderOf(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

QString lowSpaceDetail(const LowSpaceNotice& lowSpace) {
    return lowSpace.message + QLatin1Char('\n') + lowSpace.informative;
}

} // namespace

std::optional<WindowWords> windowWords(const JobEnd& end) {
    switch (end.outcome) {
    case JobOutcome::Completed:
        // Only a completed job sets offersMovie.
        return WindowWords{Strings::text("JobEnd3").arg(QFileInfo(end.destination).fileName()),
                           Strings::text("JobEnd2").arg(folderOf(end.destination)), true};
    case JobOutcome::Failed:
        return WindowWords{end.failure.message, end.failure.informative, false};
    case JobOutcome::LowSpace:
        return WindowWords{Strings::text("EncodingProcess9").arg(end.sourceName),
                           lowSpaceDetail(end.lowSpace), false};
    case JobOutcome::Stopped:
        break;
    }
    return std::nullopt;
}

std::optional<DesktopNotice> notice(const JobEnd& end) {
    switch (end.outcome) {
    case JobOutcome::Completed:
        return DesktopNotice{Strings::text("JobEnd1").arg(QFileInfo(end.destination).fileName()),
                             Strings::text("JobEnd2").arg(folderOf(end.destination)), end.destination};
    case JobOutcome::Failed: {
        // The tool's last words say most; without them (no tool ran), the step and the reason.
        const QStringList& lines = end.failure.lastLines;
        // Keeps the last kNoticeToolLines lines: of five lines, the fourth and fifth; qMax keeps a
        // single line whole instead of slicing from a negative index.
        const QString body =
            lines.isEmpty()
                ? end.failure.informative
                : lines.mid(qMax<qsizetype>(0, lines.size() - kNoticeToolLines)).join(QLatin1Char('\n'));
        // The empty path leaves a failure's notice without actions on a file.
        return DesktopNotice{end.failure.message, body, {}};
    }
    case JobOutcome::LowSpace:
        return DesktopNotice{
            Strings::text("EncodingProcess9").arg(end.sourceName), lowSpaceDetail(end.lowSpace), {}};
    case JobOutcome::Stopped:
        break;
    }
    return std::nullopt;
}

} // namespace JobEndWords
