#include "BenchProcess.h"

#include <QProcess>
#include <QTextStream>

BenchResult runToEnd(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(-1);
    BenchResult result{finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                       process.readAll()};
    if (!result.ok)
        QTextStream(stderr) << program << " failed: " << result.output.right(2000) << '\n';
    return result;
}
