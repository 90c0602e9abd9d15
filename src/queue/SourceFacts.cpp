/*
 * Runs the source analysis for a movie away from the main window and turns its result either into
 * the facts a launch form takes from the movie or into a refusal saying why. applySourceFacts then
 * copies those facts into a form.
 */
#include "queue/SourceFacts.h"

#include "intake/SourceAnalysis.h"
#include "platform/Strings.h"

std::optional<AnalysedSource> analyseForConversion(const QString& path, SourceRefusal* refusal) {
    const SourceAnalysis analysis = analyseSource(path);
    if (analysis.outcome != AnalysisOutcome::Loaded) {
        // The refusal is written through the pointer without a check, so callers pass a valid one;
        // only the Unreadable outcome counts as unreadable.
        const AnalysisFailureText failure = analysisFailureText(analysis);
        *refusal = {analysis.outcome == AnalysisOutcome::Unreadable,
                    QStringLiteral("%1: %2. %3").arg(path, failure.message, failure.informative)};
        return std::nullopt;
    }
    if (analysis.offerSelfContainedCopy) {
        // Its tracks would be read through other files the job cannot follow: a copy comes first.
        *refusal = {true, Strings::text("SourceFacts1").arg(path)};
        return std::nullopt;
    }
    // Follows AnalysedSource's field order, so the analysis's turnDvInterOn becomes dvInter.
    return AnalysedSource{analysis.path,           analysis.dureeField,    analysis.dimensionsField,
                          analysis.framerateField, analysis.codecField,    analysis.hasAudio,
                          analysis.HZ48000,        analysis.needChangeYuv, analysis.turnDvInterOn};
}

void applySourceFacts(LaunchForm& form, const AnalysedSource& source) {
    // Sound and the DV setting are left out; formForQueuedSource sets those from the user's
    // choices.
    form.pathToQTMovie = source.path;
    form.dureeField = source.dureeField;
    form.dimensionsField = source.dimensionsField;
    form.framerateField = source.framerateField;
    form.codecField = source.codecField;
    form.needChangeYuv = source.needChangeYuv;
    form.HZ48000 = source.HZ48000;
}
