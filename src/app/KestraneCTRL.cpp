/*
 * Sets up the main controller and keeps its basic state. The constructor builds the main window
 * from its form and binds the controls. `awakeFromNib` then runs a fixed order of steps: it seeds
 * the defaults, registers for notifications, builds the toolbar and appearance, loads the presets
 * and the remembered form, reads the credits and opens the queue. Notifications reach member
 * handlers through lambdas that capture `this`. Resetting the form, the busy indicator and the
 * crop controller's lifetime are handled here as well.
 */
#include "app/KestraneCTRL.h"

#include "app/QueueWindow.h"
#include "app/SystemNotice.h"
#include "app/WindowDragger.h"
#include "crop/CropCTRL.h"
#include "crop/PreviewWindow.h"
#include "intake/DragImgView.h"
#include "platform/Alerts.h"
#include "platform/Defaults.h"
#include "platform/DockIcon.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"
#include "platform/SystemFacts.h"
#include "platform/WindowPlacement.h"
#include "queue/PresetStore.h"
#include "queue/QueueFile.h"
#include "ui_MainWindow.h"

#include <QMainWindow>

KestraneCTRL::KestraneCTRL(QObject* parent)
    : QObject(parent)
    , m_ui(std::make_unique<Ui::MainWindow>()) {
    main = new QMainWindow;
    // Closing the window only hides it. The destructor deletes it, so `main` stays valid for the
    // controller's whole life.
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    m_ui->setupUi(main);
    // The form's widgets exist only after `setupUi`, so binding must follow it.
    bindFormControls();
}

KestraneCTRL::~KestraneCTRL() {
    // The observers' lambdas capture `this`, so they are removed first, before any window is torn
    // down.
    NotificationCenter::shared().removeObserver(this);
    // The queue window shows the runner, which goes with this controller.
    delete m_queueWin;
    delete prvWin;
    delete main;
}

void KestraneCTRL::awakeFromNib() {
    Defaults& defaults = Defaults::shared();
    // Both keys are seeded only when neither has ever been stored, that is on a first run. Once
    // either is set, the user's choices stay.
    if (!defaults.has(QStringLiteral("withAudio")) && !defaults.has(QStringLiteral("byTaille"))) {
        defaults.setBool(QStringLiteral("withAudio"), true);
        defaults.setBool(QStringLiteral("byTaille"), true);
    }
    registerObservers();
    setupToolbar();
    setupWindowAppearance();
    updateCompatibilty(nullptr);
    loadPresets();
    restoreRememberedForm();
    loadCredits();
    showSystemNoticeIfNeeded();
    openQueue(QueueFile::defaultPath());
}

void KestraneCTRL::registerObservers() {
    NotificationCenter& center = NotificationCenter::shared();
    center.addObserver(this, QStringLiteral("newFileOpen"),
                       [this](const UserInfo& info) { fileNotification(info); });
    center.addObserver(this, QStringLiteral("cropEnded"), [this](const UserInfo& info) { cropEnded(info); });
    center.addObserver(this, QStringLiteral("openSpotFile"),
                       [this](const UserInfo& info) { spotFileLaunch(info); });
    center.addObserver(this, QStringLiteral("previewThisFile"),
                       [this](const UserInfo& info) { previewThisFile(info); });
    center.addObserver(this, QStringLiteral("autonomeEnd"),
                       [this](const UserInfo& info) { autonomeEnd(info); });
}

void KestraneCTRL::showSystemNoticeIfNeeded() {
    // Whether the notice is needed is decided from the toolkit's runtime version, turned into a
    // number, and the processor description. When it is not needed, nothing is shown.
    const double toolkit = toolkitVersionNumber(SystemFacts::toolkitRuntimeVersion());
    if (!systemNoticeNeeded(toolkit, SystemFacts::processorDescription()))
        return;
    AlertSpec notice;
    notice.message = Strings::text("KestraneCTRL43");
    notice.informative = Strings::text("KestraneCTRL44");
    // The sheet's answer is ignored. When it closes, the dock icon is updated with no image name.
    Alerts::beginSheet(main, notice, [](int) { DockIcon::updateDockIconWithImage(); });
}

void KestraneCTRL::reinitAll() {
    // All six analysis fields go back to the "--" placeholder.
    for (QLabel* field : {dureeField, dimensionsField, nameField, framerateField, codecField, bitrateField})
        field->setText(QStringLiteral("--"));
    nameField->setToolTip({});
    codecField->setStyleSheet({});
    cropBTN->setText(Strings::text("KestraneCTRL14"));
    // A new or failed source must not inherit the previous crop.
    releaseCropController();
    // Audio is switched back on, the same default a first run gets.
    Defaults::shared().setBool(QStringLiteral("withAudio"), true);
    filmPreview->setImage(ResourcesDir::image(QStringLiteral("tamberlin")));
    // An empty path means no source is loaded, and the toolbar is revalidated with it.
    setLoadedSource({});
}

void KestraneCTRL::setLoadedSource(const QString& path) {
    pathToQTMovie = path;
    // The toolbar does not exist until `setupToolbar`; before then there is nothing to revalidate.
    if (m_toolbar)
        m_toolbar->validateVisibleItems();
}

void KestraneCTRL::debutAnalyse() {
    analyseSpin->setVisible(true);
    // A 0..0 range turns the progress bar into a busy indicator with no fixed end.
    analyseSpin->setRange(0, 0);
}

void KestraneCTRL::finAnalyse() {
    // A determinate range stops the busy animation.
    analyseSpin->setRange(0, 1);
    analyseSpin->setVisible(false);
}

void KestraneCTRL::releaseCropController() {
    // `deleteLater` lets the controller finish the event it is handling before it goes.
    // `cropCenter` is a `QPointer`, so it would also turn null by itself once the controller is
    // deleted.
    if (cropCenter)
        cropCenter->deleteLater();
    cropCenter = nullptr;
}

void KestraneCTRL::setCropController(CropCTRL* controller) {
    // Passing the current controller again keeps it. A different one replaces it, and the old one
    // is scheduled for deletion.
    if (cropCenter && cropCenter != controller)
        cropCenter->deleteLater();
    cropCenter = controller;
    // Reparenting makes this controller own the crop controller, so it is deleted along with this
    // one.
    if (controller)
        controller->setParent(this);
}

void KestraneCTRL::cropEnded(const UserInfo& userInfo) {
    // A "crop" key means a crop was applied. Without it the crop was dropped, so the button text
    // returns and the controller is released. When "adapt" is "1", the output dimensions are
    // recomputed as well.
    if (userInfo.contains(QStringLiteral("crop"))) {
        cropBTN->setText(Strings::text("KestraneCTRL15"));
        if (userInfo.value(QStringLiteral("adapt")) == QLatin1String("1"))
            adaptDimensions();
    } else {
        cropBTN->setText(Strings::text("KestraneCTRL14"));
        releaseCropController();
    }
    // The central widget is repainted so it shows the new crop state.
    main->centralWidget()->update();
}

void KestraneCTRL::setupWindowAppearance() {
    QPalette palette = main->palette();
    // A light grey background, 84% of full intensity in each channel.
    palette.setColor(QPalette::Window, QColor::fromRgbF(0.84f, 0.84f, 0.84f, 1.0f));
    main->setPalette(palette);
    main->setAutoFillBackground(true);
    WindowDragger::install(main->centralWidget());

    WindowPlacement::centreAndBringToFront(main);
}
