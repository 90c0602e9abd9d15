// The launch: check the form, ask for the destination, freeze the form into the job settings and hand them
// to a new job that runs on its own.
#include "app/KestraneCTRL.h"
#include "pipeline/EncodeWin.h"
#include "pipeline/JobSettingsBuilder.h"
#include "pipeline/LaunchChecks.h"
#include "pipeline/LaunchForm.h"
#include "platform/Alerts.h"
#include "platform/Defaults.h"
#include "platform/DockIcon.h"
#include "platform/FilePanels.h"
#include "platform/PanelFolders.h"
#include "platform/Strings.h"
#include "platform/SystemFacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSpinBox>

// Captures the form as texts, indices and flags. The rate mode and the sound choice come from the
// defaults rather than the radio buttons. The crop is only filled in when a crop controller
// exists.
LaunchForm KestraneCTRL::launchForm() const {
    LaunchForm form;
    form.pathToQTMovie = pathToQTMovie;
    form.dureeField = dureeField->text();
    form.dimensionsField = dimensionsField->text();
    form.framerateField = framerateField->text();
    form.codecField = codecField->text();
    form.dimWidth = dimWidth->text();
    form.dimHeight = dimHeight->text();
    form.bitrateVideoField = bitrateVideoField->text();
    form.constantQuality = Defaults::shared().boolValue(QStringLiteral("byQuality"));
    // The quality is passed as text, like the other number fields.
    form.qualityField = QString::number(qualityField->value());
    form.codecVideo = codecVideo->currentIndex();
    form.typeFile = typeFile->currentIndex();
    form.typeFileTitle = typeFile->currentText();
    form.nbPass = nbPass->currentIndex();
    form.acodec = acodec->currentIndex();
    form.canaux = canaux->currentIndex();
    form.abitrateTitle = abitrate->currentText();
    form.dvInter = dvInter->isChecked();
    form.hq = hq->isChecked();
    form.qpel = qpel->isChecked();
    form.trell = trell->isChecked();
    form.nr = nr->isChecked();
    form.deinterlace = deinterlace->isChecked();
    form.bandw = bandw->isChecked();
    form.mv4 = mv4->isChecked();
    form.needChangeYuv = needChangeYuv;
    form.HZ48000 = HZ48000;
    form.withAudio = Defaults::shared().boolValue(QStringLiteral("withAudio"));
    if (cropCenter)
        form.crop = cropCenter->amounts();
    return form;
}

// A failed check shows erreurSettings and stops there. On success, the bitrate is recomputed and
// the save sheet is opened. The job only starts from savePanelDidEnd, once a destination is
// chosen.
void KestraneCTRL::launchProcess(QObject* sender) {
    const LaunchCheck check = readyToLaunch(launchForm());
    // Kept in the member even on success, then cleared after the bitrate update below.
    erreurSettings = check.erreurSettings;
    if (!check.ready) {
        Alerts::beep();
        DockIcon::updateDockIconWithImage(QStringLiteral("alert"));
        AlertSpec problems;
        problems.message = Strings::text("KestraneCTRL6");
        problems.informative = erreurSettings;
        problems.critical = true;
        Alerts::beginSheet(main, problems, [](int) { DockIcon::updateDockIconWithImage(); });
        return;
    }
    updateVideoBitrate(sender);
    erreurSettings.clear();

    FilePanels::PanelSpec panel;
    panel.prompt = Strings::text("KestraneCTRL24");
    const QString title = typeFile->currentText();
    // When no name comes from the source, the fallback text is formatted with the container title
    // in lower case.
    const QString sourceName = proposedDestinationName(pathToQTMovie, title);
    panel.proposedFileName =
        sourceName.isEmpty() ? Strings::text("KestraneCTRL25").arg(title.toLower()) : sourceName;
    panel.directory =
        PanelFolders::startFolder(PanelFolders::kSavePanel, QFileInfo(pathToQTMovie).absolutePath());
    // The panel would check the typed name before the extension is added; savePanelDidEnd asks instead.
    panel.confirmsOverwrite = false;
    FilePanels::beginSaveSheet(main, panel, [this](const QString& path) { savePanelDidEnd(path); });
}

// An empty path means the panel was cancelled. The container's extension is added before the
// checks: writing over the source or into an unusable folder is refused, and an existing file
// needs a confirmation. launchTo still receives the path as chosen.
void KestraneCTRL::savePanelDidEnd(const QString& chosenPath) {
    if (chosenPath.isEmpty())
        return;
    const QString destination = destinationWithExtension(chosenPath, typeFile->currentText());
    const QString problem = destinationIsSource(pathToQTMovie, destination)
                                ? Strings::text(kDestinationIsSourceKey)
                                : destinationFolderProblem(destination);
    if (!problem.isEmpty()) {
        refuseDestination(problem);
        return;
    }
    // Nothing to overwrite, so the job starts without a question.
    if (!QFileInfo::exists(destination)) {
        launchTo(chosenPath);
        return;
    }
    const QFileInfo existing(destination);
    AlertSpec question;
    question.message = Strings::text(kReplaceQuestionKey).arg(existing.fileName());
    question.informative =
        Strings::text(kReplaceDetailKey).arg(QDir::toNativeSeparators(existing.absolutePath()));
    question.defaultButton = Strings::text(kReplaceButtonKey);
    question.alternateButton = Strings::text(kKeepButtonKey);
    // "Cancel" leaves the form as it is, so the user can choose another name.
    Alerts::beginSheet(main, question, [this, chosenPath](int returnCode) {
        // Only return code 1, the replace button, launches; any other answer leaves the form for
        // another try.
        if (returnCode == 1)
            launchTo(chosenPath);
    });
}

// The form is kept: the user chooses another destination and launches again.
void KestraneCTRL::refuseDestination(const QString& reason) {
    Alerts::beep();
    AlertSpec refusal;
    refusal.message = Strings::text("KestraneCTRL6");
    refusal.informative = reason;
    refusal.critical = true;
    Alerts::beginSheet(main, refusal);
}

// The form is read again when the destination is confirmed. The settings are built before
// reinitAll, because reinitAll resets the form those settings come from.
void KestraneCTRL::launchTo(const QString& chosenPath) {
    const LaunchForm form = launchForm();
    PanelFolders::remember(PanelFolders::kSavePanel,
                           destinationWithExtension(chosenPath, form.typeFileTitle));
    const JobSettings settings = buildJobSettings(form, chosenPath, SystemFacts::processorCountText());
    reinitAll();
    startJob(settings);
}

void KestraneCTRL::startJob(const JobSettings& settings) {
    // The result of launchEncodingJob is handed on to offerWindowCommands.
    offerWindowCommands(launchEncodingJob(settings));
}
