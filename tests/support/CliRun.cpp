/*
 * Runs a program and waits up to timeoutMs for it to end, then returns its exit code with its
 * standard output and error decoded as UTF-8; a run that does not end in time is killed and
 * reported as -1.
 */
#include "CliRun.h"

#include <QProcess>

namespace CliRun {

Run run(const QString& program, const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // A crash also gives -1, since the exit code means nothing then.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace CliRun
