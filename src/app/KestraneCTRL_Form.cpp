// The main form: which control is which field, which action each control sends, and the two user defaults
// that the form presents ("withAudio", "byTaille", "byQuality") kept in step with their controls both ways.
#include "app/KestraneCTRL.h"
#include "intake/DragImgView.h"
#include "platform/Defaults.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"
#include "platform/TypedText.h"
#include "ui/WindowKeys.h"
#include "ui_MainWindow.h"

#include <QButtonGroup>
#include <QIntValidator>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QSpinBox>

// Copies the widget pointers from the generated UI, gives the form its opening values, then
// connects each control. The binding calls at the end come after those values are set, so the
// remember connections made in bindPresetCommands do not see them.
void KestraneCTRL::bindFormControls() {
    Ui::MainWindow& ui = *m_ui;
    dureeField = ui.dureeField;
    dimensionsField = ui.dimensionsField;
    nameField = ui.nameField;
    framerateField = ui.framerateField;
    codecField = ui.codecField;
    bitrateField = ui.bitrateField;
    filmPreview = ui.filmPreview;
    analyseSpin = ui.analyseSpin;
    sizeCheck = ui.sizeCheck;
    bitrateCheck = ui.bitrateCheck;
    qualityCheck = ui.qualityCheck;
    qualityField = ui.qualityField;
    cropBTN = ui.cropBTN;
    qtCompatibility = ui.qtCompatibility;
    dvInter = ui.dvInter;
    sizeField = ui.sizeField;
    bitrateVideoField = ui.bitrateVideoField;
    dimWidth = ui.dimWidth;
    dimHeight = ui.dimHeight;
    largeur = ui.largeur;
    codecVideo = ui.codecVideo;
    nbPass = ui.nbPass;
    typeFile = ui.typeFile;
    ratio = ui.ratio;
    abitrate = ui.abitrate;
    acodec = ui.acodec;
    canaux = ui.canaux;
    withAudioCheck = ui.withAudioCheck;
    hq = ui.hq;
    qpel = ui.qpel;
    trell = ui.trell;
    nr = ui.nr;
    deinterlace = ui.deinterlace;
    bandw = ui.bandw;
    mv4 = ui.mv4;

    // The state the window opens in: no source, the logo, sensible output settings.
    fillOutputChoices();
    filmPreview->setImage(ResourcesDir::image(QStringLiteral("tamberlin")));
    analyseSpin->setVisible(false);
    cropBTN->setText(Strings::text("KestraneCTRL14"));
    abitrate->setCurrentIndex(2);
    canaux->setCurrentIndex(1);
    largeur->setText(QStringLiteral("640"));
    dimWidth->setText(QStringLiteral("640"));
    dimHeight->setText(QStringLiteral("480"));
    sizeField->setText(QStringLiteral("700"));
    bitrateVideoField->setText(QStringLiteral("1200"));
    // Each of the five number fields only accepts whole numbers from 0 to 1000000.
    for (QLineEdit* field : {sizeField, bitrateVideoField, dimWidth, dimHeight, largeur})
        field->setValidator(new QIntValidator(0, 1000000, field));

    // The width is turned into an output size when the typed text is committed.
    TypedText::onCommit(largeur, this, [this] { calcDim(); });
    connect(ratio, &QComboBox::activated, this, &KestraneCTRL::calcDim);
    connect(ui.sameSizeButton, &QPushButton::clicked, this, &KestraneCTRL::dimSameSource);
    TypedText::onCommit(sizeField, this, [this] { updateVideoBitrate(sizeField); });
    connect(abitrate, &QComboBox::activated, this, [this] { updateVideoBitrate(abitrate); });
    // The format table is followed first, so the bitrate is computed with a codec and pass count
    // that the container allows.
    connect(codecVideo, &QComboBox::activated, this, [this] {
        followOutputTable(codecVideo);
        updateVideoBitrate(codecVideo);
    });
    connect(typeFile, &QComboBox::activated, this, [this] {
        followOutputTable(typeFile);
        updateVideoBitrate(typeFile);
    });
    // Sending acodec itself keeps the user's audio pick instead of rebuilding the list.
    connect(acodec, &QComboBox::activated, this, [this] { updateCompatibilty(acodec); });
    connect(qtCompatibility, &QToolButton::clicked, this, [this] { infoCompatibility(qtCompatibility); });
    connect(ui.launchButton, &QPushButton::clicked, this, [this] { launchProcess(m_ui->launchButton); });
    connect(ui.actionOpen, &QAction::triggered, this, &KestraneCTRL::openFromMenu);
    connect(ui.actionClose, &QAction::triggered, this, &KestraneCTRL::closeFromeMenu);
    connect(ui.actionSearch, &QAction::triggered, this, &KestraneCTRL::spotlightFromMenu);
    // Return presses the launch button.
    WindowKeys::pressOnReturn(main, ui.launchButton);

    // "withAudio": the user's change is stored at once, then checked against the source.
    presentWithAudio();
    // The default is stored before verifyIfAudio or the bitrate reads it.
    connect(withAudioCheck, &QCheckBox::toggled, this, [this](bool on) {
        Defaults::shared().setBool(QStringLiteral("withAudio"), on);
        if (on)
            verifyIfAudio(withAudioCheck);
        else
            updateVideoBitrate(withAudioCheck);
    });

    // "byTaille" and "byQuality": one radio button per rate choice. Quality chosen leaves "byTaille" as it
    // was, so that going back to a bitrate finds the sizing mode the user had.
    auto* rateMode = new QButtonGroup(main);
    rateMode->addButton(sizeCheck);
    rateMode->addButton(bitrateCheck);
    rateMode->addButton(qualityCheck);
    // Signals are blocked while the buttons are set, so presenting does not come back into the
    // handler below.
    presentRateMode();
    connect(rateMode, &QButtonGroup::buttonToggled, this, [this](QAbstractButton* button, bool checked) {
        // In an exclusive group a change sends two toggles, one for the button that went off and
        // one for the one that came on. Only the second acts.
        if (!checked)
            return;
        Defaults& defaults = Defaults::shared();
        // Bitrate gives byQuality false and byTaille false. Size gives byQuality false and
        // byTaille true. Quality gives byQuality true and leaves byTaille alone.
        defaults.setBool(QStringLiteral("byQuality"), button == qualityCheck);
        if (button != qualityCheck)
            defaults.setBool(QStringLiteral("byTaille"), button == sizeCheck);
        // Quality mode takes away two passes, so the table is followed before the bitrate is
        // computed.
        followOutputTable(button);
        updateVideoBitrate(button);
    });

    // A change of either default, from anywhere, shows at once.
    connect(&Defaults::shared(), &Defaults::changed, this, [this](const QString& key) {
        // Both presenters block signals, so a change made by this form does not loop back into the
        // handlers above.
        if (key == QLatin1String("withAudio"))
            presentWithAudio();
        else if (key == QLatin1String("byTaille") || key == QLatin1String("byQuality"))
            presentRateMode();
    });
    // nullptr counts as a codec change, so the quality field starts at the current codec's default
    // value.
    followOutputTable(nullptr);
    connect(cropBTN, &QPushButton::clicked, this, &KestraneCTRL::affCropSettings);
    bindUpdateAndPreferenceCommands();
    bindAboutCommands();
    bindQuitCommands();
    bindWindowCommands();
    bindQueueCommands();
    bindPresetCommands();
}

void KestraneCTRL::presentWithAudio() {
    // Without the blocker, setChecked would emit toggled, store the value again and, when true,
    // run verifyIfAudio.
    const QSignalBlocker blocker(withAudioCheck);
    withAudioCheck->setChecked(Defaults::shared().boolValue(QStringLiteral("withAudio")));
}
