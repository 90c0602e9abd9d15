#pragma once

#include <QImage>
#include <QWidget>

// Shows the frames a player delivers, whole and with their proportions, on black. Drawn with the widget's
// own painter, so it needs no OpenGL from the display.
class VideoFrameView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VideoFrameView)

public:
    explicit VideoFrameView(QWidget* parent = nullptr);

    void setFrame(const QImage& frame);
    QImage frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
};
