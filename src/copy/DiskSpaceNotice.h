#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// The notice shown after a self-contained copy was stopped for lack of free space: the icon of the volume
// that is full, the "alert" image, and what happened.
class DiskSpaceNotice final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DiskSpaceNotice)

public:
    explicit DiskSpaceNotice(QWidget* parent = nullptr);

    // Shows the notice for the volume that holds `path`, centred on the screen and in front.
    void showForPath(const QString& path);

    QString volumePath() const { return m_volumePath; }
    QLabel* imgVolume() const { return m_imgVolume; }
    QLabel* imgVolume2() const { return m_imgVolume2; }
    QLabel* messageLabel() const { return m_message; }

private:
    QString m_volumePath;
    QLabel* m_imgVolume;
    QLabel* m_imgVolume2;
    QLabel* m_title;
    QLabel* m_message;
};
