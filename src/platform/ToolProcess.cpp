#include "platform/ToolProcess.h"

#include <QTimer>

#include <signal.h>
#include <unistd.h>

ToolProcess::ToolProcess(QObject* parent) : QObject(parent) {
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Each tool leads its own process group, so that stopping a shell line also stops the
    // programs the shell started (a pipe of two tools, or a tool the shell did not exec).
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &ToolProcess::readAvailable);
    connect(&m_process, &QProcess::finished, this, &ToolProcess::onFinished);
    connect(&m_process, &QProcess::errorOccurred, this, &ToolProcess::onError);
}

ToolProcess::~ToolProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.disconnect(this);
        signalGroup(SIGKILL);
        m_process.waitForFinished(2000);
    }
}

void ToolProcess::signalGroup(int signalNumber) {
    const qint64 leader = m_process.processId();
    if (leader > 0)
        ::kill(-static_cast<pid_t>(leader), signalNumber);
}

void ToolProcess::setEnvironment(const QProcessEnvironment& environment) {
    m_process.setProcessEnvironment(environment);
}

void ToolProcess::setWorkingDirectory(const QString& directory) { m_process.setWorkingDirectory(directory); }

void ToolProcess::start(const QString& program, const QStringList& arguments) {
    m_finished = false;
    m_exitCode = -1;
    m_errorText.clear();
    m_process.start(program, arguments);
}

void ToolProcess::startShell(const QString& commandLine) {
    start(shellProgram(), shellArguments(commandLine));
}

QString ToolProcess::shellProgram() {
    return QStringLiteral("/bin/bash");
}

QStringList ToolProcess::shellArguments(const QString& commandLine) {
    return {QStringLiteral("-o"), QStringLiteral("pipefail"), QStringLiteral("-e"), QStringLiteral("-c"),
            commandLine};
}

void ToolProcess::stop(int graceMs) {
    if (m_process.state() == QProcess::NotRunning)
        return;
    signalGroup(SIGTERM);
    QTimer::singleShot(graceMs, &m_process, [this] {
        if (m_process.state() != QProcess::NotRunning)
            signalGroup(SIGKILL);
    });
}

bool ToolProcess::isRunning() const { return m_process.state() != QProcess::NotRunning; }

void ToolProcess::readAvailable() {
    const QByteArray data = m_process.readAllStandardOutput();
    if (!data.isEmpty())
        emit chunk(data);
}

void ToolProcess::onFinished(int exitCode, QProcess::ExitStatus status) {
    readAvailable();
    m_finished = true;
    m_exitCode = exitCode;
    m_exitStatus = status;
    if (status == QProcess::CrashExit && m_process.program() == shellProgram()) {
        // bash runs a lone command in its own process: a tool of it that died of a signal is reported the
        // way the shell reports one in a pipe, 128 plus the signal.
        m_exitCode = 128 + exitCode;
        m_exitStatus = QProcess::NormalExit;
        m_errorText.clear();
    } else if (status == QProcess::CrashExit && m_errorText.isEmpty()) {
        m_errorText = m_process.errorString();
    }
    emit finished(exitCode, succeeded());
}

void ToolProcess::onError(QProcess::ProcessError error) {
    m_errorText = m_process.errorString();
    if (error == QProcess::FailedToStart) {
        // No finished() comes from QProcess for a tool that never started; report the end ourselves.
        m_finished = true;
        m_exitCode = -1;
        m_exitStatus = QProcess::CrashExit;
        emit finished(m_exitCode, false);
    }
}
