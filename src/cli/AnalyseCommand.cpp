/*
 * Checks the analyse command's arguments, runs analyseSource on exactly one existing file, and
 * prints the summary either as JSON or as aligned text lines. Both printers read the same key list
 * from summaryOf, so a key added there appears in both forms. Every error goes to stderr through
 * fail, whose return value becomes the exit status.
 */
#include "cli/AnalyseCommand.h"

#include "intake/SourceAnalysis.h"
#include "platform/Strings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <utility>
#include <vector>

namespace {

// Exit statuses: 0 for a printed summary or help, 2 for an unreadable source, and 1 for every
// other failure.
constexpr int kSummary = 0;
constexpr int kFailure = 1;
constexpr int kUnreadable = 2;

int fail(int status, const QString& message) {
    QTextStream(stderr) << "kestrane-cli: " << message << '\n';
    return status;
}

// The summary in the order the main form shows it; "reference" is the self-contained copy question and
// "dvIntermediate" the DV intermediate being switched on (never both: the question comes first).
std::vector<std::pair<QString, QJsonValue>> summaryOf(const SourceAnalysis& analysis) {
    // QJsonObject keeps its keys sorted, so only the text lines follow the order written here.
    return {
        {QStringLiteral("path"), analysis.path},
        {QStringLiteral("name"), analysis.nameField},
        {QStringLiteral("duration"), analysis.dureeField},
        {QStringLiteral("size"), analysis.dimensionsField},
        {QStringLiteral("framerate"), analysis.framerateField},
        {QStringLiteral("codec"), analysis.codecField},
        {QStringLiteral("readable"), analysis.codecReadable},
        {QStringLiteral("bitrate"), analysis.bitrateField},
        {QStringLiteral("audio"), analysis.hasAudio},
        {QStringLiteral("audio48k"), analysis.HZ48000},
        {QStringLiteral("needChangeYuv"), analysis.needChangeYuv},
        {QStringLiteral("reference"), analysis.offerSelfContainedCopy},
        {QStringLiteral("dvIntermediate"), !analysis.offerSelfContainedCopy && analysis.turnDvInterOn},
        // The size above is the picture as shown; this is how far the stored picture turns to show it.
        {QStringLiteral("rotation"), analysis.rotation},
    };
}

QString asJson(const SourceAnalysis& analysis) {
    QJsonObject object;
    for (const auto& [key, value] : summaryOf(analysis))
        object.insert(key, value);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

QString asLines(const SourceAnalysis& analysis) {
    const auto summary = summaryOf(analysis);
    qsizetype width = 0;
    for (const auto& entry : summary)
        width = qMax(width, entry.first.size() + 1);
    QString text;
    for (const auto& [key, value] : summary) {
        const QString shown = value.isBool()     ? QLatin1String(value.toBool() ? "true" : "false")
                              : value.isDouble() ? QString::number(value.toInt())
                                                 : value.toString();
        // A negative field width pads on the right, which left-aligns each "key:".
        text += QStringLiteral("%1 %2\n").arg(key + QLatin1Char(':'), -int(width)).arg(shown);
    }
    return text;
}

} // namespace

int runAnalyseCommand(const QStringList& arguments) {
    bool json = false;
    QStringList files;
    const QString usage = QStringLiteral("usage: kestrane-cli analyse FILE [--json]");
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--json")) {
            json = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            QTextStream(stdout) << usage
                                << "\nDescribes a movie of any common kind as the main window shows it, "
                                   "with the decisions taken on it.\n";
            return kSummary;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            // A file whose name starts with "-" is given as ./-name.
            return fail(kFailure, QStringLiteral("analyse: unknown option \"%1\"; %2").arg(argument, usage));
        } else {
            files << argument;
        }
    }
    // Exactly one file is required; no file or two files both print the usage.
    if (files.size() != 1)
        return fail(kFailure, usage);
    const QString path = QFileInfo(files.first()).absoluteFilePath();
    if (!QFileInfo::exists(path))
        return fail(kFailure, QStringLiteral("%1: no such file").arg(path));

    // Strings are installed only after the arguments pass, before the analysis and its failure
    // text are produced.
    Strings::install(*QCoreApplication::instance());
    const SourceAnalysis analysis = analyseSource(path);
    if (analysis.outcome != AnalysisOutcome::Loaded) {
        const AnalysisFailureText failure = analysisFailureText(analysis);
        // Only the Unreadable outcome exits with 2. Any other outcome that is not Loaded exits
        // with 1.
        return fail(analysis.outcome == AnalysisOutcome::Unreadable ? kUnreadable : kFailure,
                    QStringLiteral("%1: %2. %3").arg(path, failure.message, failure.informative));
    }
    QTextStream(stdout) << (json ? asJson(analysis) : asLines(analysis));
    return kSummary;
}
