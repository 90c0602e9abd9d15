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
