/*
 * Works out what the output form may offer from the format table: each check turns indexes into
 * rows and tests a codec's container mask against the container's bit. The sound list is derived
 * the same way for titles and for item lookups, so a pop-up item maps back to the row whose title
 * it shows. Indexes outside the tables give empty lists, false or nothing, or the Formats4 text
 * from pairProblem.
 */
#include "formats/OutputChoice.h"

#include "formats/FormatTable.h"
#include "platform/Strings.h"

#include <algorithm>

namespace Formats {

QList<int> audioCodecsFor(int containerIndex, int videoCodecIndex) {
    const Container* box = container(containerIndex);
    const VideoCodec* video = videoCodec(videoCodecIndex);
    QList<int> offered;
    // When the video codec cannot go in the container, no sound codec is offered at all: VP9 in
    // MP4 gives an empty list.
    if (!box || !video || !(video->containers & box->bit))
        return offered;
    for (int index = 0; const AudioCodec& audio : audioCodecs()) {
        if (audio.containers & box->bit)
            offered << index;
        ++index;
    }
    return offered;
}

QStringList audioCodecTitles(int containerIndex, int videoCodecIndex) {
    QStringList titles;
    for (const int index : audioCodecsFor(containerIndex, videoCodecIndex))
        titles << QLatin1String(audioCodec(index)->title);
    return titles;
}

// With AVI and MPEG-4 only MP3 is offered, so item 0 gives row 0 and item 1 gives nothing.
std::optional<int> audioCodecAt(int containerIndex, int videoCodecIndex, int item) {
    const QList<int> offered = audioCodecsFor(containerIndex, videoCodecIndex);
    if (item < 0 || item >= offered.size())
        return std::nullopt;
    return offered.at(item);
}

// Checks in this order: both rows exist, the video codec fits the container, then the sound codec
// if one is chosen; the first failure's text is returned.
QString pairProblem(int containerIndex, int videoCodecIndex, std::optional<int> audioCodecIndex) {
    const Container* box = container(containerIndex);
    const VideoCodec* video = videoCodec(videoCodecIndex);
    if (!box || !video)
        return Strings::text("Formats4");
    const QString boxTitle = QLatin1String(box->title);
    if (!(video->containers & box->bit))
        return Strings::text("Formats2").arg(boxTitle, QLatin1String(video->title));
    if (audioCodecIndex) {
        const AudioCodec* audio = audioCodec(*audioCodecIndex);
        if (!audio)
            return Strings::text("Formats4");
        if (!(audio->containers & box->bit))
            return Strings::text("Formats3").arg(boxTitle, QLatin1String(audio->title));
    }
    return {};
}

// Falls back to row 0 when no codec fits, which is also the result for a container index outside
// the table.
int firstVideoCodecIn(int containerIndex) {
    const int count = static_cast<int>(videoCodecs().size());
    for (int index = 0; index < count; ++index) {
        if (pairProblem(containerIndex, index, std::nullopt).isEmpty())
            return index;
    }
    return 0;
}

bool offersTwoPasses(int videoCodecIndex) {
    const VideoCodec* video = videoCodec(videoCodecIndex);
    return video && video->twoPass != TwoPass::None;
}

QString onePassReason(int videoCodecIndex) {
    const VideoCodec* video = videoCodec(videoCodecIndex);
    if (!video || !video->noSecondPassKey)
        return {};
    return Strings::text(video->noSecondPassKey);
}

bool offersQuality(int videoCodecIndex) {
    const VideoCodec* video = videoCodec(videoCodecIndex);
    return video && video->quality.offered();
}

bool qualityOnScale(int videoCodecIndex, int value) {
    if (!offersQuality(videoCodecIndex))
        return false;
    const QualityScale& scale = videoCodec(videoCodecIndex)->quality;
    // Taking the min and max lets the check work whichever end of the scale is best; for AV1 it
    // accepts 1 to 63 inclusive.
    return value >= std::min(scale.best, scale.smallest) && value <= std::max(scale.best, scale.smallest);
}

QString qualityScaleText(int videoCodecIndex) {
    if (!offersQuality(videoCodecIndex))
        return {};
    const QualityScale& scale = videoCodec(videoCodecIndex)->quality;
    return Strings::text("Formats5").arg(scale.best).arg(scale.smallest);
}

} // namespace Formats
