/*
 * Turns the launch form's fields into the job settings map, reducing text fields to plain numbers
 * and codec indexes to format ids. Numeric text is read by its leading number, so trailing units
 * or words are ignored. Keys that only some jobs carry (srcdim, quality, the crop keys and the
 * audio keys) are inserted only when the form calls for them.
 */
#include "pipeline/JobSettingsBuilder.h"

#include "formats/FormatTable.h"
#include "formats/OutputChoice.h"
#include "pipeline/LaunchChecks.h"
#include "rules/DurationText.h"
#include "rules/VideoBitrate.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// Reads an optional sign and a decimal number at the start, after blanks, in the C locale whatever
// the user's locale: " 23.976 fps" gives 23.976, ".5" gives 0.5, and text with no leading number
// gives 0.
double leadingDecimal(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const auto match = number.match(text);
    return match.hasMatch() ? QLocale::c().toDouble(match.captured(1)) : 0.0;
}

QString decimal(int value) {
    return QString::number(value);
}

} // namespace

// The digit may stand anywhere in the answer, its label included.
bool threadsRuleApplies(const QString& processorCountText) {
    return processorCountText.contains(QLatin1Char('2'));
}

// The fragments are appended in this table's fixed order, each with its own leading space, so the
// result is either empty or starts with a space.
QString filtersFragment(const LaunchForm& form, const QString& processorCountText) {
    QString filters;
    const std::pair<bool, const char*> boxes[] = {{form.hq, " -hq"},
                                                  {form.qpel, " -qpel"},
                                                  {form.trell, " -trell"},
                                                  {form.nr, " -nr"},
                                                  {form.deinterlace, " -deinterlace"},
                                                  {form.bandw, " -gray"},
                                                  {form.mv4, " -4mv"},
                                                  {form.needChangeYuv, " -pix_fmt yuv420p"}};
    for (const auto& [checked, fragment] : boxes) {
        if (checked)
            filters += QLatin1String(fragment);
    }
    if (threadsRuleApplies(processorCountText))
        filters += QLatin1String(" -threads 2");
    return filters;
}

JobSettings buildJobSettings(const LaunchForm& form, const QString& chosenPath,
                             const QString& processorCountText) {
    JobSettings settings;
    settings.insert(QStringLiteral("source"), form.pathToQTMovie);
    settings.insert(QStringLiteral("DV"), form.dvInter ? QStringLiteral("1") : QStringLiteral("0"));
    settings.insert(QStringLiteral("duree"), decimal(retourEnSeconde(form.dureeField)));
    settings.insert(QStringLiteral("destination"), destinationWithExtension(chosenPath, form.typeFileTitle));

    // Frame pumping applies to DVCPRO and MJPEG sources only when the DV export is off. For a 720
    // by 576 source, "srcdim" then reads "-w 720 -h 576".
    const bool framepump =
        (form.codecField == QLatin1String("DVCPRO") || form.codecField == QLatin1String("MJPEG")) &&
        !form.dvInter;
    settings.insert(QStringLiteral("framepump"), framepump ? QStringLiteral("1") : QStringLiteral("0"));
    if (framepump) {
        const QSize source = parseSourceSize(form.dimensionsField);
        settings.insert(QStringLiteral("srcdim"),
                        QStringLiteral("-w %1 -h %2").arg(source.width()).arg(source.height()));
    }

    settings.insert(QStringLiteral("filters"), filtersFragment(form, processorCountText));
    // An index outside the table counts as the first item, as the form always had it.
    const Formats::VideoCodec* video = Formats::videoCodec(form.codecVideo);
    settings.insert(QStringLiteral("videoCodec"),
                    QLatin1String(video ? video->id : Formats::videoCodecs().front().id));
    const Formats::Container* container = Formats::container(form.typeFile);
    settings.insert(QStringLiteral("extension"),
                    QLatin1String(container ? container->id : Formats::containers().front().id));
    // The form's pass choice is 0-based: index 0 stores "1" and index 1 stores "2".
    settings.insert(QStringLiteral("nbPass"), decimal(form.nbPass + 1));
    // The rate is kept with two decimals in the C locale, so 25 becomes "25.00" and 29.97 stays
    // "29.97".
    settings.insert(QStringLiteral("framerate"),
                    QLocale::c().toString(leadingDecimal(form.framerateField), 'f', 2));
    settings.insert(QStringLiteral("debitVideo"), decimal(leadingInteger(form.bitrateVideoField)));
    // "debitVideo" is written in every case, and "quality" only when the codec offers it; a
    // quality text that is not a number stores 0.
    if (form.constantQuality && Formats::offersQuality(form.codecVideo))
        settings.insert(QStringLiteral("quality"), decimal(form.qualityField.trimmed().toInt()));
    settings.insert(
        QStringLiteral("dimensions"),
        QStringLiteral("%1x%2").arg(leadingInteger(form.dimWidth)).arg(leadingInteger(form.dimHeight)));
    settings.insert(QStringLiteral("freq"), form.HZ48000 ? QStringLiteral("8") : QStringLiteral("4"));

    if (form.crop) {
        // Pixel counts truncated toward zero: 7.9 gives 7.
        settings.insert(QStringLiteral("cropTop"), decimal(static_cast<int>(form.crop->top)));
        settings.insert(QStringLiteral("cropBottom"), decimal(static_cast<int>(form.crop->bottom)));
        settings.insert(QStringLiteral("cropLeft"), decimal(static_cast<int>(form.crop->left)));
        settings.insert(QStringLiteral("cropRight"), decimal(static_cast<int>(form.crop->right)));
    }

    if (form.withAudio) {
        // When the sound codec index falls outside the list for this container and video codec,
        // the raw index decides: 1 gives aac and any other gives mp3.
        const auto audio = Formats::audioCodecAt(form.typeFile, form.codecVideo, form.acodec);
        settings.insert(QStringLiteral("codecAudio"), audio ? QLatin1String(Formats::audioCodec(*audio)->id)
                                                      : form.acodec == 1 ? QStringLiteral("aac")
                                                                         : QStringLiteral("mp3"));
        // Channels are stored 1-based from the form's 0-based index.
        settings.insert(QStringLiteral("canaux"), decimal(form.canaux + 1));
        settings.insert(QStringLiteral("debitAudio"), decimal(leadingInteger(form.abitrateTitle)));
    }
    return settings;
}
