#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs a tool to completion and hands back everything it printed. The output goes through a private
// temporary file (created exclusively, removed afterwards), so large outputs never fill a pipe and no two
// runs can share a file.
struct CaptureResult {
    QByteArray output;
    bool started = false;
    bool normalExit = false;
    int exitCode = -1;

    bool succeeded() const { return started && normalExit && exitCode == 0; }
};

enum class CaptureChannels { StandardOutput, StandardOutputAndError };

CaptureResult runToCompletion(const QString& program, const QStringList& arguments, CaptureChannels channels,
                              int timeoutMs = -1, const QProcessEnvironment& environment = {});
