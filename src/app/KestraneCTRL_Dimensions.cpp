// The output size: from a requested width and ratio, from the source, and adapted to a crop.
#include "app/KestraneCTRL.h"
#include "crop/CropCTRL.h"
#include "platform/Alerts.h"
#include "platform/DockIcon.h"
#include "platform/Strings.h"
#include "rules/OutputDimensions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

// toInt gives 0 for empty or non-numeric text. The height comes from the width and the ratio item.
// When a crop is in effect, the user is asked whether the size should follow it.
void KestraneCTRL::calcDim() {
    const int width = largeur->text().toInt();
    dimWidth->setText(QString::number(width));
    dimHeight->setText(QString::number(heightForWidth(width, ratio->currentIndex())));
    if (cropCenter)
        askCropQuestion();
}

// The source size is read from the loaded source's dimensions text, so without a source there is
// nothing to copy.
void KestraneCTRL::dimSameSource() {
    if (pathToQTMovie.isEmpty())
        return;
    const QSize size = sameAsSourceSize(dimensionsField->text());
    dimWidth->setText(QString::number(size.width()));
    dimHeight->setText(QString::number(size.height()));
    if (cropCenter)
        askCropQuestion();
}

// Uses the source dimensions, the current output size and the crop amounts; the height and width
// are both replaced.
void KestraneCTRL::adaptDimensions() {
    if (!cropCenter)
        return;
    const QSize adapted = adaptDimensionsToCrop(dimensionsField->text(), dimWidth->text().toFloat(),
                                                dimHeight->text().toFloat(), cropCenter->amounts());
    dimHeight->setText(QString::number(adapted.height()));
    dimWidth->setText(QString::number(adapted.width()));
}

void KestraneCTRL::askCropQuestion() {
    Alerts::beep();
    DockIcon::updateDockIconWithImage(QStringLiteral("alert"));
    AlertSpec question;
    question.message = Strings::text("KestraneCTRL16");
    question.informative = Strings::text("KestraneCTRL17");
    question.defaultButton = Strings::text("KestraneCTRL18");
    question.alternateButton = Strings::text("KestraneCTRL19");
    question.critical = true;
    Alerts::beginSheet(main, question, [this](int returnCode) { alertDidEnd(returnCode); });
}

// Return code 1 adapts the size to the crop; any other answer keeps the size as computed.
void KestraneCTRL::alertDidEnd(int returnCode) {
    if (returnCode == 1)
        adaptDimensions();
    DockIcon::updateDockIconWithImage();
}
