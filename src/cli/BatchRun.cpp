/*
 * Runs a QueueRunner's waiting jobs inside the application's event loop, reporting each job as it
 * ends and a summary at the close, either as text or as JSON lines. run records the waiting ids,
 * hooks jobEnded and queueFinished, and lets an InterruptWatch stop every job on an interrupt.
 * Afterwards it unhooks everything and counts the jobs still left waiting. The result is the
 * interrupted status, the done status when nothing went unconverted, or failure.
 */
#include "cli/BatchRun.h"

#include "cli/ExitStatus.h"
#include "cli/InterruptWatch.h"
#include "pipeline/ConsoleView.h"
#include "pipeline/ProgressJson.h"
#include "queue/QueueRunner.h"

#include <QCoreApplication>
#include <QTextStream>

namespace BatchRun {

void reportEnd(QTextStream& out, bool json, int status, const QString& source, const QString& destination) {
    // The job's status picks the word: kDone gives "converted", kInterrupted gives "stopped", and
    // any other status gives "failed".
    const QString event = status == ExitStatus::kDone          ? QStringLiteral("converted")
                          : status == ExitStatus::kInterrupted ? QStringLiteral("stopped")
                                                               : QStringLiteral("failed");
    if (json)
        out << ProgressJson::resultLine(event, source, status == ExitStatus::kDone ? destination : QString());
    else if (status == ExitStatus::kDone)
        out << "converted: " << source << " -> " << destination << Qt::endl;
    else
        out << event << ": " << source << Qt::endl;
    out.flush();
}

void reportSummary(QTextStream& out, bool json, int converted, int total, const QStringList& notConverted) {
    if (json) {
        out << ProgressJson::summaryLine(converted, total, notConverted);
    } else {
        out << converted << " of " << total << " movies converted";
        if (!notConverted.isEmpty())
            out << "; not converted: " << notConverted.join(QStringLiteral(", "));
        out << Qt::endl;
    }
    out.flush();
}

int run(QueueRunner& runner, int jobsAtOnce, bool json, Tally tally) {
    QTextStream out(stdout);
    int converted = 0;
    bool interrupted = false;
    QStringList toRun;
    for (const QueueJob& job : runner.jobs())
        if (job.state == QueueState::Waiting)
            toRun << job.id;
    // Adds to the totals passed in, so counts from before this call carry into the summary.
    tally.total += int(toRun.size());

    // Each job gets a console view that writes progress to stderr, and to stdout as well only with
    // JSON. Its end callback is empty because ends are reported through jobEnded.
    runner.setViewBeside([json](const QueueJob&) {
        return std::make_unique<ConsoleView>([](JobOutcome, const QString&) {}, stderr,
                                             json ? stdout : nullptr);
    });
    const QMetaObject::Connection ends =
        QObject::connect(&runner, &QueueRunner::jobEnded, [&](const QString& id) {
            const QueueJob& job = runner.jobs().at(runner.indexOf(id));
            // Done counts as converted. Stopped counts as interrupted, and every other ending
            // state counts as a failure.
            const int status = job.state == QueueState::Done      ? ExitStatus::kDone
                               : job.state == QueueState::Stopped ? ExitStatus::kInterrupted
                                                                  : ExitStatus::kFailure;
            reportEnd(out, json, status, job.source(), job.destination());
            if (status == ExitStatus::kDone)
                ++converted;
            else
                tally.notConverted << job.source();
        });
    const QMetaObject::Connection finish =
        QObject::connect(&runner, &QueueRunner::queueFinished, [] { QCoreApplication::exit(0); });
    {
        // The watch lives only inside this block, so interrupt handling ends before the cleanup
        // below runs.
        InterruptWatch interrupts([&runner, &interrupted] {
            interrupted = true;
            runner.stopAll();
        });
        runner.setMaxRunning(jobsAtOnce);
        // Started from the event loop, so that a queue that ends at once still ends the loop.
        QMetaObject::invokeMethod(&runner, &QueueRunner::start, Qt::QueuedConnection);
        QCoreApplication::exec();
    }
    // Both lambdas capture this function's locals by reference, so they are disconnected before
    // run returns.
    QObject::disconnect(ends);
    QObject::disconnect(finish);
    runner.setViewBeside({});
    runner.releaseEndedJobs();

    // Those an interrupt left waiting were not converted either.
    for (const QString& id : std::as_const(toRun)) {
        const int index = runner.indexOf(id);
        if (index >= 0 && runner.jobs().at(index).state == QueueState::Waiting)
            tally.notConverted << runner.jobs().at(index).source();
    }
    reportSummary(out, json, converted, tally.total, tally.notConverted);
    // An interrupt takes precedence over failures. Otherwise any unconverted job makes the result
    // a failure.
    if (interrupted)
        return ExitStatus::kInterrupted;
    return tally.notConverted.isEmpty() ? ExitStatus::kDone : ExitStatus::kFailure;
}

} // namespace BatchRun
