#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// One child tool whose standard output and standard error arrive merged, chunk by chunk, on the main
// thread; finished() follows the last chunk once the tool has exited. The exit status is kept so callers
// can tell a tool that failed from one that finished its work.
class ToolProcess final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToolProcess)

public:
    explicit ToolProcess(QObject* parent = nullptr);
    ~ToolProcess() override;

    void setEnvironment(const QProcessEnvironment& environment);
    void setWorkingDirectory(const QString& directory);
    // Runs the tool, and every program it starts, with a lower scheduling priority (nice 10): work that
    // should only take the processors another tool leaves idle. Set before start().
    void setYielding(bool yielding) { m_yielding = yielding; }

    void start(const QString& program, const QStringList& arguments);
    // A command line for the shell, for the steps that rely on it (pipes, ";").
    void startShell(const QString& commandLine);

    // How a command line runs: bash with errexit and pipefail, so that a program that fails anywhere in a
    // list or a pipe fails the whole line (Debian's /bin/sh has no pipefail: the first program of a pipe
    // could die unseen and leave a truncated file behind a successful last one).
    static QString shellProgram();
    static QStringList shellArguments(const QString& commandLine);

    // Asks the tool and every program it started to end, then kills them if they have not within the grace
    // period.
    void stop(int graceMs = 3000);
    // Stops the tool and every program it started where they stand (SIGSTOP to its process group), and lets
    // them go on (SIGCONT): a paused encoder uses no processor and writes nothing until it is continued.
    void pause();
    void resume();

    bool isRunning() const;
    bool hasFinished() const { return m_finished; }
    int exitCode() const { return m_exitCode; }
    bool succeeded() const { return m_finished && m_exitStatus == QProcess::NormalExit && m_exitCode == 0; }
    QString errorText() const { return m_errorText; }

signals:
    void chunk(const QByteArray& data);
    void finished(int exitCode, bool succeeded);

private:
    void readAvailable();
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onError(QProcess::ProcessError error);
    void signalGroup(int signalNumber);

    QProcess m_process;
    bool m_yielding = false;
    bool m_finished = false;
    int m_exitCode = -1;
    QProcess::ExitStatus m_exitStatus = QProcess::NormalExit;
    QString m_errorText;
};
