// The crop button: starts a crop sheet on the loaded source, or removes the crop in effect.
#include "app/KestraneCTRL.h"
#include "crop/CropCTRL.h"
#include "platform/Alerts.h"
#include "platform/DockIcon.h"
#include "platform/Strings.h"

#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

void KestraneCTRL::affCropSettings() {
    if (pathToQTMovie.isEmpty()) {
        Alerts::beep();
        return;
    }
    if (cropCenter) {
        // A crop is in effect: the button removes it; the output size stays as it is.
        releaseCropController();
        cropBTN->setText(Strings::text("KestraneCTRL14"));
        return;
    }
    auto* controller = new CropCTRL;
    setCropController(controller);
    if (controller->affCropWin(main, pathToQTMovie, dimensionsField->text()))
        return;

    // No picture, so no sheet: no controller is left behind either, and the next press tries again.
    releaseCropController();
    Alerts::beep();
    DockIcon::updateDockIconWithImage(QStringLiteral("alert"));
    AlertSpec alert;
    alert.message = Strings::text("CropCTRL1");
    alert.informative = Strings::text("CropCTRL2").arg(QFileInfo(pathToQTMovie).fileName());
    Alerts::beginSheet(main, alert, [](int) { DockIcon::updateDockIconWithImage(); });
}
