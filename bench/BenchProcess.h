#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A program run to its end by a benchmark, its output merged; a failure is reported on standard error.
struct BenchResult {
    bool ok = false;
    QByteArray output;
};

BenchResult runToEnd(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& environment = {});

// A program run to its end and measured, its output merged.
struct MeasuredRun {
    bool started = false;
    int exitCode = -1; // -1 when it did not end by itself
    double wallSeconds = 0;
    double cpuSeconds = 0; // user and system time of the program and of every process it waited for
    double peakMiB = 0;    // the largest resident set reached by any one process of the tree
    QByteArray output;
};

// Spawns and reaps the program itself (not through QProcess): the kernel then hands back the resource use of
// exactly that process tree, its peak memory included, rather than the running total of every child so far.
MeasuredRun runMeasured(const QString& program, const QStringList& arguments,
                        const QProcessEnvironment& environment = {});
