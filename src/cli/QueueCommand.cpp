/*
 * Checks the queue command's arguments, then hands the queue file to a QueueRunner and
 * BatchRun::run, whose status becomes the exit status. Argument problems, a missing file, or a
 * file that QueueFile::read refuses all end through fail() with kFailure before any runner is
 * built; --help prints and returns kDone. The runner is loaded before the run, and any notice it
 * gives is printed to standard error without stopping the run.
 */
#include "cli/QueueCommand.h"

#include "cli/BatchRun.h"
#include "cli/ExitStatus.h"
#include "platform/Strings.h"
#include "queue/QueueFile.h"
#include "queue/QueueRunner.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Every refusal of this command prints its reason after the command's prefix and gives the same
// failure status.
int fail(const QString& message) {
    QTextStream(stderr) << "kestrane-cli: queue: " << message << '\n';
    return ExitStatus::kFailure;
}

} // namespace

int runQueueCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs the waiting jobs of a queue file, the JSON file the queue window keeps, and writes each job's "
        "state back into it."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The queue file."),
                                 QStringLiteral("FILE"));
    parser.addOptions({
        {"jobs", "How many jobs run at once (default 1).", "N"},
        {"progress",
         "text (default), or json: one JSON object a line on standard output for each progress reading, "
         "each job's end and the summary, each with its \"event\".",
         "style"},
    });
    parser.addHelpOption();
    if (!parser.parse(QStringList{QStringLiteral("kestrane-cli queue")} + arguments))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        return ExitStatus::kDone;
    }
    if (parser.positionalArguments().size() != 1)
        return fail(
            QStringLiteral("usage: kestrane-cli queue FILE [--jobs N] [--progress json]; see --help"));
    bool jobsOk = true;
    // Without --jobs one job runs at a time; a value like "abc" clears jobsOk, and "0" or "-2"
    // fall under 1, so both are refused.
    const int jobsAtOnce = parser.isSet("jobs") ? parser.value("jobs").toInt(&jobsOk) : 1;
    if (!jobsOk || jobsAtOnce < 1)
        return fail(QStringLiteral("--jobs takes a number of jobs, 1 or more"));
    // Any value but json counts as text here; an unset --progress gives an empty value, which the
    // check below lets through because isSet is false.
    const bool json = parser.value("progress") == QLatin1String("json");
    if (parser.isSet("progress") && !json && parser.value("progress") != QLatin1String("text"))
        return fail(QStringLiteral("--progress is text or json"));
    Strings::install(*QCoreApplication::instance());

    const QString path = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("%1: no such file").arg(path));
    // Read first, so that a file that is not a queue is refused as it stands rather than set aside.
    const QueueFile::Contents contents = QueueFile::read(path);
    if (!contents.error.isEmpty())
        return fail(QStringLiteral("%1 cannot be read: %2").arg(path, contents.error));
    QueueRunner runner(path);
    if (const QString notice = runner.load().notice; !notice.isEmpty())
        QTextStream(stderr) << "kestrane-cli: queue: " << notice << '\n';
    return BatchRun::run(runner, jobsAtOnce, json, {});
}
