/*
 * Checks a launch form before a job starts and works out where its file goes. readyToLaunch
 * gathers every failure as text in one pass, with outputProblems supplying the codec, container,
 * pass and quality rules. The destination helpers add the container's extension and find a free
 * name in a folder. They also test that the folder can take a new file, and tell whether the
 * destination is the source itself, by path after links or by device and inode.
 */
#include "pipeline/LaunchChecks.h"

#include "formats/FormatTable.h"
#include "formats/OutputChoice.h"
#include "platform/Strings.h"
#include "rules/VideoBitrate.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <sys/stat.h>

LaunchCheck readyToLaunch(const LaunchForm& form) {
    LaunchCheck check;
    // Each failure clears ready and appends its text, so the message lists every problem found, in
    // order.
    const auto fail = [&check](const char* key) {
        check.ready = false;
        check.erreurSettings += Strings::text(key);
    };
    if (form.pathToQTMovie.isEmpty())
        fail("KestraneCTRL7");
    if (form.dimWidth.isEmpty() || form.dimHeight.isEmpty()) {
        fail("KestraneCTRL8");
    } else {
        const int width = leadingInteger(form.dimWidth);
        const int height = leadingInteger(form.dimHeight);
        // A size that reads as 0 or less is a multiple of 16 on paper but no picture the encoder can make.
        if ((width & 15) != 0 || (height & 15) != 0 || width <= 0 || height <= 0)
            fail("KestraneCTRL9");
    }
    // With constant quality the bitrate field may be empty or 0.
    if (!form.constantQuality && leadingInteger(form.bitrateVideoField) <= 0)
        fail("KestraneCTRL10");
    for (const QString& problem : outputProblems(form)) {
        check.ready = false;
        check.erreurSettings += problem + QLatin1Char('\n');
    }
    return check;
}

QStringList outputProblems(const LaunchForm& form) {
    QStringList problems;
    std::optional<int> audio;
    if (form.withAudio) {
        audio = Formats::audioCodecAt(form.typeFile, form.codecVideo, form.acodec);
        // A list the container leaves empty is the video's problem; an item past a list's end is the sound's.
        if (!audio && !Formats::audioCodecsFor(form.typeFile, form.codecVideo).isEmpty())
            audio = -1;
    }
    if (const QString pair = Formats::pairProblem(form.typeFile, form.codecVideo, audio); !pair.isEmpty())
        problems << pair;
    const Formats::VideoCodec* video = Formats::videoCodec(form.codecVideo);
    if (!video)
        return problems;
    const QString title = QLatin1String(video->title);
    // nbPass 1 is the form's second choice, two passes.
    if (form.nbPass == 1 && !Formats::offersTwoPasses(form.codecVideo))
        problems << Strings::text("Formats6").arg(title);
    if (!form.constantQuality)
        return problems;
    if (!Formats::offersQuality(form.codecVideo)) {
        problems << Strings::text("Formats8").arg(title);
        return problems;
    }
    bool isNumber = false;
    const int quality = form.qualityField.trimmed().toInt(&isNumber);
    // Text that is not a whole number after trimming fails just like a number off the codec's
    // scale.
    if (!isNumber || !Formats::qualityOnScale(form.codecVideo, quality))
        problems << Strings::text("Formats7").arg(title, Formats::qualityScaleText(form.codecVideo));
    // This is reported only for codecs that offer two passes; for the others the pass problem
    // above already stands.
    if (form.nbPass == 1 && Formats::offersTwoPasses(form.codecVideo))
        problems << Strings::text("Formats9");
    return problems;
}

QString destinationWithExtension(const QString& chosenPath, const QString& typeFileTitle) {
    const QString suffix = QStringLiteral(".") + typeFileTitle.toLower();
    // The match ignores case, so "clip.MP4" stays as it is for "MP4", while "clip.mov" becomes
    // "clip.mov.mp4".
    return chosenPath.endsWith(suffix, Qt::CaseInsensitive) ? chosenPath : chosenPath + suffix;
}

QString proposedDestinationName(const QString& sourcePath, const QString& typeFileTitle) {
    const QString name = QFileInfo(sourcePath).completeBaseName();
    return name.isEmpty() ? QString() : name + QStringLiteral(".") + typeFileTitle.toLower();
}

QString destinationInFolder(const QString& folder, const QString& sourcePath, const QString& typeFileTitle,
                            const std::function<bool(const QString& path)>& isTaken) {
    QString name = QFileInfo(sourcePath).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("movie");
    const QString extension = QStringLiteral(".") + typeFileTitle.toLower();
    const QDir into(folder);
    QString candidate = into.filePath(name + extension);
    // Numbers from 2 upward are tried until isTaken answers false: "holiday.mp4", then "holiday
    // 2.mp4", then "holiday 3.mp4". The loop ends only when a free name is found.
    for (int number = 2; isTaken(candidate); ++number)
        candidate = into.filePath(QStringLiteral("%1 %2%3").arg(name).arg(number).arg(extension));
    return candidate;
}

QString destinationFolderProblem(const QString& destination) {
    const QString folder = QFileInfo(destination).absolutePath();
    if (!QFileInfo(folder).isDir())
        return Strings::text("LaunchChecks6").arg(QDir::toNativeSeparators(folder));
    // Permission bits do not tell (root, read-only mounts, ACLs): creating a file does.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kestrane-XXXXXX")));
    // The probe file is deleted when it goes out of scope, as a QTemporaryFile is by default.
    if (!probe.open())
        return Strings::text("LaunchChecks7").arg(QDir::toNativeSeparators(folder));
    return {};
}

namespace {

// The file a path names once links are resolved; for a file not yet created, its resolved folder and name.
QString resolvedPath(const QString& path) {
    // A file that exists is compared by its canonical path. For one not yet created, its folder is
    // resolved and the name appended, and without such a folder the plain absolute path is used.
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// stat follows links; when either file cannot be read, for instance a destination not yet created,
// the two count as different.
bool sameInode(const QString& first, const QString& second) {
    struct stat a {};
    struct stat b {};
    if (::stat(QFile::encodeName(first).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(second).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool destinationIsSource(const QString& source, const QString& destination) {
    if (source.isEmpty() || destination.isEmpty())
        return false;
    // The inode test catches hard links, which paths alone miss, while the path test covers a
    // destination that does not exist yet.
    return resolvedPath(source) == resolvedPath(destination) || sameInode(source, destination);
}
