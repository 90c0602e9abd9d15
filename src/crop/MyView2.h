#pragma once

#include "crop/CropDrag.h"
#include "crop/CropLines.h"
#include "platform/NotificationCenter.h"

#include <QWidget>
#include <optional>

// The crop overlay: lies exactly on the crop window's picture and draws the four crop lines and a black
// frame, letting the picture show through everywhere else. It learns the distances only from
// "rectHasChanged2" and reads the line colour and weight from the user defaults at every draw. Distances are
// in source pixels; a picture shown smaller than the source places them at the view's scale.
//
// The lines can be dragged: the overlay only says which line moved and to which crop, and the crop window
// takes it from there.
class MyView2 final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyView2)

public:
    explicit MyView2(QWidget* parent = nullptr);
    ~MyView2() override;

    void changeRect(const UserInfo& userInfo);
    OverlayDistances distances() const { return {top, bottom, left, right}; }

    // The size of the picture the overlay lies on, in source pixels. Unset, one point is one pixel.
    void setSourceSize(const QSize& source);
    QSize sourceSize() const;

signals:
    // A line is being dragged; `crop` is the even crop of `edge`, in source pixels, its line now gives.
    void cropLineDragged(CropEdge edge, int crop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<CropEdge> lineAt(const QPointF& position) const;
    void showCursorFor(std::optional<CropEdge> edge);

    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    QSize m_source;
    std::optional<CropEdge> m_dragged;
};
