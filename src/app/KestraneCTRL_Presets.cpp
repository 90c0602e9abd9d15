// Presets on the main form: the Presets pop-up applies one through the form's own rules, keeps the form as
// one, renames, deletes, imports and exports them; and the form's output settings are remembered between
// runs as a preset-like record in the defaults ("outputSettings").
#include "app/KestraneCTRL.h"
#include "crop/CropCTRL.h"
#include "crop/CropValues.h"
#include "formats/FormatTable.h"
#include "formats/OutputChoice.h"
#include "platform/Alerts.h"
#include "platform/Defaults.h"
#include "platform/FilePanels.h"
#include "platform/Strings.h"
#include "platform/TextPrompts.h"
#include "queue/PresetCleaning.h"
#include "queue/PresetForm.h"
#include "queue/PresetStore.h"
#include "rules/OutputDimensions.h"
#include "rules/VideoBitrate.h"
#include "ui_MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// The key under which rememberForm keeps the form as compact JSON.
const QString kRememberedForm = QStringLiteral("outputSettings");

QString presetFileFilter() {
    return Strings::text("Presets50");
}

// A name as a menu item shows it: "&" is a shortcut mark there.
QString menuText(const QString& name) {
    return QString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// The menu is rebuilt each time it is about to show. Every output control, the three defaults and
// quitting feed rememberForm.
void KestraneCTRL::bindPresetCommands() {
    presetStore = std::make_unique<Presets::PresetStore>();
    presetMenu = new QMenu(main);
    m_ui->presetsButton->setMenu(presetMenu);
    connect(presetMenu, &QMenu::aboutToShow, this, &KestraneCTRL::rebuildPresetsMenu);
    rebuildPresetsMenu();

    // Every change of an output setting is remembered, once the remembered form has been restored.
    const auto remember = [this] { rememberForm(); };
    for (QComboBox* popUp : {typeFile, codecVideo, nbPass, ratio, acodec, abitrate, canaux})
        connect(popUp, &QComboBox::currentIndexChanged, this, remember);
    for (QLineEdit* field : {largeur, dimWidth, dimHeight, sizeField, bitrateVideoField})
        connect(field, &QLineEdit::textChanged, this, remember);
    connect(qualityField, &QSpinBox::valueChanged, this, remember);
    for (QCheckBox* box : {hq, qpel, trell, nr, deinterlace, bandw, mv4})
        connect(box, &QCheckBox::toggled, this, remember);
    // The rate and sound choices live in the defaults rather than in widgets, so their changes are
    // caught here.
    connect(&Defaults::shared(), &Defaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String("withAudio") || key == QLatin1String("byTaille") ||
            key == QLatin1String("byQuality"))
            rememberForm();
    });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, remember);
}

// On failure, the store's error text is shown in a sheet.
void KestraneCTRL::loadPresets() {
    QString error;
    if (presetStore->load(&error))
        return;
    // The built-ins stay; the user's file is kept until a change is saved beside it.
    AlertSpec alert;
    alert.message = Strings::text("Presets56");
    alert.informative = error;
    Alerts::beginSheet(main, alert);
}

void KestraneCTRL::rebuildPresetsMenu() {
    // The file may have changed since (edited by hand, or by another Kestrane): read again; a file that
    // cannot be read now leaves the presets as they were.
    QString unread;
    // The result is ignored and the error text dropped; the presets already in the store are
    // shown.
    presetStore->load(&unread);
    presetMenu->clear();
    const QList<Presets::Preset> all = presetStore->presets();
    // The action captures the name, so applyPreset looks the preset up again when it is chosen. An
    // unusable preset shows as disabled, with its reason as the tooltip.
    const auto addApplying = [this](QMenu* menu, const Presets::Preset& preset) {
        QAction* action =
            menu->addAction(menuText(preset.name), this, [this, name = preset.name] { applyPreset(name); });
        action->setEnabled(preset.usable());
        action->setToolTip(preset.usable() ? preset.description : preset.unusableReason);
        action->setStatusTip(action->toolTip());
    };
    presetMenu->setToolTipsVisible(true);
    presetMenu->addSection(Strings::text("Presets53"));
    for (const Presets::Preset& preset : all) {
        if (preset.builtIn())
            addApplying(presetMenu, preset);
    }
    const QList<Presets::Preset> user = presetStore->userPresets();
    // The user section and its header only appear when there is at least one user preset.
    if (!user.isEmpty()) {
        presetMenu->addSection(Strings::text("Presets54"));
        for (const Presets::Preset& preset : user)
            addApplying(presetMenu, preset);
    }
    presetMenu->addSeparator();
    presetMenu->addAction(Strings::text("Presets30"), this, &KestraneCTRL::saveAsPreset);
    QMenu* renameMenu = presetMenu->addMenu(Strings::text("Presets31"));
    QMenu* deleteMenu = presetMenu->addMenu(Strings::text("Presets32"));
    // Only user presets can be renamed or deleted; with none, both submenus are disabled.
    for (const Presets::Preset& preset : user) {
        renameMenu->addAction(menuText(preset.name), this,
                              [this, name = preset.name] { renamePreset(name); });
        deleteMenu->addAction(menuText(preset.name), this,
                              [this, name = preset.name] { deletePreset(name); });
    }
    renameMenu->setEnabled(!user.isEmpty());
    deleteMenu->setEnabled(!user.isEmpty());
    presetMenu->addSeparator();
    presetMenu->addAction(Strings::text("Presets33"), this, &KestraneCTRL::importPresets);
    QMenu* exportMenu = presetMenu->addMenu(Strings::text("Presets34"));
    // Export lists every preset, built-ins included; the last item exports all names at once.
    for (const Presets::Preset& preset : all)
        exportMenu->addAction(menuText(preset.name), this,
                              [this, name = preset.name] { exportPresets({name}); });
    exportMenu->addSeparator();
    exportMenu->addAction(Strings::text("Presets35"), this,
                          [this] { exportPresets(Presets::namesOf(presetStore->presets())); });
}

void KestraneCTRL::showPresetRefusal(const QString& reason) {
    Alerts::beep();
    AlertSpec refusal;
    refusal.message = Strings::text("Presets47");
    refusal.informative = reason;
    refusal.critical = true;
    Alerts::beginSheet(main, refusal);
}

// An unknown name gets the "Presets16" message; an unusable preset gets its own reason. Both
// return false.
bool KestraneCTRL::applyPreset(const QString& name) {
    const auto preset = presetStore->find(name);
    if (!preset || !preset->usable()) {
        showPresetRefusal(preset ? preset->unusableReason : Strings::text("Presets16").arg(name));
        return false;
    }
    applyFormOutput(Presets::formOfSettings(preset->settings));
    return true;
}

void KestraneCTRL::saveAsPreset() {
    TextPrompts::PromptSpec prompt;
    prompt.title = Strings::text("Presets37");
    prompt.label = Strings::text("Presets36");
    // The form is read when the name is given, as it is then.
    TextPrompts::beginSheet(main, prompt, [this](const QString& answer) {
        // A null answer means the prompt was cancelled.
        if (answer.isNull())
            return;
        Presets::Preset preset;
        // simplified trims the name and collapses inner spaces, so "  Web  Small " is found as
        // "Web Small".
        preset.name = answer.simplified();
        preset.settings = Presets::settingsOfForm(formOutput(), false);
        const auto existing = presetStore->find(preset.name);
        const auto save = [this, preset] {
            QString error;
            if (!presetStore->save(preset, &error))
                showPresetRefusal(error);
        };
        // Only an existing user preset with the same name triggers a question; a new name or a
        // built-in one is saved at once.
        if (!existing || existing->builtIn()) {
            save();
            return;
        }
        AlertSpec question;
        question.message = Strings::text("Presets44").arg(existing->name);
        question.informative = Strings::text("Presets45");
        question.defaultButton = Strings::text("Presets46");
        question.alternateButton = Strings::text("Presets43");
        // Return code 1 is the button that saves over the existing preset.
        Alerts::beginSheet(main, question, [save](int returnCode) {
            if (returnCode == 1)
                save();
        });
    });
}

void KestraneCTRL::renamePreset(const QString& name) {
    TextPrompts::PromptSpec prompt;
    prompt.title = Strings::text("Presets39");
    prompt.label = Strings::text("Presets38").arg(name);
    prompt.text = name;
    TextPrompts::beginSheet(main, prompt, [this, name](const QString& answer) {
        QString error;
        // A null answer, meaning cancelled, renames nothing.
        if (!answer.isNull() && !presetStore->rename(name, answer, &error))
            showPresetRefusal(error);
    });
}

void KestraneCTRL::deletePreset(const QString& name) {
    AlertSpec question;
    question.message = Strings::text("Presets40").arg(name);
    question.informative = Strings::text("Presets41");
    question.defaultButton = Strings::text("Presets42");
    question.alternateButton = Strings::text("Presets43");
    Alerts::beginSheet(main, question, [this, name](int returnCode) {
        QString error;
        // Only return code 1, the delete button, removes the preset.
        if (returnCode == 1 && !presetStore->remove(name, &error))
            showPresetRefusal(error);
    });
}

void KestraneCTRL::importPresets() {
    FilePanels::PanelSpec panel;
    panel.prompt = Strings::text("Presets48");
    panel.nameFilters = {presetFileFilter()};
    FilePanels::beginOpenSheet(main, panel, [this](const QString& path) {
        if (path.isEmpty())
            return;
        QStringList imported;
        QStringList notes;
        QString error;
        if (!presetStore->importFrom(path, &imported, &notes, &error)) {
            showPresetRefusal(error);
            return;
        }
        // With no notes, the import went through whole and nothing more is shown.
        if (notes.isEmpty())
            return;
        // Imported, with settings this Kestrane does not know left out: said, so nothing is lost unseen.
        AlertSpec notice;
        notice.message = Strings::text("Presets51").arg(imported.join(QStringLiteral(", ")));
        notice.informative = notes.join(QLatin1Char('\n'));
        Alerts::beginSheet(main, notice);
    });
}

void KestraneCTRL::exportPresets(const QStringList& names) {
    FilePanels::PanelSpec panel;
    panel.prompt = Strings::text("Presets49");
    panel.nameFilters = {presetFileFilter()};
    // Example: one name "Web" proposes "Web.json"; several names use the "Presets55" text with
    // ".json".
    panel.proposedFileName =
        (names.size() == 1 ? names.first() : Strings::text("Presets55")) + QStringLiteral(".json");
    FilePanels::beginSaveSheet(main, panel, [this, names](const QString& path) {
        QString error;
        if (!path.isEmpty() && !presetStore->exportTo(path, names, &error))
            showPresetRefusal(error);
    });
}

// Records the form in format-table terms. The rate follows the same precedence as presentRateMode:
// byQuality, then byTaille, then bitrate.
Presets::FormOutput KestraneCTRL::formOutput() const {
    const Defaults& defaults = Defaults::shared();
    Presets::FormOutput form;
    form.container = typeFile->currentIndex();
    form.videoCodec = codecVideo->currentIndex();
    form.twoPasses = nbPass->currentIndex() == 1;
    form.rate = defaults.boolValue(QStringLiteral("byQuality"))  ? Presets::RateChoice::Quality
                : defaults.boolValue(QStringLiteral("byTaille")) ? Presets::RateChoice::Size
                                                                 : Presets::RateChoice::Bitrate;
    form.size = sizeField->text();
    form.bitrate = bitrateVideoField->text();
    // A codec without a quality scale leaves the quality unset.
    if (Formats::offersQuality(form.videoCodec))
        form.quality = qualityField->value();
    // A size typed by hand is kept as the width and ratio give it: a preset names no height.
    form.sameSizeAsSource = !pathToQTMovie.isEmpty() &&
                            Presets::sizeIsSourceSize(dimWidth->text(), dimHeight->text(), largeur->text(),
                                                      ratio->currentIndex(), dimensionsField->text());
    form.width = largeur->text();
    form.ratioItem = ratio->currentIndex();
    form.withAudio = defaults.boolValue(QStringLiteral("withAudio"));
    // The audio codec is stored as a table entry rather than a pop-up index, because the pop-up's
    // items depend on the container and video codec.
    form.audioCodec = Formats::audioCodecAt(form.container, form.videoCodec, acodec->currentIndex());
    // The bitrate is stored as a number; applyFormOutput maps it back to the nearest pop-up item.
    form.audioBitrate = leadingInteger(abitrate->currentText());
    form.channelsItem = canaux->currentIndex();
    // Left unset when unticked, and applyFormOutput only touches dvInter when the value is set.
    if (dvInter->isChecked())
        form.dvIntermediate = true;
    form.hq = hq->isChecked();
    form.qpel = qpel->isChecked();
    form.trell = trell->isChecked();
    form.nr = nr->isChecked();
    form.deinterlace = deinterlace->isChecked();
    form.gray = bandw->isChecked();
    form.mv4 = mv4->isChecked();
    if (cropCenter)
        form.crop = cropCenter->amounts();
    return form;
}

// While applyingPreset is true, the many changes below do not reach rememberForm; the form is
// remembered once at the end.
void KestraneCTRL::applyFormOutput(const Presets::FormOutput& form) {
    applyingPreset = true;
    // The container and codec as the pop-ups send them: the codec list, passes and quality follow.
    typeFile->setCurrentIndex(form.container);
    followOutputTable(typeFile);
    updateVideoBitrate(typeFile);
    // A codec the container refuses is replaced again by followOutputTable.
    codecVideo->setCurrentIndex(form.videoCodec);
    followOutputTable(codecVideo);
    updateVideoBitrate(codecVideo);

    // Sound first: a target size leaves room for it. A source without sound stays without.
    Defaults::shared().setBool(QStringLiteral("withAudio"),
                               form.withAudio && (pathToQTMovie.isEmpty() || hasAudio));
    // nullptr rebuilds the audio list for the new container and codec before the preset's codec is
    // looked up in it.
    updateCompatibilty(nullptr);
    const QList<int> offered = Formats::audioCodecsFor(form.container, form.videoCodec);
    // A codec missing from the list gives -1, and no recorded codec gives 0; both end on item 0.
    const qsizetype audioItem = form.audioCodec ? offered.indexOf(*form.audioCodec) : 0;
    acodec->setCurrentIndex(audioItem < 0 ? 0 : static_cast<int>(audioItem));
    // Sent as acodec, so the list is kept and only the compatibility image is refreshed.
    updateCompatibilty(acodec);
    QList<int> bitrates;
    for (int item = 0; item < abitrate->count(); ++item)
        bitrates << leadingInteger(abitrate->itemText(item));
    abitrate->setCurrentIndex(Presets::nearestItem(bitrates, form.audioBitrate));
    canaux->setCurrentIndex(form.channelsItem);

    // The rate as its radio button sets it, then its number.
    QRadioButton* rateButton = form.rate == Presets::RateChoice::Quality ? qualityCheck
                               : form.rate == Presets::RateChoice::Size  ? sizeCheck
                                                                         : bitrateCheck;
    // Checking the button runs the rate handler in the form, which writes the defaults and follows
    // the format table.
    rateButton->setChecked(true);
    sizeField->setText(form.size);
    // In size mode the bitrate is computed rather than taken from the preset.
    if (form.rate == Presets::RateChoice::Bitrate)
        bitrateVideoField->setText(form.bitrate);
    if (form.quality)
        qualityField->setValue(*form.quality);
    // Two passes only when the preset asks for them, the codec offers them and the rate is not
    // constant quality.
    if (form.twoPasses && Formats::offersTwoPasses(form.videoCodec) &&
        form.rate != Presets::RateChoice::Quality)
        nbPass->setCurrentIndex(1);
    else
        nbPass->setCurrentIndex(0);

    // The size as the width and ratio, or the source's; without the crop question, since the preset
    // says itself whether the size follows a crop.
    if (!form.sameSizeAsSource) {
        largeur->setText(form.width);
        ratio->setCurrentIndex(form.ratioItem);
        // Same result as calcDim, but without the crop question. Choosing the source size with no
        // source loaded leaves the size as it was.
        dimWidth->setText(QString::number(form.width.toInt()));
        dimHeight->setText(QString::number(heightForWidth(form.width.toInt(), form.ratioItem)));
    } else if (!pathToQTMovie.isEmpty()) {
        const QSize size = sameAsSourceSize(dimensionsField->text());
        dimWidth->setText(QString::number(size.width()));
        dimHeight->setText(QString::number(size.height()));
    }
    // Computed once the sound, rate and size are all in place.
    updateVideoBitrate(abitrate);

    if (form.dvIntermediate)
        dvInter->setChecked(*form.dvIntermediate);
    hq->setChecked(form.hq);
    qpel->setChecked(form.qpel);
    trell->setChecked(form.trell);
    nr->setChecked(form.nr);
    deinterlace->setChecked(form.deinterlace);
    bandw->setChecked(form.gray);
    mv4->setChecked(form.mv4);

    // A crop needs the movie it cuts: it is applied to a loaded source, as the crop window would.
    if (form.crop && !pathToQTMovie.isEmpty()) {
        // The amounts go through evenCropValues as integers and are stored back in the new
        // controller as floats.
        const CropValues even = evenCropValues(
            {int(form.crop->top), int(form.crop->bottom), int(form.crop->left), int(form.crop->right)});
        auto* controller = new CropCTRL;
        controller->setAmounts({float(even.top), float(even.bottom), float(even.left), float(even.right)});
        setCropController(controller);
        cropBTN->setText(Strings::text("KestraneCTRL15"));
        if (form.adaptToCrop)
            adaptDimensions();
    }
    // Cleared first, or rememberForm would return at once.
    applyingPreset = false;
    rememberForm();
}

// Writes only when the record differs from the stored one.
void KestraneCTRL::rememberForm() {
    if (applyingPreset || !formRestored)
        return;
    const QString record = QString::fromUtf8(
        QJsonDocument(Presets::settingsOfForm(formOutput(), false)).toJson(QJsonDocument::Compact));
    if (Defaults::shared().value(kRememberedForm).toString() != record)
        Defaults::shared().setValue(kRememberedForm, record);
}

// A missing record, or one that the cleaning finds unusable, leaves the form as bindFormControls
// set it.
void KestraneCTRL::restoreRememberedForm() {
    const Defaults& defaults = Defaults::shared();
    if (defaults.has(kRememberedForm)) {
        const QJsonObject stored =
            QJsonDocument::fromJson(defaults.value(kRememberedForm).toString().toUtf8()).object();
        // Cleaned as a preset file is: a record of an older or newer Kestrane restores what it can.
        const Presets::CleanedSettings cleaned = Presets::cleanSettings(stored);
        if (cleaned.unusableReason.isEmpty())
            applyFormOutput(Presets::formOfSettings(cleaned.settings));
    }
    // Set last, so the rememberForm call at the end of applyFormOutput does not rewrite the record
    // that was just read.
    formRestored = true;
}
