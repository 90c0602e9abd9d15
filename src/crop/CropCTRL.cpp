/*
 * Drives the crop dialog: it loads the widgets from the generated form, shows a still of the
 * movie, and keeps four edge fields, a slider and a preview in step. Slider moves ask for a new
 * frame through a zero-delay timer; field edits and overlay drags pass the values through
 * verifCropValues and post "rectHasChanged2"; colour and weight choices are stored in the
 * defaults. affCropWin must get a picture before the dialog opens, and each way the dialog
 * finishes posts "cropEnded" with haveCrop, which only Apply can set.
 */
#include "crop/CropCTRL.h"

#include "crop/CropLayout.h"
#include "crop/CropLines.h"
#include "crop/MovieWrapper.h"
#include "crop/MyView2.h"
#include "platform/Defaults.h"
#include "rules/VideoBitrate.h"
#include "ui_CropWin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>

namespace {

// The slider runs over 0 to 1 of the movie in this many steps.
constexpr int kSliderSteps = 10000;
// The still frame shown when the window opens.
constexpr float kOpeningFraction = 0.05f;

const QString kColourKey = QStringLiteral("couleurLineCrop");
const QString kWeightKey = QStringLiteral("weightLineCrop");

// A stored index outside the pop-up's range is ignored, leaving the current choice.
void selectStoredIndex(QComboBox* popUp, const QString& key) {
    if (!Defaults::shared().has(key))
        return;
    const int index = Defaults::shared().intValue(key);
    if (index >= 0 && index < popUp->count())
        popUp->setCurrentIndex(index);
}

} // namespace

CropCTRL::CropCTRL(QObject* parent)
    : QObject(parent)
    , m_ui(std::make_unique<Ui::CropWin>()) {
    // The dialog starts with no parent; affCropWin gives it one, and the destructor deletes it.
    cropPanel = new QDialog;
    m_ui->setupUi(cropPanel);
    couleurLineCrop = m_ui->couleurLineCrop;
    weightLineCrop = m_ui->weightLineCrop;
    cropBottomField = m_ui->cropBottom;
    cropLeftField = m_ui->cropLeft;
    cropRightField = m_ui->cropRight;
    cropTopField = m_ui->cropTop;
    cropPreview = m_ui->cropPreview;
    cropSet = m_ui->cropSet;
    cropView = m_ui->cropView;
    cropSlide = m_ui->cropSlide;
    cropAdapt = m_ui->cropAdapt;

    const int contentHeight = m_ui->cropContent->height();
    // The control group's and the slider's distances from the bottom of the content, taken from
    // the form as designed, keep those controls at the same distance when layOut resizes the
    // panel.
    m_controlGroupBottom = contentHeight - (cropSet->y() + cropSet->height());
    m_sliderBottom = contentHeight - (cropSlide->y() + cropSlide->height());
    // With nothing stored, the pop-ups show what the overlay draws: red, 1.5 points.
    couleurLineCrop->setCurrentIndex(0);
    weightLineCrop->setCurrentIndex(1);
    cropSlide->setRange(0, kSliderSteps);
    // A page step moves the slider a twentieth of the movie, 500 of the 10000 steps.
    cropSlide->setPageStep(kSliderSteps / 20);

    connect(cropSlide, &QSlider::valueChanged, this, &CropCTRL::queueFrameRequest);
    for (QLineEdit* field : {cropTopField, cropBottomField, cropLeftField, cropRightField})
        connect(field, &QLineEdit::editingFinished, this, [this, field] { visualize(field); });
    connect(cropView, &MyView2::cropLineDragged, this, &CropCTRL::cropLineDragged);
    connect(couleurLineCrop, &QComboBox::activated, this, &CropCTRL::changeColor);
    connect(weightLineCrop, &QComboBox::activated, this, &CropCTRL::changeWeight);
    connect(m_ui->applyButton, &QPushButton::clicked, this, &CropCTRL::applyCrop);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &CropCTRL::cancelCrop);
    // Every end of the sheet (Apply, Cancel, Escape, the window's close button) reports once.
    connect(cropPanel, &QDialog::finished, this, &CropCTRL::cropEnd);
}

CropCTRL::~CropCTRL() {
    if (cropPanel) {
        // Disconnecting first keeps anything the dialog emits while it is being deleted from
        // reaching this controller.
        disconnect(cropPanel, nullptr, this, nullptr);
        delete cropPanel;
    }
}

bool CropCTRL::affCropWin(QWidget* parent, const QString& path, const QString& sizeText) {
    // haveCrop is reset at every opening, so a crop applied earlier is not reported after this one
    // is cancelled.
    haveCrop = false;
    pathToQTMovie = path;
    selectStoredIndex(couleurLineCrop, kColourKey);
    selectStoredIndex(weightLineCrop, kWeightKey);

    // The picture first: without one there is nothing to crop, and nothing has been shown yet.
    QImage picture;
    try {
        picture = giveMeImageAt(kOpeningFraction);
    } catch (const InternalInconsistencyException& failure) {
        qWarning("Kestrane: no picture of %s for the crop window: %s", qPrintable(path), failure.what());
        return false;
    }
    // A size text that does not give a positive width and height falls back to the picture's own
    // size.
    QSize source = parseSourceSize(sizeText);
    if (source.width() <= 0 || source.height() <= 0)
        source = picture.size();
    cropPreview->setPixmap(QPixmap::fromImage(picture));
    {
        // Blocking signals keeps this reset from queueing a frame request that would replace the
        // picture just set.
        const QSignalBlocker blocker(cropSlide);
        cropSlide->setValue(0);
    }
    // On the parent first: the picture is sized for the screen the window opens on.
    cropPanel->setParent(parent, Qt::Dialog);
    cropPanel->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    layOut(source);
    cropPanel->open();
    return true;
}

void CropCTRL::layOut(const QSize& source) {
    // The parent's screen, or the dialog's own when it has no parent, bounds the layout; with no
    // screen, an invalid size goes to cropWindowLayout.
    const QScreen* screen =
        cropPanel->parentWidget() ? cropPanel->parentWidget()->screen() : cropPanel->screen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize();
    const CropWindowLayout layout = cropWindowLayout(source, available);
    cropSet->move(layout.controlGroupX,
                  topForDistanceFromBottom(layout.panel.height(), m_controlGroupBottom, cropSet->height()));
    cropView->setGeometry(layout.picture);
    cropView->setSourceSize(source);
    cropPreview->setGeometry(layout.picture);
    cropSlide->setGeometry(
        kCropPictureLeft,
        topForDistanceFromBottom(layout.panel.height(), m_sliderBottom, cropSlide->height()),
        layout.bandWidth, cropSlide->height());
    m_ui->cropHelp->resize(layout.bandWidth, m_ui->cropHelp->height());
    m_ui->cropContent->resize(layout.panel);

    // Only a screen too small for the controls themselves leaves the window scrolling.
    QSize window = layout.panel;
    if (available.isValid())
        window = window.boundedTo(available - kWindowDecorationAllowance);
    cropPanel->setMaximumSize(layout.panel);
    cropPanel->resize(window);
}

void CropCTRL::queueFrameRequest() {
    // Moves that arrive while a frame is being made are served together by the next request.
    if (m_frameRequestQueued)
        return;
    m_frameRequestQueued = true;
    // The flag is cleared before advanceInMovie reads the slider, so the frame made is for the
    // slider's latest value.
    QTimer::singleShot(0, this, [this] {
        m_frameRequestQueued = false;
        advanceInMovie();
    });
}

void CropCTRL::advanceInMovie() {
    // The slider's 0 to 10000 maps to 0 to 1: a value of 2500 asks for the frame a quarter of the
    // way in.
    const float fraction = static_cast<float>(cropSlide->value()) / kSliderSteps;
    try {
        cropPreview->setPixmap(QPixmap::fromImage(giveMeImageAt(fraction)));
    } catch (const InternalInconsistencyException& failure) {
        // The window keeps the picture it shows.
        qWarning("Kestrane: no picture of %s at %.4f: %s", qPrintable(pathToQTMovie), double(fraction),
                 failure.what());
    }
}

QImage CropCTRL::giveMeImageAt(float fraction) const {
    return ::giveMeImageAt(pathToQTMovie, fraction);
}

void CropCTRL::visualize(QLineEdit* sender) {
    // An emptied field becomes 0 before the values are checked and posted.
    if (sender->text().isEmpty())
        sender->setText(QStringLiteral("0"));
    verifCropValues();
    affLineCrop();
}

void CropCTRL::cropLineDragged(CropEdge edge, int crop) {
    // The dragged edge's field takes the number the overlay gives; affLineCrop then passes it
    // through evenCropValue before posting.
    fieldOf(edge)->setText(QString::number(crop));
    affLineCrop();
}

QLineEdit* CropCTRL::fieldOf(CropEdge edge) const {
    switch (edge) {
    case CropEdge::Top:
        return cropTopField;
    case CropEdge::Bottom:
        return cropBottomField;
    case CropEdge::Left:
        return cropLeftField;
    case CropEdge::Right:
        return cropRightField;
    }
    // Reached only for a value outside the four named edges, which falls back to the top field.
    return cropTopField;
}

void CropCTRL::changeColor() {
    Defaults::shared().setValue(kColourKey, couleurLineCrop->currentIndex());
    affLineCrop();
}

void CropCTRL::changeWeight() {
    Defaults::shared().setValue(kWeightKey, weightLineCrop->currentIndex());
    affLineCrop();
}

void CropCTRL::verifCropValues() {
    for (QLineEdit* field : {cropTopField, cropRightField, cropLeftField, cropBottomField}) {
        // The field shows exactly the number the crop uses.
        const QString even = QString::number(evenCropValue(leadingInteger(field->text())));
        if (field->text() != even)
            field->setText(even);
    }
}

void CropCTRL::affLineCrop() {
    verifCropValues();
    NotificationCenter::shared().post(QStringLiteral("rectHasChanged2"), rectHasChanged2Info(values()));
}

void CropCTRL::applyCrop() {
    verifCropValues();
    // Apply records whether the checked values change anything; accept() then finishes the dialog,
    // which posts "cropEnded" through cropEnd.
    haveCrop = cropHasEffect(values());
    cropPanel->accept();
}

void CropCTRL::cancelCrop() {
    cropPanel->reject();
}

void CropCTRL::cropEnd() {
    NotificationCenter::shared().post(QStringLiteral("cropEnded"),
                                      cropEndedInfo(cropAdapt->isChecked(), haveCrop));
}

CropValues CropCTRL::values() const {
    // Read straight from the fields, in the order top, bottom, left, right.
    return {leadingInteger(cropTopField->text()), leadingInteger(cropBottomField->text()),
            leadingInteger(cropLeftField->text()), leadingInteger(cropRightField->text())};
}

float CropCTRL::cropTop() const {
    return static_cast<float>(values().top);
}
float CropCTRL::cropBottom() const {
    return static_cast<float>(values().bottom);
}
float CropCTRL::cropLeft() const {
    return static_cast<float>(values().left);
}
float CropCTRL::cropRight() const {
    return static_cast<float>(values().right);
}

CropAmounts CropCTRL::amounts() const {
    return {cropTop(), cropBottom(), cropLeft(), cropRight()};
}

void CropCTRL::setAmounts(const CropAmounts& crop) {
    // Amounts are truncated toward zero into the fields and are not passed through verifCropValues
    // until a later edit, drag or Apply.
    cropTopField->setText(QString::number(static_cast<int>(crop.top)));
    cropBottomField->setText(QString::number(static_cast<int>(crop.bottom)));
    cropLeftField->setText(QString::number(static_cast<int>(crop.left)));
    cropRightField->setText(QString::number(static_cast<int>(crop.right)));
}
