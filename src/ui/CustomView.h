#pragma once

#include <QImage>
#include <QWidget>

// Draws the image "telec" on a transparent background, so that a borderless see-through window whose
// content it is takes the shape of the image.
class CustomView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomView)

public:
    explicit CustomView(QWidget* parent = nullptr);

    const QImage& image() const { return circleImage; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Without a compositor a see-through window shows black where it is transparent; a mask cut from the
    // image's opaque pixels keeps the shape everywhere.
    void shapeWindow();

    QImage circleImage;
};
