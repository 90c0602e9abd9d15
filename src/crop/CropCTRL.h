#pragma once

#include "crop/CropDrag.h"
#include "crop/CropValues.h"
#include "rules/OutputDimensions.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class MyView2;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;

namespace Ui {
class CropWin;
}

// One crop sheet on the main window: a still frame of the source at its real size (scaled down when the
// window would not fit the screen), the crop lines over it, a slider through the movie and the four crop
// fields, in source pixels whatever the picture's scale. When its crop is applied the controller stays, with
// its window hidden, and the output size and the job settings read the crop through the four getters.
class CropCTRL final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CropCTRL)

public:
    explicit CropCTRL(QObject* parent = nullptr);
    ~CropCTRL() override;

    // Shows the crop sheet on `parent` for the movie at `path`, whose size is `sizeText` as the main form
    // writes it ("720 x 576 pixels"). When the movie gives no picture, logs why, shows nothing and returns
    // false.
    bool affCropWin(QWidget* parent, const QString& path, const QString& sizeText);

    // The window's actions.
    void advanceInMovie();
    void visualize(QLineEdit* sender);
    void cropLineDragged(CropEdge edge, int crop);
    void changeColor();
    void changeWeight();
    void applyCrop();
    void cancelCrop();

    void verifCropValues();
    void affLineCrop();

    // The crop in effect, in source pixels, as the fields hold it.
    float cropTop() const;
    float cropBottom() const;
    float cropLeft() const;
    float cropRight() const;
    CropAmounts amounts() const;
    void setAmounts(const CropAmounts& crop);

private:
    void cropEnd();
    // Throws InternalInconsistencyException naming the failed call.
    QImage giveMeImageAt(float fraction) const;
    void queueFrameRequest();
    CropValues values() const;
    void layOut(const QSize& source);
    QLineEdit* fieldOf(CropEdge edge) const;

    std::unique_ptr<Ui::CropWin> m_ui;

    QComboBox* couleurLineCrop = nullptr;
    QComboBox* weightLineCrop = nullptr;
    QLineEdit* cropBottomField = nullptr;
    QLineEdit* cropLeftField = nullptr;
    QLineEdit* cropRightField = nullptr;
    QLineEdit* cropTopField = nullptr;
    QLabel* cropPreview = nullptr;
    QWidget* cropSet = nullptr;
    MyView2* cropView = nullptr;
    QPointer<QDialog> cropPanel;
    QSlider* cropSlide = nullptr;
    QCheckBox* cropAdapt = nullptr;
    QString pathToQTMovie;
    bool haveCrop = false;

    // The control group and the slider keep their distances from the window's lower edge as it grows.
    int m_controlGroupBottom = 0;
    int m_sliderBottom = 0;
    bool m_frameRequestQueued = false;
};
