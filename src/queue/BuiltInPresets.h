#pragma once

#include "queue/Preset.h"

#include <QList>

// The presets every Kestrane offers, for the common aims; they cannot be renamed, replaced or deleted.
namespace Presets {

// Read anew at each call, so that the descriptions follow the language of the texts installed.
QList<Preset> builtInPresets();

} // namespace Presets
