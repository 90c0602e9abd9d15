// A source arriving in the main window: dropped, opened, refused or questioned, and the form it leaves.
#include "AlertRecorder.h"
#include "MovieFixtures.h"
#include "ReferenceMovie.h"
#include "TestSettings.h"
#include "app/KestraneCTRL.h"
#include "app/MainToolbarItems.h"
#include "formats/SourceKinds.h"
#include "intake/DragImgView.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Looks a child widget up by object name anywhere under the main window. A missing name ends the
// whole run with qFatal, because QVERIFY returns from the function that contains it and so cannot
// be used in a function that returns a value.
template <typename T> T* field(KestraneCTRL& controller, const char* name) {
    auto* widget = controller.mainWindow()->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no field %s", name);
    return widget;
}

// Only for QLabel fields; any other widget type under that name ends the run through field().
QString text(KestraneCTRL& controller, const char* name) {
    return field<QLabel>(controller, name)->text();
}

// Drops a file on the main window's picture as a file manager does: a file URL.
void dropOn(KestraneCTRL& controller, const QString& path) {
    // The same picture widget that droppedMovieFillsTheForm drives by hand. Only the first URL of
    // a drop is loaded, and here there is just one.
    auto* picture = field<DragImgView>(controller, "filmPreview");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &enter);
    // The enter event must be accepted, which proves the picture takes file URLs with a copy
    // action. The drop is then sent straight to the widget, outside any real drag.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &drop);
}

} // namespace

// Each test builds its own KestraneCTRL and AlertRecorder. Alerts are then recorded rather than
// shown, and their answers are taken from `answers` in order.
class TestSourceIntake final : public QObject {
    Q_OBJECT

private:
    // Holds the fixture movies and every scratch file that the tests write. QTemporaryDir deletes
    // it when the test object is destroyed.
    QTemporaryDir m_folder;
    QString m_h264;      // 640x360, 2 s, 48 kHz sound
    QString m_silentRle; // qtrle, no sound: not directly readable
    QString m_dv;        // PAL DV

    // Same qFatal reasoning as field(): the helper returns the path, so a fixture that could not
    // be made stops the run instead of failing a single check.
    QString movie(const MovieFixtures::MovieSpec& request) {
        const QString path = MovieFixtures::make(m_folder.path(), request);
        if (path.isEmpty())
            qFatal("could not make %s", qPrintable(request.fileName));
        return path;
    }

private slots:
    void initTestCase();
    void init() { TestSettings::clearDefaults(); }

    void droppedMovieFillsTheForm();
    void dropOfOtherFiles_data();
    void dropOfOtherFiles();
    void movieKindsAccepted_data();
    void movieKindsAccepted();
    void soundOnlyMovieRefused_data();
    void soundOnlyMovieRefused();
    void unreadableSourceResetsTheForm();
    void missingFfmpegIsNamed();
    void dvIntermediateNotice_data();
    void dvIntermediateNotice();
    void referenceMovieQuestion_data();
    void referenceMovieQuestion();
    void referenceMovieCopiedAndLoaded();
    void openPanelAnalysesAfterItCloses();
    void newSourceReplacesTheOld();
};

// Runs once, before any test. The three fixtures are shared by every test, while init() clears the
// defaults before each one.
void TestSourceIntake::initTestCase() {
    TestSettings::isolate();
    Strings::install(*QCoreApplication::instance(), QStringLiteral("en"));
    QVERIFY(m_folder.isValid());
    MovieFixtures::MovieSpec h264;
    // The name mixes shell-sensitive characters and a non-ASCII letter. A path that was expanded
    // by a shell or lost its encoding would then fail the exact loadedSourcePath comparison
    // further down.
    h264.fileName = QStringLiteral("Beach walk at dawn, $HOME `x` 'q' été.mov");
    h264.width = 640;
    h264.height = 360;
    h264.videoCodec = QStringLiteral("libx264");
    h264.pixelFormat = QStringLiteral("yuv420p");
    h264.audioCodec = QStringLiteral("aac");
    m_h264 = movie(h264);
    MovieFixtures::MovieSpec rle;
    rle.fileName = QStringLiteral("animation.mov");
    rle.videoCodec = QStringLiteral("qtrle");
    // audioRate 0 gives a movie with no sound, so withAudio goes off when it is loaded. Width and
    // height are left at the MovieFixtures defaults.
    rle.audioRate = 0;
    rle.seconds = 1;
    m_silentRle = movie(rle);
    MovieFixtures::MovieSpec dv;
    dv.fileName = QStringLiteral("camera.dv");
    dv.width = 720;
    dv.height = 576;
    dv.videoCodec = QStringLiteral("dvvideo");
    dv.pixelFormat = QStringLiteral("yuv420p");
    dv.audioRate = 48000;
    dv.seconds = 1;
    // Two audio channels and the raw dv muxer. The file is then a bare DV stream with a .dv
    // extension.
    dv.extraArguments = {QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-f"),
                         QStringLiteral("dv")};
    m_dv = movie(dv);
}

void TestSourceIntake::droppedMovieFillsTheForm() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    // The logo is captured before the drop so that the later check can prove the still frame
    // replaced it.
    const QImage logo = field<DragImgView>(controller, "filmPreview")->image();

    // Dropped on the picture as a file manager drops: a file URL.
    auto* picture = field<DragImgView>(controller, "filmPreview");
    QMimeData mime;
    // Two files are dropped. Only the first is loaded, and the second raises no alert.
    mime.setUrls({QUrl::fromLocalFile(m_h264), QUrl::fromLocalFile(m_dv)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &drop);

    // The ternary guards first() against an empty list. When an alert did appear, its message
    // becomes the failure text.
    QVERIFY2(alerts.shown.isEmpty(), alerts.shown.isEmpty() ? "" : qPrintable(alerts.shown.first().message));
    QCOMPARE(controller.loadedSourcePath(), m_h264);
    // The name is shortened to its first seven and last seven characters joined by "...". The full
    // name stays available in the tooltip.
    QCOMPARE(text(controller, "nameField"), QStringLiteral("Beach w...été.mov"));
    QCOMPARE(field<QLabel>(controller, "nameField")->toolTip(), QFileInfo(m_h264).fileName());
    QCOMPARE(text(controller, "dureeField"), QStringLiteral("00:00:02"));
    QCOMPARE(text(controller, "dimensionsField"), QStringLiteral("640 x 360 pixels"));
    QCOMPARE(text(controller, "framerateField"), QStringLiteral("25.00 fps"));
    QCOMPARE(text(controller, "codecField"), QStringLiteral("H264"));
    QVERIFY(!field<QLabel>(controller, "codecField")->styleSheet().contains(QLatin1String("red")));
    QVERIFY(text(controller, "bitrateField").endsWith(QLatin1String(" kbit/s")));
    // withAudio is switched on because this source carries AAC sound.
    QVERIFY(Defaults::shared().boolValue(QStringLiteral("withAudio")));
    QVERIFY(!field<QCheckBox>(controller, "dvInter")->isChecked());
    QVERIFY(!field<QProgressBar>(controller, "analyseSpin")->isVisible());
    // The still frame replaces the logo, at the movie's natural size.
    QCOMPARE(picture->image().size(), QSize(640, 360));
    QVERIFY(picture->image() != logo);
    // Output size from the source, rounded down to multiples of 16; bitrate from the 700 MB target.
    QCOMPARE(field<QLineEdit>(controller, "dimWidth")->text(), QStringLiteral("640"));
    // 640 is exactly 40 x 16 and stays as it is. 360 / 16 = 22.5 rounds down to 22, and 22 x 16 =
    // 352.
    QCOMPARE(field<QLineEdit>(controller, "dimHeight")->text(), QStringLiteral("352"));
    // Integer arithmetic: 700 * 8290 = 5803000, divided by 2 is 2901500, and less 128 is 2901372.
    QCOMPARE(field<QLineEdit>(controller, "bitrateVideoField")->text(),
             QString::number(700 * 8290 / 2 - 128));
    // The toolbar follows, and the close command takes it all back.
    QVERIFY(controller.toolbar()->actionForIdentifier(MainToolbarItems::kClose)->isEnabled());
    QVERIFY(controller.toolbar()->actionForIdentifier(MainToolbarItems::kPreview)->isEnabled());
    // closeMe empties the form again: the codec label goes back to "--" and the Close toolbar
    // action is disabled.
    controller.closeMe();
    QVERIFY(!controller.toolbar()->actionForIdentifier(MainToolbarItems::kClose)->isEnabled());
    QCOMPARE(text(controller, "codecField"), QStringLiteral("--"));
}

void TestSourceIntake::dropOfOtherFiles_data() {
    QTest::addColumn<QString>("fileName");
    // Each row writes a small text file under that name. Only the last extension is considered, so
    // "clip.MKV.txt" is refused just like "notes.txt".
    QTest::newRow("text file") << "notes.txt";
    QTest::newRow("sound file") << "song.m4a";
    QTest::newRow("movie extension inside the name") << "clip.MKV.txt";
}

void TestSourceIntake::dropOfOtherFiles() {
    QFETCH(QString, fileName);
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    // A DV source is loaded first, so the test can show that the refused file leaves it in place.
    NotificationCenter::shared().post(QStringLiteral("newFileOpen"), {{"path", m_dv}});
    QCOMPARE(controller.loadedSourcePath(), m_dv);
    const QString other = m_folder.filePath(fileName);
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a movie");
    file.close();
    const int beeps = Alerts::beepCount();
    NotificationCenter::shared().post(QStringLiteral("newFileOpen"), {{"path", other}});
    // A refusal both beeps once and shows one alert. The alert lists the accepted extensions from
    // SourceKinds, starting ".mov, .qt, .dv, .mp4".
    QCOMPARE(Alerts::beepCount(), beeps + 1);
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL1"));
    QCOMPARE(alerts.shown.first().informative,
             Strings::text("KestraneCTRL2").arg(SourceKinds::extensionList()));
    QVERIFY(alerts.shown.first().informative.contains(QLatin1String(".mov, .qt, .dv, .mp4")));
    // The loaded source stays.
    QCOMPARE(controller.loadedSourcePath(), m_dv);
    QCOMPARE(text(controller, "dimensionsField"), QStringLiteral("720 x 576 pixels"));
}

void TestSourceIntake::movieKindsAccepted_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("original");
    // An empty list makes a byte copy. Otherwise ffmpeg rewraps the streams without re-encoding,
    // into the container that -f names.
    QTest::addColumn<QStringList>("rewrap"); // ffmpeg's output options for a copy of the H.264 movie
    QTest::addColumn<QSize>("size");
    const QSize h264Size(640, 360);
    // Extensions in upper and mixed case are accepted like lower case.
    QTest::newRow(".MOV") << "CLIP.MOV"
                          << "h264" << QStringList{} << h264Size;
    QTest::newRow(".DV") << "CAMERA.DV"
                         << "dv" << QStringList{} << QSize(720, 576);
    QTest::newRow(".MKV") << "HOLIDAY.MKV"
                          << "h264" << QStringList{"-f", "matroska"} << h264Size;
    QTest::newRow(".Mp4") << "phone.Mp4"
                          << "h264" << QStringList{"-f", "mp4"} << h264Size;
    QTest::newRow(".M2TS") << "00001.M2TS"
                           << "h264" << QStringList{"-f", "mpegts"} << h264Size;
    QTest::newRow(".qt") << "old.qt"
                         << "h264" << QStringList{"-f", "mov"} << h264Size;
}

void TestSourceIntake::movieKindsAccepted() {
    QFETCH(QString, fileName);
    QFETCH(QString, original);
    QFETCH(QStringList, rewrap);
    const QString path = m_folder.filePath(fileName);
    // The file is removed first because QFile::copy fails when the destination already exists.
    // This also discards a file left by an earlier run.
    QFile::remove(path);
    const QString source = original == QLatin1String("dv") ? m_dv : m_h264;
    if (rewrap.isEmpty())
        QVERIFY(QFile::copy(source, path));
    else
        QVERIFY(
            MovieFixtures::runFfmpeg(QStringList{"-i", source, "-c", "copy"} + rewrap + QStringList{path}));
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    dropOn(controller, path);
    QVERIFY2(alerts.shown.isEmpty(),
             alerts.shown.isEmpty() ? "" : qPrintable(alerts.shown.first().informative));
    QCOMPARE(controller.loadedSourcePath(), path);
    // These names are short, so nameField shows them whole.
    QCOMPARE(text(controller, "nameField"), fileName);
    QFETCH(QSize, size);
    QCOMPARE(text(controller, "dimensionsField"),
             QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height()));
    QCOMPARE(text(controller, "framerateField"), QStringLiteral("25.00 fps"));
    // The still frame replaces the logo.
    QCOMPARE(field<DragImgView>(controller, "filmPreview")->image().size(), size);
}

void TestSourceIntake::soundOnlyMovieRefused_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("encoding");
    QTest::newRow("AAC in .mp4") << "song.mp4" << QStringList{"-c:a", "aac"};
    QTest::newRow("Opus in .MKV") << "SONG.MKV" << QStringList{"-c:a", "libopus", "-f", "matroska"};
}

void TestSourceIntake::soundOnlyMovieRefused() {
    QFETCH(QString, fileName);
    QFETCH(QStringList, encoding);
    const QString path = m_folder.filePath(fileName);
    QFile::remove(path);
    // lavfi's sine source gives one second of a 48 kHz tone with no video stream at all. The
    // container still carries an accepted movie extension.
    QVERIFY(MovieFixtures::runFfmpeg(QStringList{"-f", "lavfi", "-i", "sine=sample_rate=48000:duration=1"} +
                                     encoding + QStringList{path}));
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    dropOn(controller, path);
    QCOMPARE(alerts.shown.size(), 1);
    // Refused with the same heading as an unreadable source, and with its own explanation
    // underneath.
    QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL3"));
    QCOMPARE(alerts.shown.first().informative, Strings::text("KestraneCTRL55"));
    QVERIFY(controller.loadedSourcePath().isEmpty());
    QCOMPARE(text(controller, "dureeField"), QStringLiteral("--"));
}

void TestSourceIntake::unreadableSourceResetsTheForm() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    const QString garbage = m_folder.filePath(QStringLiteral("noise.mov"));
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file has a .mov name, so the extension check passes; its contents of one byte repeated
    // 4096 times then fail analysis.
    file.write(QByteArray(4096, '\x5a'));
    file.close();
    // Sent through openSpotFile rather than newFileOpen. The outcome is the same alert and an
    // empty form.
    NotificationCenter::shared().post(QStringLiteral("openSpotFile"), {{"path", garbage}});
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL3"));
    QVERIFY(controller.loadedSourcePath().isEmpty());
    QCOMPARE(text(controller, "dureeField"), QStringLiteral("--"));
    // The busy indicator is hidden again after a failed analysis, not only after a successful one.
    QVERIFY(!field<QProgressBar>(controller, "analyseSpin")->isVisible());
}

void TestSourceIntake::missingFfmpegIsNamed() {
    QTemporaryDir resources;
    const QByteArray previous = qgetenv("KESTRANE_RESOURCES_DIR");
    // Pointing the resources folder at an empty directory leaves no ffmpeg to run. The alert must
    // name the exact path where ffmpeg was looked for.
    qputenv("KESTRANE_RESOURCES_DIR", QFile::encodeName(resources.path()));
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    controller.fileAnalysis(m_h264);
    // The variable is restored before any check. A failing QCOMPARE returns at once, and would
    // otherwise leave the empty folder in effect for the tests that follow.
    qputenv("KESTRANE_RESOURCES_DIR", previous);
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL50"));
    QVERIFY(
        alerts.shown.first().informative.contains(QDir(resources.path()).filePath(QStringLiteral("ffmpeg"))));
    QVERIFY(controller.loadedSourcePath().isEmpty());
}

void TestSourceIntake::dvIntermediateNotice_data() {
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("hiddenAfter");
    // answer 1 is OK and leaves the notice on; answer 0 is the don't-show-again choice, which sets
    // HideAlertDV.
    QTest::newRow("OK keeps showing it") << false << 1 << false;
    QTest::newRow("don't show again") << false << 0 << true;
    QTest::newRow("hidden: no notice, still switched on") << true << 1 << true;
}

void TestSourceIntake::dvIntermediateNotice() {
    QFETCH(bool, hidden);
    QFETCH(int, answer);
    QFETCH(bool, hiddenAfter);
    if (hidden)
        Defaults::shared().setBool(QStringLiteral("HideAlertDV"), true);
    AlertRecorder alerts;
    alerts.answers << answer;
    KestraneCTRL controller;
    controller.awakeFromNib();
    controller.fileAnalysis(m_silentRle);
    QCOMPARE(text(controller, "codecField"), QStringLiteral("Animation"));
    // A codec that cannot be read directly is shown in red, and the intermediate conversion is
    // switched on, even when the notice itself is hidden.
    QVERIFY(field<QLabel>(controller, "codecField")->styleSheet().contains(QLatin1String("red")));
    QVERIFY(field<QCheckBox>(controller, "dvInter")->isChecked());
    QCOMPARE(alerts.shown.size(), hidden ? 0 : 1);
    if (!hidden)
        QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL32"));
    QCOMPARE(Defaults::shared().boolValue(QStringLiteral("HideAlertDV")), hiddenAfter);
    // No sound in the source: none in the output.
    QVERIFY(!Defaults::shared().boolValue(QStringLiteral("withAudio")));
    // A readable source next switches it off again.
    controller.fileAnalysis(m_h264);
    QVERIFY(!field<QCheckBox>(controller, "dvInter")->isChecked());
}

void TestSourceIntake::referenceMovieQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stillLoaded");
    // answer 0 refuses the copy and empties the form. answer 1 accepts it, but the empty
    // save-panel answer queued in the test cancels the save, and the reference movie stays loaded.
    QTest::newRow("cancel resets the form") << 0 << false;
    QTest::newRow("copy, then cancel the save panel") << 1 << true;
}

void TestSourceIntake::referenceMovieCopiedAndLoaded() {
    const QString reference = m_folder.filePath(QStringLiteral("ref copy.mov"));
    QFile::remove(reference);
    QVERIFY(ReferenceMovie::make(m_h264, reference));
    const QString copy = m_folder.filePath(QStringLiteral("ref copy (self-contained).mov"));
    QFile::remove(copy);
    AlertRecorder alerts;
    alerts.answers << 1;
    // The save panel's answer is queued before analysis starts. Answering 1 to the question then
    // copies to this path without a real panel.
    FilePanels::queueTestAnswer(copy);
    KestraneCTRL controller;
    controller.awakeFromNib();
    controller.fileAnalysis(reference);
    // The copy runs on its own; when it ends, the copy is analysed as the new source.
    QTRY_COMPARE_WITH_TIMEOUT(controller.loadedSourcePath(), copy, 60000);
    QCOMPARE(text(controller, "dimensionsField"), QStringLiteral("640 x 360 pixels"));
    QCOMPARE(text(controller, "codecField"), QStringLiteral("H264"));
    QCOMPARE(alerts.shown.size(), 1); // only the question: the copy is not a reference movie
}

void TestSourceIntake::referenceMovieQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, stillLoaded);
    const QString reference = m_folder.filePath(QStringLiteral("reference.mov"));
    QFile::remove(reference);
    QVERIFY(ReferenceMovie::make(m_h264, reference));
    AlertRecorder alerts;
    alerts.answers << answer;
    FilePanels::queueTestAnswer(QString());
    KestraneCTRL controller;
    controller.awakeFromNib();
    controller.fileAnalysis(reference);
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL46"));
    QCOMPARE(alerts.shown.first().alternateButton, Strings::text("updateControl6"));
    QCOMPARE(controller.loadedSourcePath().isEmpty(), !stillLoaded);
    const QList<FilePanels::PanelSpec> panels = FilePanels::takeShownPanels();
    QCOMPARE(panels.size(), answer == 1 ? 1 : 0);
    if (answer == 1) {
        // The proposed name is the source's base name followed by a localized suffix in
        // parentheses, kept in the source's folder.
        QCOMPARE(panels.first().proposedFileName,
                 QStringLiteral("reference (%1).mov").arg(Strings::text("KestraneCTRL49")));
        QCOMPARE(QDir(panels.first().directory), QDir(m_folder.path()));
        QCOMPARE(panels.first().prompt, Strings::text("KestraneCTRL48"));
    }
}

void TestSourceIntake::openPanelAnalysesAfterItCloses() {
    AlertRecorder alerts;
    // The open panel will answer with the DV fixture.
    FilePanels::queueTestAnswer(m_dv);
    KestraneCTRL controller;
    controller.awakeFromNib();
    auto* spin = field<QProgressBar>(controller, "analyseSpin");
    bool busySeenBeforeAnalysis = false;
    connect(spin, &QProgressBar::valueChanged, this, [] {});
    controller.openMov();
    // The panel answers on the next turn of the event loop; the busy indicator shows before the analysis,
    // which runs on a later turn still.
    QTRY_VERIFY(spin->isVisible() || !controller.loadedSourcePath().isEmpty());
    busySeenBeforeAnalysis = spin->isVisible() && controller.loadedSourcePath().isEmpty();
    QVERIFY(busySeenBeforeAnalysis);
    QTRY_COMPARE(controller.loadedSourcePath(), m_dv);
    // The indicator is hidden once the source is loaded.
    QVERIFY(!spin->isVisible());
    QCOMPARE(text(controller, "codecField"), QStringLiteral("DV"));
}

void TestSourceIntake::newSourceReplacesTheOld() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    controller.fileAnalysis(m_dv);
    // The DV fixture carries sound, so withAudio is on before the silent movie is loaded.
    QVERIFY(Defaults::shared().boolValue(QStringLiteral("withAudio")));
    controller.fileAnalysis(m_silentRle);
    QCOMPARE(controller.loadedSourcePath(), m_silentRle);
    // The animation fixture sets no size, so these dimensions come from the MovieFixtures
    // defaults. They also show that nothing of the DV source remains.
    QCOMPARE(text(controller, "dimensionsField"), QStringLiteral("320 x 240 pixels"));
    QVERIFY(!Defaults::shared().boolValue(QStringLiteral("withAudio")));
}

// Creates the application object and runs the private slots in declaration order, calling init()
// before each test and running each _data row separately.
QTEST_MAIN(TestSourceIntake)
#include "tst_sourceintake.moc"
