#include "pipeline/FfmpegDialect.h"

#include "pipeline/AviTiming.h"
#include "pipeline/ShellQuoting.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// One old option: the words it becomes (with %1 for its value), or the flag or filter it adds.
struct Spelling {
    const char* written;
    int arity;                          // values that follow the option
    const char* replacement;            // words replacing it; null when it becomes a flag or a filter
    const char* flag;                   // a -flags item
    const char* filter;                 // a -vf filter
    const char* filterWhereFlagIgnored; // the filter to use instead of the flag with encoders that ignore it
    int cropEdge;                       // 0 top, 1 bottom, 2 left, 3 right; -1 otherwise
};

constexpr Spelling kSpellings[] = {
    // -b and -ab were kbit/s; ffmpeg now reads plain numbers as bit/s.
    {"-b", 1, "-b:v %1k", nullptr, nullptr, nullptr, -1},
    {"-ab", 1, "-b:a %1k", nullptr, nullptr, nullptr, -1},
    {"-hq", 0, "-mbd bits", nullptr, nullptr, nullptr, -1},
    {"-trell", 0, "-trellis 1", nullptr, nullptr, nullptr, -1},
    // The old switch took no strength; 500 lies in the middle of the useful range of both encoders.
    {"-nr", 0, "-noise_reduction 500", nullptr, nullptr, nullptr, -1},
    {"-qpel", 0, nullptr, "qpel", nullptr, nullptr, -1},
    {"-4mv", 0, nullptr, "mv4", nullptr, nullptr, -1},
    {"-gray", 0, nullptr, "gray", nullptr, "hue=s=0", -1},
    {"-deinterlace", 0, nullptr, nullptr, "yadif", nullptr, -1},
    {"-croptop", 1, nullptr, nullptr, nullptr, nullptr, 0},
    {"-cropbottom", 1, nullptr, nullptr, nullptr, nullptr, 1},
    {"-cropleft", 1, nullptr, nullptr, nullptr, nullptr, 2},
    {"-cropright", 1, nullptr, nullptr, nullptr, nullptr, 3},
};

// Encoder names that changed.
constexpr std::pair<const char*, const char*> kEncoders[] = {{"xvid", "libxvid"}, {"h264", "libx264"}};

const Spelling* spellingOf(const QString& word) {
    for (const Spelling& spelling : kSpellings) {
        if (word == QLatin1String(spelling.written))
            return &spelling;
    }
    return nullptr;
}

QString encoderName(const QString& written) {
    for (const auto& [old, current] : kEncoders) {
        if (written == QLatin1String(old))
            return QLatin1String(current);
    }
    return written;
}

bool isVideoCodecOption(const QString& word) {
    return word == QLatin1String("-vcodec") || word == QLatin1String("-c:v");
}

} // namespace

QStringList translateFfmpegArguments(const QStringList& arguments) {
    QString encoder;
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        if (isVideoCodecOption(arguments.at(i)))
            encoder = encoderName(unquotedWord(arguments.at(i + 1)));
    }

    QStringList translated;
    QStringList flags;
    QStringList filters;
    std::array<QString, 4> crop{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                QStringLiteral("0")};
    bool cropped = false;
    std::optional<qsizetype> flagsAt;
    std::optional<qsizetype> filtersAt;

    // The encoders of old wrote 4:2:0 whatever they read; ffmpeg 5.1 keeps the source's 4:2:2, 10-bit or
    // full-range picture when the encoder takes it (H.264 then comes out High 4:2:2 or High 10, which
    // most players refuse). Every encoded picture is plain 8-bit 4:2:0 in the limited range.
    const bool encodesPicture = !encoder.isEmpty() && encoder != QLatin1String("copy");
    const bool choosesPixelFormat = arguments.contains(QStringLiteral("-pix_fmt"));
    // Only the MPEG-4 Part 2 encoders read -flags gray; libx264, libx265, SVT-AV1 and libvpx ignore it.
    const bool ignoresGrayFlag =
        encodesPicture && encoder != QLatin1String("mpeg4") && encoder != QLatin1String("libxvid");
    // x264 left to itself runs one and a half threads a processor, so that its frame threads keep every
    // processor busy while they wait on each other; held to a fixed count it leaves processors idle (two
    // threads on two processors encode about a seventh slower).
    const bool choosesOwnThreads = encoder == QLatin1String("libx264");

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        if (isVideoCodecOption(word) && i + 1 < arguments.size()) {
            translated << word << encoderName(arguments.at(++i));
            if (encodesPicture && !choosesPixelFormat)
                translated << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
            continue;
        }
        if (word == QLatin1String("-threads") && choosesOwnThreads && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        const Spelling* spelling = spellingOf(word);
        if (!spelling || i + spelling->arity >= arguments.size()) {
            translated << word;
            continue;
        }
        const QString value = spelling->arity > 0 ? arguments.at(i + 1) : QString();
        i += spelling->arity;
        if (spelling->replacement) {
            const QString replacement = QString::fromLatin1(spelling->replacement);
            translated
                << (spelling->arity > 0 ? replacement.arg(value) : replacement).split(QLatin1Char(' '));
        } else if (spelling->cropEdge >= 0) {
            crop[static_cast<std::size_t>(spelling->cropEdge)] = value;
            cropped = true;
            filtersAt = filtersAt.value_or(translated.size());
        } else if (spelling->filterWhereFlagIgnored && ignoresGrayFlag) {
            filters << QLatin1String(spelling->filterWhereFlagIgnored);
            filtersAt = filtersAt.value_or(translated.size());
        } else if (spelling->flag) {
            flags << QLatin1String(spelling->flag);
            flagsAt = flagsAt.value_or(translated.size());
        } else if (spelling->filter) {
            filters << QLatin1String(spelling->filter);
            filtersAt = filtersAt.value_or(translated.size());
        }
    }

    if (cropped) {
        const auto& [top, bottom, left, right] = crop;
        filters.prepend(QStringLiteral("crop=iw-%1-%2:ih-%3-%4:%1:%3").arg(left, right, top, bottom));
    }
    // Insert the later position first so that the earlier one still points where it should.
    std::vector<std::pair<qsizetype, QStringList>> insertions;
    if (flagsAt)
        insertions.push_back(
            {*flagsAt, {QStringLiteral("-flags"), QStringLiteral("+") + flags.join(QLatin1Char('+'))}});
    if (filtersAt)
        insertions.push_back({*filtersAt, {QStringLiteral("-vf"), filters.join(QLatin1Char(','))}});
    std::stable_sort(insertions.begin(), insertions.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [position, words] : insertions)
        translated = translated.mid(0, position) + words + translated.mid(position);
    return withAviTiming(translated);
}

QString translateCommandLine(const QString& commandLine, const QString& ffmpegPath,
                             const std::function<QStringList(const QStringList&)>& alsoThen) {
    const QList<ShellToken> tokens = shellTokens(commandLine);
    QString result;
    qsizetype copiedUpTo = 0;
    qsizetype i = 0;
    while (i < tokens.size()) {
        // One simple command: the words up to the next operator.
        qsizetype end = i;
        while (end < tokens.size() && tokens.at(end).kind == ShellToken::Kind::Word)
            ++end;
        if (end - i >= 2 && unquotedWord(tokens.at(i).text) == ffmpegPath) {
            QStringList words;
            for (qsizetype w = i + 1; w < end; ++w)
                words << tokens.at(w).text;
            const qsizetype spanBegin = tokens.at(i + 1).begin;
            result += commandLine.mid(copiedUpTo, spanBegin - copiedUpTo);
            const QStringList translated = translateFfmpegArguments(words);
            result += (alsoThen ? alsoThen(translated) : translated).join(QLatin1Char(' '));
            copiedUpTo = tokens.at(end - 1).end;
        }
        i = end + 1;
    }
    result += commandLine.mid(copiedUpTo);
    return result;
}
