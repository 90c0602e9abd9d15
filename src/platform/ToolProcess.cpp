#include "platform/ToolProcess.h"

#include <QTimer>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// bash runs a trap only between commands, so the line runs in the background while bash waits for it, which
// a signal interrupts; on SIGTERM bash passes it to every program of its process group and so of its line.
QString endingWithItsParent(const QString& script) {
    return QStringLiteral("trap \"trap '' TERM; kill 0\" TERM\n{\n%1\n} &\nwait $!").arg(script);
}

} // namespace

ToolProcess::ToolProcess(QObject* parent)
    : QObject(parent) {
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    const pid_t parentId = ::getpid();
    m_process.setChildProcessModifier([parentId, this] {
        // Each tool leads its own process group, so that stopping a shell line also stops the
        // programs the shell started (a pipe of two tools, or a tool the shell did not exec).
        ::setpgid(0, 0);
        // A tool ends when the program that started it dies (killed, crashed, out of memory), instead of
        // working on for nobody; a parent that died before this line leaves the tool a new parent.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parentId)
            ::_exit(128 + SIGTERM);
        if (m_yielding) {
            constexpr int kYieldingNiceness = 10;
            (void)::nice(kYieldingNiceness);
        }
    });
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

void ToolProcess::setWorkingDirectory(const QString& directory) {
    m_process.setWorkingDirectory(directory);
}

void ToolProcess::start(const QString& program, const QStringList& arguments) {
    m_finished = false;
    m_exitCode = -1;
    m_errorText.clear();
    QStringList startArguments = arguments;
    // The shell, which the kernel tells of its parent's death, has its programs end with it.
    if (program == shellProgram() && startArguments.size() >= 2 &&
        startArguments.at(startArguments.size() - 2) == QLatin1String("-c"))
        startArguments.last() = endingWithItsParent(startArguments.last());
    m_process.start(program, startArguments);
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
    // A paused tool acts on the request only once it runs again.
    signalGroup(SIGCONT);
    QTimer::singleShot(graceMs, &m_process, [this] {
        if (m_process.state() != QProcess::NotRunning)
            signalGroup(SIGKILL);
    });
}

void ToolProcess::pause() {
    if (m_process.state() != QProcess::NotRunning)
        signalGroup(SIGSTOP);
}

void ToolProcess::resume() {
    if (m_process.state() != QProcess::NotRunning)
        signalGroup(SIGCONT);
}

bool ToolProcess::isRunning() const {
    return m_process.state() != QProcess::NotRunning;
}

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
        // A shell killed with its line (a stop reaches the whole group) is reported the way the shell
        // reports a program of the line that died of a signal, 128 plus the signal.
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
