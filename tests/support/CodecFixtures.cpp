/*
 * Writes short test movies with the system ffmpeg from a fixed table of recipes, and measures when
 * their white picture and tone begin. recipes holds the frame rate, encoder options, sample rate
 * and rotation for each codec. codecs hands out the codec part of each recipe; make finds a recipe
 * by codec name and runs ffmpeg once, or twice for a turned movie. cuesOf runs ffmpeg twice more,
 * once for the picture and once for the sound. hasEncoder reads ffmpeg's list of encoders so that
 * callers can skip codecs the installed ffmpeg cannot make.
 */
#include "CodecFixtures.h"

#include "MovieFixtures.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace CodecFixtures {
namespace {

struct Recipe {
    Codec codec;
    // Frame rate text as given to the lavfi source's rate option, e.g. "30000/1001".
    QString rate;
    QStringList video; // encoder options
    int soundRate;
    QStringList sound; // encoder options
    // When nonzero, make first writes an upright movie and then copies it with a rotate tag of
    // this many degrees.
    int turn;          // degrees the display matrix turns the picture
};

// Built on the first call and shared by codecs and make; make looks recipes up by name and takes
// the first match, so names must differ.
const QList<Recipe>& recipes() {
    static const QList<Recipe> list{
        {{"HEVC from a phone", "libx265"},
         "30000/1001",
         {"-c:v", "libx265", "-x265-params", "log-level=error", "-tag:v", "hvc1", "-pix_fmt", "yuv420p"},
         48000,
         {"-c:a", "aac", "-ac", "2"},
         90},
        {{"10-bit HEVC", "libx265"},
         "30000/1001",
         {"-c:v", "libx265", "-x265-params", "log-level=error", "-tag:v", "hvc1", "-pix_fmt", "yuv420p10le"},
         48000,
         {"-c:a", "aac", "-ac", "2"},
         0},
        {{"ProRes 422", "prores_ks"},
         "25",
         {"-c:v", "prores_ks", "-profile:v", "2", "-timecode", "01:00:00:00"},
         48000,
         {"-c:a", "pcm_s24le", "-ac", "2"},
         0},
        {{"PNG", "png"},
         "25",
         {"-c:v", "png", "-pix_fmt", "rgba"},
         44100,
         {"-c:a", "pcm_s16le", "-ac", "2"},
         0},
        {{"Hap", "hap"}, "25", {"-c:v", "hap"}, 48000, {"-c:a", "pcm_s16le", "-ac", "2"}, 0},
        {{"Animation", "qtrle"}, "15", {"-c:v", "qtrle"}, 22050, {"-c:a", "pcm_u8", "-ac", "1"}, 0},
    };
    return list;
}

// Only standard error is returned, because that is where the filters print their readings; a run
// that has not ended after 60 s still returns what was read so far.
QString ffmpegLog(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-nostats")} + arguments);
    ffmpeg.waitForFinished(60000);
    return QString::fromUtf8(ffmpeg.readAllStandardError());
}

} // namespace

QList<Codec> codecs() {
    QList<Codec> list;
    for (const Recipe& recipe : recipes())
        list << recipe.codec;
    return list;
}

bool hasEncoder(const QString& encoder) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-encoders")});
    ffmpeg.waitForFinished(30000);
    // Each line of the encoder list is a space, six flag characters, a space and the encoder name;
    // the captured name must equal encoder exactly.
    static const QRegularExpression line(QStringLiteral("^ \\S{6} (\\S+) "),
                                         QRegularExpression::MultilineOption);
    auto matches = line.globalMatch(QString::fromUtf8(ffmpeg.readAllStandardOutput()));
    while (matches.hasNext()) {
        if (matches.next().captured(1) == encoder)
            return true;
    }
    return false;
}

QString make(const QString& folder, const Codec& codec) {
    const auto recipe = std::find_if(recipes().begin(), recipes().end(),
                                     [&codec](const Recipe& r) { return r.codec.name == codec.name; });
    // A codec name not in the table gives an empty path, the same as a failed ffmpeg run.
    if (recipe == recipes().end())
        return {};
    // The cue, "1", fills %3 twice, so the white box is drawn for 1 <= t <= 1.03; at the fastest
    // rate, 30000/1001, frames are about 0.0334 s apart, so no two frames fall inside that window.
    const QString cue = QString::number(kCueSeconds);
    // One white picture: the first at or after the cue (frames are at least 1/30 s apart).
    const QString picture = QStringLiteral("testsrc2=size=160x120:rate=%1:duration=%2,"
                                           "drawbox=c=white:t=fill:enable='between(t,%3,%3+0.03)'")
                                .arg(recipe->rate, QString::number(kSeconds), cue);
    // Silence, then a tone from the cue on, to the sample.
    const QString sound = QStringLiteral("aevalsrc='if(gte(t,%3),0.5*sin(2*PI*1000*t),0)':s=%1:d=%2")
                              .arg(QString::number(recipe->soundRate), QString::number(kSeconds), cue);
    // path is always the name returned; for a turned recipe the encoder writes "<name>
    // upright.mov" first, and the rotated stream copy is written to path.
    const QString path = QDir(folder).filePath(codec.name + QStringLiteral(".mov"));
    const QString written =
        recipe->turn ? QDir(folder).filePath(codec.name + QStringLiteral(" upright.mov")) : path;
    // The two lavfi sources come first, then the video options, the sound options and the output
    // file.
    if (!MovieFixtures::runFfmpeg(QStringList{"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", sound} +
                                  recipe->video + recipe->sound + QStringList{written}))
        return {};
    // A phone stores the picture as the sensor saw it and says in the track how to turn it for showing.
    if (recipe->turn && !MovieFixtures::runFfmpeg({"-i", written, "-c", "copy", "-metadata:s:v:0",
                                                   QStringLiteral("rotate=%1").arg(recipe->turn), path}))
        return {};
    // For a turned recipe the upright movie stays in the folder beside the returned one.
    return path;
}

Cues cuesOf(const QString& path) {
    Cues cues;
    // signalstats' average luma of each 8-bit picture, printed after the picture's time.
    const QString pictures = ffmpegLog(
        {"-i", path, "-an", "-vf",
         "format=yuv420p,signalstats,metadata=mode=print:key=lavfi.signalstats.YAVG", "-f", "null", "-"});
    // Captures the time on a pts_time line and the YAVG on the line after it; "." does not cross a
    // newline here, so the two must be on neighbouring lines.
    static const QRegularExpression picture(QStringLiteral("pts_time:(\\S+)\\s*\\n.*YAVG=(\\S+)"));
    auto matches = picture.globalMatch(pictures);
    while (matches.hasNext()) {
        const auto match = matches.next();
        // The first picture whose average luma is above 200 is taken as the white one; if none is,
        // picture stays empty.
        if (match.captured(2).toDouble() > 200) {
            cues.picture = match.captured(1).toDouble();
            break;
        }
    }
    const QString sound =
        // Read in short runs of samples: the detector only tells the start of the run the sound starts in.
        ffmpegLog({"-i", path, "-vn", "-af", "asetnsamples=n=64,silencedetect=noise=-30dB:d=0.05", "-f",
                   "null", "-"});
    // The first silence_end marks where the tone begins after the opening silence; with no match,
    // sound stays empty.
    static const QRegularExpression soundStart(QStringLiteral("silence_end: (\\S+)"));
    if (const auto match = soundStart.match(sound); match.hasMatch())
        cues.sound = match.captured(1).toDouble();
    return cues;
}

} // namespace CodecFixtures
