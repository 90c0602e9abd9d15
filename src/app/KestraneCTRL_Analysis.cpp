// A source becomes the loaded source: the analysis fills the form, then the controller offers a
// self-contained copy of a reference movie or switches on the DV intermediate.
#include "app/KestraneCTRL.h"
#include "crop/MovieWrapper.h"
#include "intake/DragImgView.h"
#include "intake/SourceAnalysis.h"
#include "platform/Alerts.h"
#include "platform/Defaults.h"
#include "platform/FilePanels.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>

void KestraneCTRL::fileAnalysis(const QString& path) {
    // The path is recorded before the analysis, so a failure has to clear it again, which
    // `reinitAll` does.
    debutAnalyse();
    setLoadedSource(path);
    const SourceAnalysis analysis = analyseSource(path);

    // On failure, the alert is modal and the busy indicator stops before the form is reset to its
    // empty state.
    if (analysis.outcome != AnalysisOutcome::Loaded) {
        Alerts::beep();
        const AnalysisFailureText failure = analysisFailureText(analysis);
        AlertSpec alert;
        alert.message = failure.message;
        alert.informative = failure.informative;
        Alerts::runModal(alert);
        finAnalyse();
        reinitAll();
        return;
    }

    HZ48000 = analysis.HZ48000;
    needChangeYuv = analysis.needChangeYuv;
    hasAudio = analysis.hasAudio;
    // The audio choice follows whether the source has sound.
    Defaults::shared().setBool(QStringLiteral("withAudio"), hasAudio);
    dureeField->setText(analysis.dureeField);
    dimensionsField->setText(analysis.dimensionsField);
    nameField->setText(analysis.nameField);
    nameField->setToolTip(analysis.nameToolTip);
    framerateField->setText(analysis.framerateField);
    codecField->setText(analysis.codecField);
    // An unreadable codec is shown in red.
    codecField->setStyleSheet(analysis.codecReadable ? QStringLiteral("color: black")
                                                     : QStringLiteral("color: red"));
    bitrateField->setText(analysis.bitrateField);

    finAnalyse();
    try {
        // The still frame is taken at `stillFrameFraction` of the movie.
        filmPreview->setImage(giveMeImageAt(path, analysis.stillFrameFraction));
    } catch (const InternalInconsistencyException& failure) {
        // The picture already shown stays; the form is usable without a still frame.
        qWarning("Kestrane: no still frame of %s: %s", qPrintable(path), failure.what());
    }
    // The output size and bitrate are recomputed from the fields just filled with the new source's
    // values.
    dimSameSource();
    updateVideoBitrate(nullptr);

    // When a copy is offered, the DV intermediate checkbox is left as it was.
    if (analysis.offerSelfContainedCopy) {
        offerSelfContainedCopy(analysis);
        return;
    }
    // The checkbox is set either way, so it is turned off for sources that do not need it.
    dvInter->setChecked(analysis.turnDvInterOn);
    if (analysis.turnDvInterOn && !Defaults::shared().boolValue(QStringLiteral("HideAlertDV"))) {
        Alerts::beep();
        AlertSpec notice;
        notice.message = Strings::text("KestraneCTRL32");
        notice.informative = Strings::text("KestraneCTRL33");
        notice.alternateButton = Strings::text("KestraneCTRL34");
        // A return of 0 stores `HideAlertDV`, which the check above reads, so this notice stops
        // appearing.
        if (Alerts::runModal(notice) == 0)
            Defaults::shared().setBool(QStringLiteral("HideAlertDV"), true);
    }
}

void KestraneCTRL::offerSelfContainedCopy(const SourceAnalysis& analysis) {
    Alerts::beep();
    AlertSpec question;
    question.message = Strings::text("KestraneCTRL46");
    question.informative = Strings::text("KestraneCTRL47");
    question.defaultButton = Strings::text("KestraneCTRL18");
    question.alternateButton = Strings::text("updateControl6");
    // A return of 0 drops the source and empties the form.
    if (Alerts::runModal(question) == 0) {
        reinitAll();
        return;
    }
    FilePanels::PanelSpec panel;
    panel.prompt = Strings::text("KestraneCTRL48");
    panel.directory = analysis.copyFolder;
    panel.proposedFileName = analysis.proposedCopyName;
    const QString destination = FilePanels::runModalSave(panel);
    // An empty path means the save panel was cancelled; the source stays loaded without a copy.
    if (destination.isEmpty())
        return;
    startSelfContainedCopy(analysis.path, destination);
}
