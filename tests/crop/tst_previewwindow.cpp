// The preview window playing real movies: its size, its bar, pausing on close, and files it cannot play.
#include "AlertRecorder.h"
#include "MovieFixtures.h"
#include "TestSettings.h"
#include "app/KestraneCTRL.h"
#include "crop/PreviewWindow.h"
#include "platform/NotificationCenter.h"

#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMediaPlayer>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

class TestPreviewWindow final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_movie;

private slots:
    void initTestCase();
    void sizedToTheMovie_data();
    void sizedToTheMovie();
    void bottomLeftCornerKept();
    void closingPauses();
    void rotatedMovieStandsUpright_data();
    void rotatedMovieStandsUpright();
    void unplayableFileSaysSo();
    void previewThisFileWithoutSource();
    void destroyedWhilePlaying_data();
    void destroyedWhilePlaying();
};

void TestPreviewWindow::initTestCase() {
    TestSettings::isolate();
    MovieFixtures::MovieSpec request;
    request.fileName = QStringLiteral("preview me.mov");
    request.videoCodec = QStringLiteral("mjpeg");
    request.pixelFormat = QStringLiteral("yuvj420p");
    request.seconds = 3;
    m_movie = MovieFixtures::make(m_folder.path(), request);
    QVERIFY(!m_movie.isEmpty());
}

void TestPreviewWindow::sizedToTheMovie_data() {
    QTest::addColumn<QSize>("movie");
    QTest::newRow("320 x 240") << QSize(320, 240);
    QTest::newRow("720 x 576") << QSize(720, 576);
}

void TestPreviewWindow::sizedToTheMovie() {
    QFETCH(QSize, movie);
    MovieFixtures::MovieSpec request;
    request.fileName = QStringLiteral("size.mov");
    request.width = movie.width();
    request.height = movie.height();
    request.seconds = 1;
    request.audioRate = 0;
    const QString path = MovieFixtures::make(m_folder.path(), request);
    PreviewWindow window;
    window.previewFile(path);
    QTRY_VERIFY(window.isVisible());
    // The picture is shown pixel for pixel, with the play bar below it and nothing else around.
    const auto* picture = window.findChild<QWidget*>(QStringLiteral("previewQT"));
    QVERIFY(picture);
    QCOMPARE(picture->size(), movie);
    QVERIFY(window.controllerBarHeight() > 0);
    QCOMPARE(window.size(), QSize(movie.width(), movie.height() + window.controllerBarHeight()));
}

void TestPreviewWindow::bottomLeftCornerKept() {
    PreviewWindow window;
    window.previewFile(m_movie);
    window.move(100, 100);
    QTRY_VERIFY(window.isVisible());
    const QPoint bottomLeft = window.geometry().bottomLeft();
    MovieFixtures::MovieSpec request;
    request.fileName = QStringLiteral("taller.mov");
    request.width = 160;
    request.height = 400;
    request.seconds = 1;
    request.audioRate = 0;
    window.previewFile(MovieFixtures::make(m_folder.path(), request));
    QCOMPARE(window.geometry().bottomLeft(), bottomLeft);
    QCOMPARE(window.width(), 160);
}

void TestPreviewWindow::closingPauses() {
    PreviewWindow window;
    window.previewFile(m_movie);
    QTRY_COMPARE_WITH_TIMEOUT(window.player()->playbackState(), QMediaPlayer::PlayingState, 10000);
    // The pictures reach the screen: a frame of the test pattern, not a black one.
    QTRY_VERIFY_WITH_TIMEOUT(!window.shownFrame().isNull(), 10000);
    const QImage frame = window.shownFrame();
    QCOMPARE(frame.size(), QSize(320, 240));
    int colourful = 0;
    for (int x = 0; x < frame.width(); x += 8) {
        const QColor pixel = frame.pixelColor(x, frame.height() / 2);
        colourful += pixel.saturation() > 100 && pixel.value() > 100 ? 1 : 0;
    }
    QVERIFY2(colourful > 10, qPrintable(QString::number(colourful)));
    window.close();
    QCOMPARE(window.player()->playbackState(), QMediaPlayer::PausedState);
    QCOMPARE(window.player()->source().toLocalFile(), m_movie); // still loaded
}

void TestPreviewWindow::rotatedMovieStandsUpright_data() {
    QTest::addColumn<int>("clockwise");
    QTest::addColumn<QPoint>("redCorner"); // where the stored top-left corner is shown: 0 or 1 each
    QTest::newRow("portrait phone") << 90 << QPoint(1, 0);
    QTest::newRow("upside down") << 180 << QPoint(1, 1);
    QTest::newRow("three quarters") << 270 << QPoint(0, 1);
}

// A phone's portrait movie plays upright, in a window of its displayed shape.
void TestPreviewWindow::rotatedMovieStandsUpright() {
    QFETCH(int, clockwise);
    QFETCH(QPoint, redCorner);
    const QString path = m_folder.filePath(QStringLiteral("turned%1.mov").arg(clockwise));
    QVERIFY(MovieFixtures::runFfmpeg(
        {"-f", "lavfi", "-i", "color=c=blue:s=160x96:r=25:d=2,drawbox=x=0:y=0:w=40:h=24:color=red:t=fill",
         "-c:v", "libx264", "-pix_fmt", "yuv420p", path}));
    QVERIFY(MovieFixtures::setDisplayRotation(path, clockwise));
    const QSize shown = clockwise % 180 ? QSize(96, 160) : QSize(160, 96);

    PreviewWindow window;
    window.previewFile(path);
    // The bar keeps the window from growing narrower than its buttons.
    QCOMPARE(window.height(), window.contentSizeForMovie(shown).height());
    QTRY_VERIFY_WITH_TIMEOUT(!window.shownFrame().isNull(), 10000);
    const QImage frame = window.shownFrame();
    QCOMPARE(frame.size(), shown);
    const auto isRed = [&frame](int x, int y) {
        const QColor colour = frame.pixelColor(x, y);
        return colour.red() > 200 && colour.blue() < 60;
    };
    const int right = shown.width() - 5;
    const int bottom = shown.height() - 5;
    QVERIFY(isRed(redCorner.x() ? right : 4, redCorner.y() ? bottom : 4));
    QVERIFY(!isRed(redCorner.x() ? 4 : right, redCorner.y() ? 4 : bottom));
}

void TestPreviewWindow::unplayableFileSaysSo() {
    const QString broken = m_folder.filePath(QStringLiteral("broken.mov"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'k'));
    file.close();
    PreviewWindow window;
    window.previewFile(broken);
    QTRY_VERIFY_WITH_TIMEOUT(!window.errorText().isEmpty(), 15000);
}

// A movie chosen in the search window plays at once, while the main form stays as it was.
void TestPreviewWindow::previewThisFileWithoutSource() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    NotificationCenter::shared().post(QStringLiteral("previewThisFile"), {{"path", m_movie}});
    PreviewWindow* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<PreviewWindow*>(widget); preview && preview->isVisible())
            window = preview;
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("preview me.mov"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->shownFrame().isNull(), 10000);
    QCOMPARE(window->shownFrame().size(), QSize(320, 240));
    QVERIFY(alerts.shown.isEmpty());
    QCOMPARE(controller.mainWindow()->findChild<QLabel*>(QStringLiteral("nameField"))->text(),
             QStringLiteral("--"));
    window->close();
}

void TestPreviewWindow::destroyedWhilePlaying_data() {
    QTest::addColumn<bool>("closedFirst");
    QTest::newRow("destroyed as it plays, as on quitting") << false;
    QTest::newRow("closed, then destroyed") << true;
}

// The player's last frame and states arrive while it is destroyed: they must not reach a half-destroyed
// window (the sanitizer build of the suite sees what a plain build might survive).
void TestPreviewWindow::destroyedWhilePlaying() {
    QFETCH(bool, closedFirst);
    auto* window = new PreviewWindow;
    window->previewFile(m_movie);
    QTRY_VERIFY_WITH_TIMEOUT(!window->shownFrame().isNull(), 10000);
    QCOMPARE(window->player()->playbackState(), QMediaPlayer::PlayingState);
    if (closedFirst)
        window->close();
    QPointer<QMediaPlayer> player = window->player();
    delete window;
    QVERIFY(player.isNull());
    QTest::qWait(200); // anything the player's threads still had to deliver
}

QTEST_MAIN(TestPreviewWindow)
#include "tst_previewwindow.moc"
