#pragma once

#include "pipeline/LaunchForm.h"
#include "queue/SourceFacts.h"

#include <optional>

// The choices of the main form that hold for every movie added with the loaded one, beyond what the launch
// form records.
struct QueueFormChoices {
    // The rate follows a target file size (megabytes): each movie gets the bitrate that fills it.
    std::optional<int> targetMegabytes;
    // The output size is the loaded source's own (rounded to 16): each movie keeps its own size.
    bool sameSizeAsSource = false;
    // The user wants sound wherever a movie has some.
    bool withAudio = true;
};

// Whether the form's output size is the loaded source's own size.
bool outputSizeIsSourceSize(const LaunchForm& form);

// The launch form of a further movie: the main form's output choices (container, codecs, passes, rate,
// options) with that movie's own facts, size, sound and DV decision. The loaded source's crop concerns its
// picture only and is left out.
LaunchForm formForQueuedSource(const LaunchForm& form, const QueueFormChoices& choices,
                               const AnalysedSource& source);
