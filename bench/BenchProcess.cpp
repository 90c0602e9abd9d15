/*
 * Runs external programs to their end for the benchmarks. runToEnd goes through QProcess with
 * merged output and counts a run as ok only after a normal exit with code zero. runMeasured spawns
 * the program itself with posix_spawnp: standard input comes from /dev/null, and standard output
 * and error both go to a temporary file. It then reaps the child with wait4, which returns that
 * child's own resource use. CStrings turns Qt string lists into the null-terminated arrays that
 * the spawn call needs.
 */
#include "BenchProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QTextStream>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

BenchResult runToEnd(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A timeout of -1 waits however long the program runs.
    const bool finished = process.waitForFinished(-1);
    BenchResult result{finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                       process.readAll()};
    if (!result.ok)
        QTextStream(stderr) << program << " failed: " << result.output.right(2000) << '\n';
    return result;
}

namespace {

// NUL-terminated copies that outlive the spawn call, and the pointer array execve wants.
struct CStrings {
    std::vector<std::string> texts;
    std::vector<char*> pointers;

    explicit CStrings(const QStringList& list) {
        for (const QString& text : list)
            texts.push_back(text.toStdString());
        // The pointers are taken only once texts is complete; pushing more strings afterwards
        // could reallocate the vector and leave earlier pointers dangling.
        for (std::string& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
    }
};

} // namespace

MeasuredRun runMeasured(const QString& program, const QStringList& arguments,
                        const QProcessEnvironment& environment) {
    MeasuredRun result;
    // The output goes to a file: a pipe would need reading while the program runs.
    QTemporaryFile capture;
    if (!capture.open())
        return result;
    const std::string capturePath = capture.fileName().toStdString();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The temporary file already exists, since open() created it, so O_CREAT is not needed;
    // O_TRUNC empties it.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, capturePath.c_str(), O_WRONLY | O_TRUNC, 0);
    // This must come after standard output is opened, so that standard error copies the capture
    // file rather than the inherited descriptor.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    const CStrings argv(QStringList{program} + arguments);
    // An empty environment means the child inherits this process's environment, as runToEnd does.
    const CStrings envp(environment.isEmpty() ? QProcessEnvironment::systemEnvironment().toStringList()
                                              : environment.toStringList());
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv.texts.front().c_str(), &actions, nullptr,
                                     argv.pointers.data(), envp.pointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        QTextStream(stderr) << program << " could not start\n";
        // The result keeps started false and exitCode -1.
        return result;
    }
    result.started = true;
    int status = 0;
    rusage usage{};
    // The call is retried when a signal interrupts it; on return, status and usage describe the
    // reaped child.
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.wallSeconds = double(timer.nsecsElapsed()) / 1e9;
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // For example, a ru_maxrss of 204800 gives 200 MiB.
    result.peakMiB = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    // A program ended by a signal reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    capture.seek(0);
    result.output = capture.readAll();
    return result;
}
