#pragma once

#include "pipeline/JobSettings.h"

// A job without audio of a source into a destination, as the launch would record it: MPEG-4 in AVI, one
// pass at 800 kbit/s, 320x240 at 25 frames a second.
inline JobSettings plainJob(const QString& source, const QString& destination, const QString& duree) {
    return {{"source", source},
            {"DV", "0"},
            {"duree", duree},
            {"destination", destination},
            {"framepump", "0"},
            {"filters", ""},
            {"videoCodec", "mpeg4"},
            {"extension", "avi"},
            {"nbPass", "1"},
            {"framerate", "25.00"},
            {"debitVideo", "800"},
            {"dimensions", "320x240"},
            {"freq", "8"}};
}
