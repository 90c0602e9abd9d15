#pragma once

#include <QString>
#include <QStringList>

// A program run as a user runs it from a shell: its exit status and what it printed on each stream.
namespace CliRun {

struct Run {
    int status = -1; // -1: it crashed, or did not end in time and was killed
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& arguments, int timeoutMs = 180000);

} // namespace CliRun
