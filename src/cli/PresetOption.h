#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QCommandLineParser;

// `--preset NAME` and `--preset-file FILE` of kestrane-cli convert: the chosen preset's settings as the
// options the command reads, leaving out those the command line gives itself. Notes on what a preset file
// left out go to standard error; nothing when neither option is given.
std::optional<QStringList> presetOptionArguments(const QCommandLineParser& parser, QString* problem);
