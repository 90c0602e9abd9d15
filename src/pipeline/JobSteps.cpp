/*
 * Plans a job's steps from its settings: firstStep and nextStep form the table the dispatcher
 * follows, stepSequence unrolls that table into a list, and calulateNBEtape counts the steps
 * directly from the same terms. The export comes first when asked for. The sound's extraction and
 * encoding come before the video passes unless the job is a single run, and muxing ends a job that
 * needs it.
 */
#include "pipeline/JobSteps.h"

using namespace JobTerms;

// Example: DV export on, MP3 sound in AVI at a bitrate, two passes gives 1 + 1 for the export + 3
// for extraction, encoding and muxing + 1 for the second pass = 6.
int calulateNBEtape(const JobSettings& settings) {
    int count = 1;
    if (settings.value(QStringLiteral("DV")) == QLatin1String("1"))
        count += 1;
    // A single run carries the sound in its video passes.
    if (!isSingleRun(settings)) {
        if (hasAudio(settings))
            count += 3;
        else if (isH264InMp4(settings))
            count += 1;
    }
    if (isTwoPass(settings))
        count += 1;
    return count;
}

QString firstVideoPass(const JobSettings& settings) {
    return isTwoPass(settings) ? QStringLiteral("1") : QStringLiteral("0");
}

namespace {

// What beginEtapeAudio starts: the extraction when the job has audio of its own steps, the video otherwise.
PlannedStep audioBranch(const JobSettings& settings) {
    if (hasAudio(settings) && !isSingleRun(settings))
        return {Etape::AudioExtraction, {}};
    return {Etape::VideoPass, firstVideoPass(settings)};
}

} // namespace

PlannedStep firstStep(const JobSettings& settings) {
    if (settings.value(QStringLiteral("DV")).toInt() != 0)
        return {Etape::Export, {}};
    return audioBranch(settings);
}

std::optional<PlannedStep> nextStep(int endedEtape, const JobSettings& settings) {
    switch (endedEtape) {
    case Etape::Export:
        return audioBranch(settings);
    case Etape::AudioExtraction:
        return PlannedStep{Etape::AudioEncoding, {}};
    case Etape::AudioEncoding:
        return PlannedStep{Etape::VideoPass, firstVideoPass(settings)};
    // A one-pass job falls through and is handled as if its last video pass had ended.
    case Etape::VideoPass:
        if (isTwoPass(settings))
            return PlannedStep{Etape::SecondPass, QStringLiteral("2")};
        [[fallthrough]];
    case Etape::SecondPass:
        if (needsMuxing(settings))
            return PlannedStep{Etape::Muxing, {}};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QList<PlannedStep> stepSequence(const JobSettings& settings) {
    QList<PlannedStep> steps{firstStep(settings)};
    // Every step nextStep returns has a higher number than the one that ended, so the loop stops
    // after at most six steps.
    while (const auto next = nextStep(steps.last().numEtape, settings))
        steps.append(*next);
    return steps;
}

std::optional<PlannedStep> stepStartingAlongside(const PlannedStep& starting, const JobSettings& settings) {
    if (starting.numEtape != Etape::AudioExtraction)
        return std::nullopt;
    const QList<PlannedStep> steps = stepSequence(settings);
    // indexOf compares both the number and the pass; a step not in this job's sequence gives -1,
    // and nothing starts beside it.
    const qsizetype at = steps.indexOf(starting);
    // The sound's steps, then the video: the video's turn comes once the sound is encoded.
    if (at < 0 || at + 2 >= steps.size() || steps.at(at + 1).numEtape != Etape::AudioEncoding ||
        steps.at(at + 2).numEtape != Etape::VideoPass || !needsMuxing(settings))
        return std::nullopt;
    return steps.at(at + 2);
}

// Step numbers outside 0 to 5 get the same key as the video pass at index 3.
const char* statusTextKey(int numEtape) {
    static const char* const keys[] = {"EncodingProcess7", "EncodingProcess3", "EncodingProcess2",
                                       "EncodingProcess4", "EncodingProcess5", "EncodingProcess6"};
    return numEtape >= 0 && numEtape <= 5 ? keys[numEtape] : "EncodingProcess4";
}

const char* stepNameKey(int numEtape) {
    static const char* const keys[] = {"EncodingProcess21", "EncodingProcess22", "EncodingProcess23",
                                       "EncodingProcess24", "EncodingProcess25", "EncodingProcess26"};
    return numEtape >= 0 && numEtape <= 5 ? keys[numEtape] : "EncodingProcess24";
}
