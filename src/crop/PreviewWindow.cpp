/*
 * Plays a movie file in a separate window. QMediaPlayer sends frames through a QVideoSink to the
 * frame view, and a stacked layout swaps the picture for a message when loading fails. A bar under
 * the picture holds play/pause, a position slider and the elapsed time. previewFile sizes the
 * window to the movie, sets the source, starts a loading timer and plays. The timer, an invalid
 * media status and a player error each end in showError, which stops playback and shows the text;
 * closing only pauses.
 */
#include "crop/PreviewWindow.h"

#include "crop/VideoFrameView.h"
#include "platform/MovieToolbox.h"
#include "platform/Strings.h"
#include "rules/DurationText.h"

#include <QAudioOutput>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QPushButton>
#include <QSlider>
#include <QStackedLayout>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// A movie still loading after this long will not play (a truncated file stays "loading" for ever).
constexpr int kLoadingPatienceMs = 6000;

} // namespace

// The widgets created here without a parent are reparented into this window when the layouts below
// take them.
PreviewWindow::PreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_player(new QMediaPlayer(this))
    , m_sink(new QVideoSink(this))
    , m_video(new VideoFrameView)
    , m_message(new QLabel)
    , m_bar(new QWidget)
    , m_play(new QPushButton)
    , m_position(new QSlider(Qt::Horizontal))
    , m_time(new QLabel(QStringLiteral("00:00:00")))
    , m_loadingWatch(new QTimer(this)) {
    setObjectName(QStringLiteral("prvWin"));
    m_video->setObjectName(QStringLiteral("previewQT"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setObjectName(QStringLiteral("previewMessage"));
    m_player->setAudioOutput(new QAudioOutput(m_player));
    m_player->setVideoOutput(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, m_video,
            [video = m_video](const QVideoFrame& frame) { video->setFrame(frame.toImage()); });

    auto* screenHolder = new QWidget;
    m_screen = new QStackedLayout(screenHolder);
    m_screen->addWidget(m_video);
    m_screen->addWidget(m_message);

    auto* barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    barLayout->addWidget(m_play);
    barLayout->addWidget(m_position, 1);
    barLayout->addWidget(m_time);
    m_play->setFlat(true);
    // Fixing the bar's height gives controllerBarHeight, and with it contentSizeForMovie, the same
    // figure before and after the window is shown.
    m_bar->setFixedHeight(m_bar->sizeHint().height());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(screenHolder, 1);
    layout->addWidget(m_bar);

    // Single-shot: started for each file and stopped once the media loads, an error is shown or
    // the window closes.
    m_loadingWatch->setSingleShot(true);
    m_loadingWatch->setInterval(kLoadingPatienceMs);
    connect(m_loadingWatch, &QTimer::timeout, this, [this] {
        // Only a player still loading is timed out; any other status at that point leaves the
        // screen as it is.
        if (m_player->mediaStatus() == QMediaPlayer::LoadingMedia)
            showError(Strings::text("PreviewWindow1"));
    });
    connect(m_play, &QPushButton::clicked, this, [this] {
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        else
            m_player->play();
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &PreviewWindow::updatePlayButton);
    connect(m_player, &QMediaPlayer::durationChanged, this,
            [this](qint64 duration) { m_position->setRange(0, int(duration)); });
    connect(m_player, &QMediaPlayer::positionChanged, this, &PreviewWindow::updatePosition);
    // Only user drags seek: setValue does not emit sliderMoved, so updatePosition's updates do not
    // feed back into the player.
    connect(m_position, &QSlider::sliderMoved, m_player,
            [this](int position) { m_player->setPosition(position); });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { showError(text); });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            showError(Strings::text("PreviewWindow2"));
        else if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
            m_loadingWatch->stop();
    });
    updatePlayButton();
}

PreviewWindow::~PreviewWindow() {
    // The player hands its sink a last frame and reports its last states while it is being destroyed: it
    // goes first, while this window is still whole, and with nobody listening.
    m_player->disconnect();
    m_sink->disconnect();
    delete m_player;
}

int PreviewWindow::controllerBarHeight() const {
    return m_bar->height();
}

QSize PreviewWindow::contentSizeForMovie(const QSize& movieSize) const {
    return {movieSize.width(), movieSize.height() + controllerBarHeight()};
}

QImage PreviewWindow::shownFrame() const {
    return m_video->frame();
}

QString PreviewWindow::errorText() const {
    // Empty while the picture is showing; the message text counts only once showError has switched
    // to it.
    return m_screen->currentWidget() == m_message ? m_message->text() : QString();
}

void PreviewWindow::previewFile(const QString& path) {
    setWindowTitle(QFileInfo(path).fileName());
    m_screen->setCurrentWidget(m_video);
    m_message->clear();
    // Clears the previous movie's picture and message so stale content does not remain while the
    // new file loads.
    m_video->setFrame({});

    // The size used when the toolbox cannot open the file or finds no video track.
    QSize movieSize(320, 240);
    try {
        const auto movie = MovieToolbox::openMovie(path);
        if (movie->hasVideo())
            movieSize = movie->box();
    } catch (const std::exception&) {
        // Not a movie the toolbox can read: the player says why once it tries.
    }

    // Resize so the content holds the movie and the bar, keeping the window's bottom-left corner in place.
    const QRect before = geometry();
    const QSize content = contentSizeForMovie(movieSize);
    // For a visible window the top moves: with the bottom at 700 and a new content height of 300,
    // the top becomes 701 - 300 = 401.
    if (isVisible())
        setGeometry(before.left(), before.bottom() + 1 - content.height(), content.width(), content.height());
    else
        resize(content);

    m_player->setSource(QUrl::fromLocalFile(path));
    // Restarted for each file, so the patience counts from this source being set.
    m_loadingWatch->start();
    show();
    raise();
    activateWindow();
    m_player->play();
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    // A closed window stops its loading watch, so it never later shows a loading error.
    m_player->pause();
    m_loadingWatch->stop();
    event->accept();
}

void PreviewWindow::showError(const QString& text) {
    m_loadingWatch->stop();
    // Stopping the watch first keeps a later timeout from replacing this text with the loading
    // message.
    m_player->stop();
    m_message->setText(text);
    m_screen->setCurrentWidget(m_message);
}

void PreviewWindow::updatePosition(qint64 position) {
    // While the user holds the slider the player's position does not move it; the time label still
    // follows.
    if (!m_position->isSliderDown())
        m_position->setValue(int(position));
    // Milliseconds become whole seconds by truncation: 61999 ms is passed as 61.
    m_time->setText(secondesToMencoderFormat(int(position / 1000)));
}

void PreviewWindow::updatePlayButton() {
    const bool playing = m_player->playbackState() == QMediaPlayer::PlayingState;
    // Shows the pause icon while playing and the play icon otherwise, from the style's standard
    // icons.
    m_play->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}
