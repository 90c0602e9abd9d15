#pragma once

#include <QList>
#include <QString>
#include <optional>

// The rules of one output choice, read from the format table: which sound codecs a container and video
// codec take, whether a pair can be written at all, and what the rate pop-ups offer for a codec. Indexes
// are indexes of the format table's rows.
namespace Formats {

// The sound codecs the output takes, in table order; empty when the container cannot hold the video codec.
QList<int> audioCodecsFor(int containerIndex, int videoCodecIndex);

// Their pop-up titles.
QStringList audioCodecTitles(int containerIndex, int videoCodecIndex);

// The sound codec at an item of that list; nothing when the item is outside it.
std::optional<int> audioCodecAt(int containerIndex, int videoCodecIndex, int item);

// Why the output cannot be written, naming the container and the codec it cannot hold; empty when it can.
// No sound codec (nothing) means a silent output.
QString pairProblem(int containerIndex, int videoCodecIndex, std::optional<int> audioCodecIndex);

// The first video codec of the table the container holds.
int firstVideoCodecIn(int containerIndex);

// Whether the codec runs a second pass, and why not when it does not (empty when it does).
bool offersTwoPasses(int videoCodecIndex);
QString onePassReason(int videoCodecIndex);

// Whether the codec offers constant quality, and whether a number lies on its scale.
bool offersQuality(int videoCodecIndex);
bool qualityOnScale(int videoCodecIndex, int value);

// The scale in words for a tooltip or a refusal: "0 (best) to 51 (smallest file)".
QString qualityScaleText(int videoCodecIndex);

} // namespace Formats
