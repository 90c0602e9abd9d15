#pragma once

#include <QStringList>

// kestrane-cli presets: the names and descriptions of the presets `convert --preset` takes.
int runPresetsCommand(const QStringList& arguments);
