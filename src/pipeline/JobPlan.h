#pragma once

#include "pipeline/JobSettings.h"
#include "pipeline/ToolPaths.h"

#include <QJsonObject>
#include <optional>

// A job as plain data, before anything runs: its settings record, its project folder, and every step with
// the program and arguments it will run (and, for shell steps, the line as written before translation).
QJsonObject jobPlan(const JobSettings& settings, const QString& pathProjet, const ToolPaths& tools,
                    std::optional<int> codecInterm);
