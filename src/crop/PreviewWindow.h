#pragma once

#include <QWidget>

class QLabel;
class QMediaPlayer;
class QPushButton;
class QSlider;
class QStackedLayout;
class QTimer;
class QVideoSink;
class VideoFrameView;

// Plays a movie in a window sized to the movie, with a play/pause and position bar of its own.
// Closing the window pauses the movie; showing another file replaces it.
class PreviewWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreviewWindow)

public:
    explicit PreviewWindow(QWidget* parent = nullptr);
    ~PreviewWindow() override;

    void previewFile(const QString& path);

    QMediaPlayer* player() const { return m_player; }
    // The picture on screen now.
    QImage shownFrame() const;
    QString errorText() const;
    int controllerBarHeight() const;
    // The content size for a movie of this natural size: its width, and its height plus the bar.
    QSize contentSizeForMovie(const QSize& movieSize) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showError(const QString& text);
    void updatePosition(qint64 position);
    void updatePlayButton();

    QMediaPlayer* m_player;
    QVideoSink* m_sink;
    VideoFrameView* m_video;
    QLabel* m_message;
    QStackedLayout* m_screen;
    QWidget* m_bar;
    QPushButton* m_play;
    QSlider* m_position;
    QLabel* m_time;
    QTimer* m_loadingWatch;
};
