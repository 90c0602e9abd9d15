#pragma once

#include <QImage>
#include <QLabel>

// The picture of the main window (logo or still frame), which also takes dropped movies.
class DragImgView final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DragImgView)

public:
    explicit DragImgView(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    QImage image() const { return m_image; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showScaled();

    QImage m_image;
};
