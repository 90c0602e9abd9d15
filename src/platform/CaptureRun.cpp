/*
 * Runs a program with no input and sends its standard output, and its error output when merged, to
 * a private temporary file. It then waits and reports the start, the exit and the captured bytes;
 * a temporary file that cannot be opened, or a failed start, leaves started false.
 */
#include "platform/CaptureRun.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryFile>

CaptureResult runToCompletion(const QString& program, const QStringList& arguments, CaptureChannels channels,
                              int timeoutMs, const QProcessEnvironment& environment) {
    CaptureResult result;
    QTemporaryFile capture(QDir::tempPath() + QStringLiteral("/kestrane-capture-XXXXXX"));
    if (!capture.open())
        return result;

    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    if (channels == CaptureChannels::StandardOutputAndError)
        process.setProcessChannelMode(QProcess::MergedChannels);
    else
        process.setStandardErrorFile(QProcess::nullDevice());
    // Append mode writes after whatever the file already holds; the bytes are read back from
    // offset 0 once the program ends.
    process.setStandardOutputFile(capture.fileName(), QIODevice::Append);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
    // A negative timeout waits without limit; on timeout the program is killed and waited for, so
    // its exit is not normal.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(-1);
    }
    result.normalExit = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    capture.seek(0);
    result.output = capture.readAll();
    return result;
}
