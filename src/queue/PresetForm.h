#pragma once

#include "rules/OutputDimensions.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The output settings of the main form as plain values, and their translation to and from a preset's
// settings: what "Save as Preset" reads from the form, what applying a preset sets in it, and the form
// remembered between runs. Indexes are the format table's rows.
namespace Presets {

enum class RateChoice { Size, Bitrate, Quality };

struct FormOutput {
    int container = 0;
    int videoCodec = 0;
    bool twoPasses = false;
    RateChoice rate = RateChoice::Bitrate;
    QString size = QStringLiteral("700");     // MB
    QString bitrate = QStringLiteral("1200"); // kbit/s
    std::optional<int> quality;               // nothing: the codec's own middle ground
    bool sameSizeAsSource = true;             // no width: the source's size
    QString width = QStringLiteral("640");
    int ratioItem = 0; // 0 4:3, 1 16:9
    bool withAudio = true;
    std::optional<int> audioCodec; // nothing: the first the output takes
    int audioBitrate = 128;        // kbit/s
    int channelsItem = 1;          // 0 one channel, 1 two
    // The intermediate movie: nothing leaves the source's own choice.
    std::optional<bool> dvIntermediate;
    bool hq = false;
    bool qpel = false;
    bool trell = false;
    bool nr = false;
    bool deinterlace = false;
    bool gray = false;
    bool mv4 = false;
    std::optional<CropAmounts> crop;
    bool adaptToCrop = false;
};

// The settings of a preset made from the form; `withSourceChoices` false leaves out what belongs to the
// loaded movie (crop, the intermediate movie), as the remembered form does.
QJsonObject settingsOfForm(const FormOutput& form, bool withSourceChoices = true);

// The form a preset's settings describe, the options' defaults for what they leave out; settings the
// format table does not know leave the first rows.
FormOutput formOfSettings(const QJsonObject& settings);

// Whether the output size the form shows is the source's ("720 x 576 pixels"), as the "same as source"
// button makes it, rather than the one the width and ratio give.
bool sizeIsSourceSize(const QString& outputWidth, const QString& outputHeight, const QString& width,
                      int ratioItem, const QString& sourceSizeText);

// The item of a list of bitrates nearest to the one wanted (the first of two as near).
int nearestItem(const QList<int>& offered, int wanted);

} // namespace Presets
