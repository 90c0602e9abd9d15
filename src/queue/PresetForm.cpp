/*
 * Translates between the main form's output settings, held in FormOutput, and a preset's JSON
 * settings. settingsOfForm writes format-table ids and texts for each value, leaving out what the
 * form leaves to the source. formOfSettings reads them back, falling back to the first table rows
 * and the struct's defaults. The two helpers compare a shown size with the source's and pick the
 * nearest offered bitrate.
 */
#include "queue/PresetForm.h"

#include "formats/FormatTable.h"

#include <QStringList>
#include <cstdlib>

namespace Presets {

QJsonObject settingsOfForm(const FormOutput& form, bool withSourceChoices) {
    QJsonObject settings;
    // A row outside the table gives null, so the key is left out and the reader falls back to row
    // 0.
    if (const Formats::Container* container = Formats::container(form.container))
        settings.insert(QStringLiteral("container"), QLatin1String(container->id));
    if (const Formats::VideoCodec* video = Formats::videoCodec(form.videoCodec))
        settings.insert(QStringLiteral("vcodec"), QLatin1String(video->id));
    // Two passes are saved only with a size or bitrate rate; under quality they are dropped.
    if (form.twoPasses && form.rate != RateChoice::Quality)
        settings.insert(QStringLiteral("passes"), QStringLiteral("2"));
    switch (form.rate) {
    case RateChoice::Size:
        settings.insert(QStringLiteral("size"), form.size.trimmed());
        break;
    case RateChoice::Bitrate:
        settings.insert(QStringLiteral("bitrate"), form.bitrate.trimmed());
        break;
    case RateChoice::Quality:
        // Without a chosen quality, the codec's default is saved so the preset stays on the
        // quality rate. If the codec row is unknown too, no rate key is written, and
        // formOfSettings then falls back to Bitrate.
        if (form.quality)
            settings.insert(QStringLiteral("quality"), QString::number(*form.quality));
        else if (const Formats::VideoCodec* video = Formats::videoCodec(form.videoCodec))
            settings.insert(QStringLiteral("quality"), QString::number(video->quality.defaultValue));
        break;
    }
    if (!form.sameSizeAsSource) {
        settings.insert(QStringLiteral("width"), form.width.trimmed());
        // ratioItem 0 writes 4:3; any other value writes 16:9.
        settings.insert(QStringLiteral("ratio"),
                        form.ratioItem == 0 ? QStringLiteral("4:3") : QStringLiteral("16:9"));
    }
    if (!form.withAudio) {
        settings.insert(QStringLiteral("no-audio"), true);
    } else {
        // With no audio codec chosen, acodec is left out, while abitrate and channels are always
        // written whenever sound is on.
        if (form.audioCodec) {
            if (const Formats::AudioCodec* audio = Formats::audioCodec(*form.audioCodec))
                settings.insert(QStringLiteral("acodec"), QLatin1String(audio->id));
        }
        settings.insert(QStringLiteral("abitrate"), QString::number(form.audioBitrate));
        settings.insert(QStringLiteral("channels"),
                        form.channelsItem == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    }
    const std::pair<bool, const char*> flags[] = {{form.hq, "hq"},
                                                  {form.qpel, "qpel"},
                                                  {form.trell, "trell"},
                                                  {form.nr, "nr"},
                                                  {form.deinterlace, "deinterlace"},
                                                  {form.gray, "gray"},
                                                  {form.mv4, "4mv"}};
    for (const auto& [on, key] : flags) {
        if (on)
            settings.insert(QLatin1String(key), true);
    }
    // A dvIntermediate left empty writes neither dv nor no-dv, keeping the source's own choice.
    if (withSourceChoices) {
        if (form.dvIntermediate)
            settings.insert(*form.dvIntermediate ? QStringLiteral("dv") : QStringLiteral("no-dv"), true);
        if (form.crop) {
            // Edges are truncated to whole numbers in the order top, bottom, left, right (8.6
            // becomes 8), giving the four-number form that isCrop accepts in cleanSettings.
            settings.insert(QStringLiteral("crop"), QStringLiteral("%1,%2,%3,%4")
                                                        .arg(int(form.crop->top))
                                                        .arg(int(form.crop->bottom))
                                                        .arg(int(form.crop->left))
                                                        .arg(int(form.crop->right)));
            // adapt is written only alongside a crop.
            if (form.adaptToCrop)
                settings.insert(QStringLiteral("adapt"), true);
        }
    }
    return settings;
}

FormOutput formOfSettings(const QJsonObject& settings) {
    const auto text = [&settings](const char* key) { return settings.value(QLatin1String(key)).toString(); };
    const auto has = [&settings](const char* key) { return settings.contains(QLatin1String(key)); };
    const auto flag = [&settings](const char* key) { return settings.value(QLatin1String(key)).toBool(); };
    FormOutput form;
    // Unknown or missing ids fall back to row 0.
    form.videoCodec = Formats::videoCodecIndex(text("vcodec")).value_or(0);
    form.container = Formats::containerIndex(text("container")).value_or(0);
    form.twoPasses = text("passes") == QLatin1String("2");
    // Quality is checked before size and bitrate, the same precedence cleanSettings keeps. The
    // bitrate branch leaves rate at its default, Bitrate, which is also the result when no rate
    // key is present.
    if (has("quality")) {
        form.rate = RateChoice::Quality;
        // A quality that is not a number reads as 0.
        form.quality = text("quality").toInt();
    } else if (has("size")) {
        form.rate = RateChoice::Size;
        form.size = text("size");
    } else if (has("bitrate")) {
        form.bitrate = text("bitrate");
    }
    form.sameSizeAsSource = !has("width");
    if (has("width")) {
        form.width = text("width");
        form.ratioItem = text("ratio") == QLatin1String("16:9") ? 1 : 0;
    }
    form.withAudio = !flag("no-audio");
    if (has("acodec"))
        form.audioCodec = Formats::audioCodecIndex(text("acodec"));
    if (has("abitrate"))
        form.audioBitrate = text("abitrate").toInt();
    form.channelsItem = text("channels") == QLatin1String("1") ? 0 : 1;
    // dv wins when both flags are set.
    if (flag("dv"))
        form.dvIntermediate = true;
    else if (flag("no-dv"))
        form.dvIntermediate = false;
    form.hq = flag("hq");
    form.qpel = flag("qpel");
    form.trell = flag("trell");
    form.nr = flag("nr");
    form.deinterlace = flag("deinterlace");
    form.gray = flag("gray");
    form.mv4 = flag("4mv");
    if (has("crop")) {
        const QStringList edges = text("crop").split(QLatin1Char(','));
        // A crop that does not split into exactly four parts is ignored, and adapt is ignored with
        // it.
        if (edges.size() == 4) {
            form.crop =
                CropAmounts{float(edges.at(0).trimmed().toInt()), float(edges.at(1).trimmed().toInt()),
                            float(edges.at(2).trimmed().toInt()), float(edges.at(3).trimmed().toInt())};
            form.adaptToCrop = flag("adapt");
        }
    }
    return form;
}

bool sizeIsSourceSize(const QString& outputWidth, const QString& outputHeight, const QString& width,
                      int ratioItem, const QString& sourceSizeText) {
    const QSize shown(outputWidth.toInt(), outputHeight.toInt());
    const QSize source = sameAsSourceSize(sourceSizeText);
    // An empty source size, or a shown size that differs from it, means the form is not showing
    // the source's size.
    if (source.isEmpty() || shown != source)
        return false;
    // The size the width and ratio give wins when both give the same.
    return shown != QSize(width.toInt(), heightForWidth(width.toInt(), ratioItem));
}

int nearestItem(const QList<int>& offered, int wanted) {
    // Starts from the first item and switches only on a strictly smaller gap, so ties keep the
    // earlier item: {96, 128, 160} with 144 gives item 1 (128). An empty list returns 0.
    int best = 0;
    for (int item = 1; item < offered.size(); ++item) {
        if (std::abs(offered.at(item) - wanted) < std::abs(offered.at(best) - wanted))
            best = item;
    }
    return best;
}

} // namespace Presets
