#pragma once

#include "crop/CropLines.h"
#include "platform/NotificationCenter.h"

#include <QWidget>

// The crop overlay: lies exactly on the crop window's picture and draws the four crop lines and a black
// frame, letting the picture show through everywhere else. It learns the distances only from
// "rectHasChanged2" and reads the line colour and weight from the user defaults at every draw.
class MyView2 final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyView2)

public:
    explicit MyView2(QWidget* parent = nullptr);
    ~MyView2() override;

    void changeRect(const UserInfo& userInfo);
    OverlayDistances distances() const { return {top, bottom, left, right}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};
