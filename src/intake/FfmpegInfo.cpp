/*
 * Reads ffmpeg's text report about a file into an FfmpegInfo. It finds the first picture stream
 * that is not attached cover art and the first sound stream, whether that sound runs at 48000 Hz,
 * and whether the picture's codec parameters went unfound. It also takes the codec name from a
 * table, the pixel format and the overall bitrate. The stream lines are parsed first, and the
 * later steps read the picture and sound descriptions picked from them.
 */
#include "intake/FfmpegInfo.h"

#include "rules/VideoBitrate.h"

#include <QRegularExpression>
#include <QSet>

namespace {

bool contains(const QString& text, const char* searched) {
    return text.contains(QLatin1String(searched), Qt::CaseInsensitive);
}

// "  Stream #0:2[0x3](eng): Data: none (tmcd / 0x64636D74)": the stream's number, its kind and what
// follows the kind.
struct StreamLine {
    int number = -1;
    QString kind;
    QString description;
};

QList<StreamLine> streamLines(const QString& text) {
    // Captures the stream index after the colon, the kind word and the rest: "#0:2[0x3](eng):
    // Data: none" gives 2, "data" and "none".
    static const QRegularExpression line(QStringLiteral("^\\s*Stream #\\d+:(\\d+)\\S*: (\\w+): (.*)$"),
                                         QRegularExpression::MultilineOption |
                                             QRegularExpression::CaseInsensitiveOption);
    QList<StreamLine> lines;
    QString oneLinePerLine = text;
    // Carriage returns become newlines so that text split by carriage returns alone still gives
    // each stream its own line for the multiline anchors.
    oneLinePerLine.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (auto match = line.globalMatch(oneLinePerLine); match.hasNext();) {
        const auto found = match.next();
        lines.append({found.captured(1).toInt(), found.captured(2).toLower(), found.captured(3)});
    }
    return lines;
}

// The field after the codec's, the fields being split at the commas outside parentheses:
// "h264 (High) (avc1 / 0x31637661), yuv420p(tv, bt709), 1920x1080" gives "yuv420p".
QString pixelFormatOf(const QString& pictureDescription) {
    int depth = 0;
    // Depth counts open parentheses so that commas inside "(tv, bt709)" are skipped; the first
    // comma at depth 0 ends the codec field.
    for (qsizetype i = 0; i < pictureDescription.size(); ++i) {
        const QChar c = pictureDescription.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            static const QRegularExpression name(QStringLiteral("^\\s*([A-Za-z0-9_]+)"));
            return name.match(pictureDescription.mid(i + 1)).captured(1).toLower();
        }
    }
    return {};
}

// The stream numbers that "Could not find codec parameters for stream N" names; -1 for the words alone.
QSet<int> streamsWithoutParameters(const QString& text) {
    static const QRegularExpression message(
        QStringLiteral("could not find codec parameters(?: for stream (\\d+))?"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<int> streams;
    for (auto match = message.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        streams.insert(found.hasCaptured(1) ? found.captured(1).toInt() : -1);
    }
    return streams;
}

} // namespace

FfmpegInfo readFfmpegInfo(const QString& text) {
    FfmpegInfo info;
    QString picture;
    QString firstSound;
    for (const StreamLine& stream : streamLines(text)) {
        // Only the first video stream that is not an attached picture becomes the picture; later
        // video streams are ignored.
        if (stream.kind == QLatin1String("video") && info.pictureStream < 0 &&
            !contains(stream.description, "(attached pic)")) {
            info.pictureStream = stream.number;
            picture = stream.description;
        } else if (stream.kind == QLatin1String("audio") && !info.hasAudio) {
            info.hasAudio = true;
            firstSound = stream.description;
        }
    }
    info.hz48000 = contains(firstSound, "48000 Hz");

    const QSet<int> unidentified = streamsWithoutParameters(text);
    // The picture counts as unidentified when a message names no stream or names its stream, or
    // when there is no picture stream and any stream is named.
    info.codecParametersNotFound = unidentified.contains(-1) || unidentified.contains(info.pictureStream) ||
                                   (info.pictureStream < 0 && !unidentified.isEmpty());

    // Every matching row is applied, so the last match sets the name, while directlyReadable stays
    // true once any match has set it.
    for (const CodecNameRow& row : kCodecNameTable) {
        if (!contains(picture, row.searched))
            continue;
        info.codecName = QLatin1String(row.displayName);
        info.directlyReadable = info.directlyReadable || row.directlyReadable;
    }
    info.pixelFormat = pixelFormatOf(picture);
    // Any other format, including an empty one when no picture stream was found, marks the picture
    // for conversion.
    info.needChangeYuv = info.pixelFormat != QLatin1String("yuv420p");

    static const QLatin1String bitrateLabel("bitrate: ");
    const qsizetype label = text.indexOf(bitrateLabel, 0, Qt::CaseInsensitive);
    if (label >= 0) {
        // Only the first "bitrate: " label counts, and at most five characters after it go to
        // leadingInteger; when nothing follows the label, hasBitrate stays false.
        const QString following = text.mid(label + bitrateLabel.size(), 5);
        if (!following.isEmpty()) {
            info.hasBitrate = true;
            info.bitrateKbps = leadingInteger(following);
        }
    }
    return info;
}

QString codecFieldText(const FfmpegInfo& info, const QString& unknownText) {
    return info.codecName.isEmpty() ? unknownText : info.codecName;
}

QString bitrateFieldText(const FfmpegInfo& info, const QString& unknownText) {
    return info.hasBitrate ? QStringLiteral("%1 kbit/s").arg(info.bitrateKbps) : unknownText;
}
