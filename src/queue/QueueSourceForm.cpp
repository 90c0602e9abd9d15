/*
 * Builds the launch form of each further movie added to the queue from the main form: the output
 * choices are copied, and the movie's own facts, size, sound, DV setting and bitrate replace those
 * of the loaded source.
 */
#include "queue/QueueSourceForm.h"

#include "rules/DurationText.h"
#include "rules/OutputDimensions.h"
#include "rules/VideoBitrate.h"

bool outputSizeIsSourceSize(const LaunchForm& form) {
    // With no source loaded there is no source size to match.
    if (form.pathToQTMovie.isEmpty())
        return false;
    const QSize size = sameAsSourceSize(form.dimensionsField);
    return form.dimWidth.toInt() == size.width() && form.dimHeight.toInt() == size.height();
}

LaunchForm formForQueuedSource(const LaunchForm& form, const QueueFormChoices& choices,
                               const AnalysedSource& source) {
    LaunchForm queued = form;
    applySourceFacts(queued, source);
    queued.crop.reset();
    queued.dvInter = source.dvInter;
    queued.withAudio = choices.withAudio && source.hasAudio;
    if (choices.sameSizeAsSource) {
        const QSize size = sameAsSourceSize(source.dimensionsField);
        queued.dimWidth = QString::number(size.width());
        queued.dimHeight = QString::number(size.height());
    }
    // A constant-quality form keeps its rate; otherwise the video rate fills the target size,
    // counting the sound's bitrate only when sound is kept.
    if (choices.targetMegabytes && !queued.constantQuality) {
        const int audio = queued.withAudio ? leadingInteger(queued.abitrateTitle) : 0;
        queued.bitrateVideoField = QString::number(
            videoBitrateForSize(*choices.targetMegabytes, retourEnSeconde(source.dureeField), audio));
    }
    return queued;
}
