// Launching a conversion from the main window: the checks and their alert, the save panel, the refusal of
// the source as destination, and real jobs that leave their file and no project folder.
#include "AlertRecorder.h"
#include "MovieFixtures.h"
#include "TestSettings.h"
#include "app/KestraneCTRL.h"
#include "pipeline/EncodeWin.h"
#include "pipeline/EncodingProcess.h"
#include "pipeline/LaunchChecks.h"
#include "platform/Defaults.h"
#include "platform/DockIcon.h"
#include "platform/PanelFolders.h"
#include "platform/Strings.h"
#include "ui_EncodeWin.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Same lookup as in the keyboard tests, taking a plain C string for the name; a missing control
// ends the whole run through qFatal.
template <typename T> T* field(KestraneCTRL& controller, const char* name) {
    auto* widget = controller.mainWindow()->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no field %s", name);
    return widget;
}

// Runs ffprobe on a file and returns its JSON output, waiting up to 30 seconds; if ffprobe fails
// or prints nothing that parses, the object is empty and later comparisons fail on the missing
// values.
QJsonObject probe(const QString& path) {
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_streams"),
                   QStringLiteral("-show_format"), QStringLiteral("-of"), QStringLiteral("json"), path});
    ffprobe.waitForFinished(30000);
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

// Whether no job window is left working. A finished job's window stays to say how the job ended: it is
// closed here, as its user would.
bool noJobWindowLeft() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<EncodeWin*>(widget);
        if (!window || !window->isVisible())
            continue;
        // A visible job window with its close button hidden is still working, so the caller's wait
        // goes on; a window showing the button has finished and is closed.
        if (!window->form().closeBTN->isVisible())
            return false;
        window->close();
    }
    return true;
}

} // namespace

class TestLaunch final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_source;

    // QCOMPARE in a void helper returns only from the helper: a source that fails to load marks
    // the test failed while the caller goes on.
    void load(KestraneCTRL& controller) {
        controller.fileAnalysis(m_source);
        QCOMPARE(controller.loadedSourcePath(), m_source);
    }

private slots:
    void initTestCase();
    void init() { TestSettings::clearDefaults(); }

    void checksRefuseTogether_data();
    void checksRefuseTogether();
    void cancelledSavePanelKeepsTheForm();
    void sourceAsDestinationRefused();
    void existingDestinationKeptOnCancel_data();
    void existingDestinationKeptOnCancel();
    void existingDestinationReplaced();
    void destinationFolderRefused_data();
    void destinationFolderRefused();
    void savePanelStartsBesideTheSource();
    void jobRunsToTheEnd_data();
    void jobRunsToTheEnd();
};

void TestLaunch::initTestCase() {
    TestSettings::isolate();
    Strings::install(*QCoreApplication::instance(), QStringLiteral("en"));
    // Set once, before any job of the case starts, so every launch here runs with the same process
    // timing.
    EncodingProcess::setTiming({500, 200, 500});
    MovieFixtures::MovieSpec request;
    // The name mixes an apostrophe, double quotes and a dollar sign, and later tests expect it
    // back unchanged in the proposed name, e.g. with ".avi" in place of ".mov".
    request.fileName = QStringLiteral("holiday's \"best\" $bits.mov");
    request.seconds = 2;
    request.audioRate = 44100;
    // Two sound channels in the source, which jobRunsToTheEnd checks again in each output that has
    // sound.
    request.extraArguments = {QStringLiteral("-ac"), QStringLiteral("2")};
    m_source = MovieFixtures::make(m_folder.path(), request);
    QVERIFY(!m_source.isEmpty());
}

void TestLaunch::checksRefuseTogether_data() {
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("bitrate");
    QTest::addColumn<QStringList>("keys");
    // The first row has no source, no width and a bitrate of "0" and expects three texts; the
    // other two each refuse one dimension with a single text.
    QTest::newRow("no source, no width, no bitrate")
        << false << ""
        << "480"
        << "0" << QStringList{"KestraneCTRL7", "KestraneCTRL8", "KestraneCTRL10"};
    QTest::newRow("width 700") << true << "700"
                               << "576"
                               << "1000" << QStringList{"KestraneCTRL9"};
    QTest::newRow("height 570") << true << "720"
                                << "570"
                                << "1000" << QStringList{"KestraneCTRL9"};
}

void TestLaunch::checksRefuseTogether() {
    QFETCH(bool, loaded);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, bitrate);
    QFETCH(QStringList, keys);
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    if (loaded)
        load(controller);
    Defaults::shared().setBool(QStringLiteral("byTaille"), false);
    field<QLineEdit>(controller, "dimWidth")->setText(width);
    field<QLineEdit>(controller, "dimHeight")->setText(height);
    field<QLineEdit>(controller, "bitrateVideoField")->setText(bitrate);
    // One click gives one alert: every failed check adds its text to the informative part, and no
    // save panel is shown.
    field<QPushButton>(controller, "launchButton")->click();
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL6"));
    QString expected;
    for (const QString& key : keys)
        expected += Strings::text(key.toLatin1().constData());
    QCOMPARE(alerts.shown.first().informative, expected);
    QVERIFY(alerts.shown.first().critical);
    QVERIFY(FilePanels::takeShownPanels().isEmpty());
    // The form keeps what the user typed.
    QCOMPARE(field<QLineEdit>(controller, "dimWidth")->text(), width);
}

void TestLaunch::cancelledSavePanelKeepsTheForm() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    load(controller);
    // An empty answer stands for a cancelled panel.
    FilePanels::queueTestAnswer(QString());
    field<QPushButton>(controller, "launchButton")->click();
    // Waits until the panel took the answer; the short wait after it lets anything the cancel set
    // off run before the checks.
    QTRY_VERIFY(!FilePanels::hasQueuedTestAnswers());
    QTest::qWait(20);
    const auto panels = FilePanels::takeShownPanels();
    QCOMPARE(panels.size(), 1);
    QCOMPARE(panels.first().prompt, Strings::text("KestraneCTRL24"));
    // The proposed name keeps the source's base name, quotes and dollar sign included, with ".avi"
    // in place of ".mov".
    QCOMPARE(panels.first().proposedFileName, QStringLiteral("holiday's \"best\" $bits.avi"));
    QCOMPARE(controller.loadedSourcePath(), m_source);
    QVERIFY(noJobWindowLeft());
}

void TestLaunch::sourceAsDestinationRefused() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    // A .mov output name is the source itself once ".avi" is... not appended: choose MP4 and a name that
    // already ends in ".mp4" pointing at a link to the source.
    const QString link = m_folder.filePath(QStringLiteral("same.mp4"));
    // The link is another path to the same file, so comparing the two path strings alone would not
    // find it equal to the source.
    QVERIFY(QFile::link(m_source, link));
    load(controller);
    auto* container = field<QComboBox>(controller, "typeFile");
    // Index 1 of typeFile is the MP4 container, as the ".mp4" name proposed in
    // savePanelStartsBesideTheSource shows.
    container->setCurrentIndex(1);
    FilePanels::queueTestAnswer(link);
    field<QPushButton>(controller, "launchButton")->click();
    QTRY_COMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().informative, Strings::text(kDestinationIsSourceKey));
    QCOMPARE(controller.loadedSourcePath(), m_source);
    // The link is removed before the size check; the source must still have content after the
    // refusal.
    QFile::remove(link);
    const QFileInfo untouched(m_source);
    QVERIFY(untouched.size() > 0);
}

void TestLaunch::existingDestinationKeptOnCancel_data() {
    QTest::addColumn<int>("container");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    // "clip" with container 0 is written as "clip.avi"; "clip.MP4" already ends in the MP4
    // extension despite the capitals; "clip.avi" with MP4 becomes "clip.avi.mp4".
    QTest::newRow("name without extension") << 0 << "clip"
                                            << "clip.avi";
    QTest::newRow("extension in capitals") << 1 << "clip.MP4"
                                           << "clip.MP4";
    QTest::newRow("another container's extension") << 1 << "clip.avi"
                                                   << "clip.avi.mp4";
}

void TestLaunch::existingDestinationKeptOnCancel() {
    QFETCH(int, container);
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    // The destination folder lies under the case's folder, with a space in its name.
    QTemporaryDir folder(m_folder.filePath(QStringLiteral("out XXXXXX")));
    QFile older(QDir(folder.path()).filePath(existing));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("the user's older movie");
    older.close();
    AlertRecorder alerts;
    alerts.answers = {0}; // Cancel
    KestraneCTRL controller;
    controller.awakeFromNib();
    load(controller);
    field<QComboBox>(controller, "typeFile")->setCurrentIndex(container);
    FilePanels::queueTestAnswer(QDir(folder.path()).filePath(typed));
    field<QPushButton>(controller, "launchButton")->click();
    QTRY_COMPARE(alerts.shown.size(), 1);
    // The question names the file that would be written and the detail names its folder, both
    // taken from the row.
    QCOMPARE(alerts.shown.first().message, Strings::text(kReplaceQuestionKey).arg(existing));
    QCOMPARE(alerts.shown.first().informative, Strings::text(kReplaceDetailKey).arg(folder.path()));
    QCOMPARE(alerts.shown.first().defaultButton, Strings::text(kReplaceButtonKey));
    QCOMPARE(alerts.shown.first().alternateButton, Strings::text(kKeepButtonKey));
    // The panel leaves the question to the launch, which asks about the name it will write.
    QVERIFY(!FilePanels::takeShownPanels().first().confirmsOverwrite);
    // The short wait lets a launch that went on despite Cancel show its job window before the
    // checks.
    QTest::qWait(20);
    QCOMPARE(controller.loadedSourcePath(), m_source);
    QCOMPARE(field<QComboBox>(controller, "typeFile")->currentIndex(), container);
    QVERIFY(noJobWindowLeft());
    QVERIFY(older.open(QIODevice::ReadOnly));
    QCOMPARE(older.readAll(), QByteArray("the user's older movie"));
    // The folder must hold only the older file, hidden entries included, so a cancelled launch
    // left nothing behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{existing});
}

void TestLaunch::existingDestinationReplaced() {
    QTemporaryDir folder(m_folder.filePath(QStringLiteral("out XXXXXX")));
    const QString existing = QDir(folder.path()).filePath(QStringLiteral("clip.avi"));
    QFile older(existing);
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("the user's older movie");
    older.close();
    AlertRecorder alerts;
    alerts.answers = {1}; // Replace
    KestraneCTRL controller;
    controller.awakeFromNib();
    load(controller);
    // With no sound the result has a single video stream, which the stream count below relies on.
    Defaults::shared().setBool(QStringLiteral("withAudio"), false);
    // "clip" in the default container is written as "clip.avi", the file that already exists.
    FilePanels::queueTestAnswer(QDir(folder.path()).filePath(QStringLiteral("clip")));
    field<QPushButton>(controller, "launchButton")->click();
    // The form is reset once the job has started, which shows the Replace answer let the launch go
    // on.
    QTRY_VERIFY(controller.loadedSourcePath().isEmpty());
    QCOMPARE(alerts.shown.size(), 1);
    // Waits up to 90 seconds for the job to finish; the unchanged alert count then shows the job
    // itself raised no alert.
    QTRY_VERIFY_WITH_TIMEOUT(noJobWindowLeft(), 90000);
    QCOMPARE(alerts.shown.size(), 1);
    const QJsonArray streams = probe(existing).value(QStringLiteral("streams")).toArray();
    QCOMPARE(streams.size(), 1);
    // 320 is the width of the fixture movie, also expected from every job in jobRunsToTheEnd.
    QCOMPARE(streams.at(0).toObject().value(QStringLiteral("width")).toInt(), 320);
}

void TestLaunch::destinationFolderRefused_data() {
    QTest::addColumn<QString>("chosen"); // "TMP" is a folder of the test's own
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("key");
    // "gone" is never created, so the chosen file's folder is missing.
    QTest::newRow("missing folder") << "TMP/gone/clip"
                                    << "TMP/gone"
                                    << "LaunchChecks6";
    // Nobody, root included, creates files in /proc.
    QTest::newRow("folder no one writes in") << "/proc/clip"
                                             << "/proc"
                                             << "LaunchChecks7";
}

void TestLaunch::destinationFolderRefused() {
    QFETCH(QString, chosen);
    QFETCH(QString, folder);
    QFETCH(QString, key);
    QTemporaryDir temporary;
    // "TMP" in both columns becomes this test's own temporary folder, so the expected folder in
    // the text matches the chosen path.
    chosen.replace(QLatin1String("TMP"), temporary.path());
    folder.replace(QLatin1String("TMP"), temporary.path());
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    load(controller);
    Defaults::shared().setBool(QStringLiteral("byTaille"), false);
    field<QLineEdit>(controller, "bitrateVideoField")->setText(QStringLiteral("777"));
    // Counted before the launch: the refusal must beep exactly once along with its alert.
    const int beeps = Alerts::beepCount();
    FilePanels::queueTestAnswer(chosen);
    field<QPushButton>(controller, "launchButton")->click();
    QTRY_COMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL6"));
    QCOMPARE(alerts.shown.first().informative, Strings::text(key.toLatin1().constData()).arg(folder));
    QVERIFY(alerts.shown.first().critical);
    QCOMPARE(Alerts::beepCount(), beeps + 1);
    // Refused before the reset: the form still holds the source and what the user typed.
    QTest::qWait(20);
    QCOMPARE(controller.loadedSourcePath(), m_source);
    // The bitrate of 777 typed before the launch is still in its field.
    QCOMPARE(field<QLineEdit>(controller, "bitrateVideoField")->text(), QStringLiteral("777"));
    QVERIFY(noJobWindowLeft());
    // A refused destination is not remembered for the next save panel.
    QVERIFY(!Defaults::shared().has(QLatin1String(PanelFolders::kSavePanel)));
}

void TestLaunch::savePanelStartsBesideTheSource() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    load(controller);
    Defaults::shared().setBool(QStringLiteral("withAudio"), false);
    field<QComboBox>(controller, "typeFile")->setCurrentIndex(1);
    QTemporaryDir elsewhere(m_folder.filePath(QStringLiteral("elsewhere XXXXXX")));
    FilePanels::queueTestAnswer(QDir(elsewhere.path()).filePath(QStringLiteral("first")));
    field<QPushButton>(controller, "launchButton")->click();
    // The form resets once the job has started, before the panels are checked.
    QTRY_VERIFY(controller.loadedSourcePath().isEmpty());
    auto panels = FilePanels::takeShownPanels();
    QCOMPARE(panels.size(), 1);
    // The first time: beside the source, under the source's name.
    QCOMPARE(panels.first().directory, m_folder.path());
    QCOMPARE(panels.first().proposedFileName, QStringLiteral("holiday's \"best\" $bits.mp4"));
    // "first" gains the container's extension; the wait covers both the file appearing and the job
    // window finishing.
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo::exists(elsewhere.filePath(QStringLiteral("first.mp4"))) && noJobWindowLeft(), 90000);

    // After: where the last movie went, by this window or the next one.
    KestraneCTRL next;
    next.awakeFromNib();
    load(next);
    // The second launch is cancelled: only where its panel opens matters.
    FilePanels::queueTestAnswer(QString());
    field<QPushButton>(next, "launchButton")->click();
    QTRY_VERIFY(!FilePanels::hasQueuedTestAnswers());
    panels = FilePanels::takeShownPanels();
    QCOMPARE(panels.size(), 1);
    // The second panel opens where the first movie was written, not beside the source.
    QCOMPARE(panels.first().directory, elsewhere.path());
    // The next window opens with the output settings the last one had: MP4.
    QCOMPARE(panels.first().proposedFileName, QStringLiteral("holiday's \"best\" $bits.mp4"));
    // One recorder covers both windows: neither launch showed an alert.
    QVERIFY(alerts.shown.isEmpty());
}

void TestLaunch::jobRunsToTheEnd_data() {
    QTest::addColumn<int>("container");
    QTest::addColumn<int>("videoCodec");
    // The rows give pop-up indexes and the ffprobe names expected for the video codec, its tag and
    // the sound codec.
    QTest::addColumn<int>("audioItem"); // -1: no sound
    QTest::addColumn<bool>("constantQuality");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("codecName");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("audioName");
    QTest::newRow("MPEG-4 in AVI, no sound") << 0 << 0 << -1 << false << "avi"
                                             << "mpeg4"
                                             << "DX50"
                                             << "";
    QTest::newRow("XviD in AVI with MP3") << 0 << 1 << 0 << false << "avi"
                                          << "mpeg4"
                                          << "XVID"
                                          << "mp3";
    QTest::newRow("H.265 in MP4 at constant quality with AAC") << 1 << 3 << 1 << true << "mp4"
                                                               << "hevc"
                                                               << "hvc1"
                                                               << "aac";
    QTest::newRow("VP9 in WebM with Opus") << 3 << 5 << 0 << false << "webm"
                                           << "vp9"
                                           << "[0][0][0][0]"
                                           << "opus";
}

void TestLaunch::jobRunsToTheEnd() {
    QFETCH(int, container);
    QFETCH(int, videoCodec);
    QFETCH(int, audioItem);
    QFETCH(bool, constantQuality);
    QFETCH(QString, extension);
    QFETCH(QString, codecName);
    QFETCH(QString, tag);
    QFETCH(QString, audioName);
    // An audioItem of -1 means the job runs with no sound and the audio pop-up is left alone.
    const bool withAudio = audioItem >= 0;
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    load(controller);
    Defaults::shared().setBool(QStringLiteral("withAudio"), withAudio);
    Defaults::shared().setBool(QStringLiteral("byTaille"), false);
    // Chosen as a user does, so that the pop-ups follow each other.
    const auto choose = [](QComboBox* popUp, int index) {
        popUp->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so it is emitted here to run the same handlers.
        emit popUp->activated(index);
    };
    choose(field<QComboBox>(controller, "typeFile"), container);
    choose(field<QComboBox>(controller, "codecVideo"), videoCodec);
    if (withAudio)
        choose(field<QComboBox>(controller, "acodec"), audioItem);
    // With constant quality the bitrate is left at 0, which a launch at a bitrate refuses.
    field<QLineEdit>(controller, "bitrateVideoField")
        ->setText(constantQuality ? QStringLiteral("0") : QStringLiteral("400"));
    // Clicked after the bitrate is set to "0", so the quality choice decides the launch and the
    // zero bitrate is not refused.
    if (constantQuality)
        field<QRadioButton>(controller, "qualityCheck")->click();
    // A space and an accented letter in the folder name make the job handle such paths from start
    // to end.
    QTemporaryDir destinationFolder(m_folder.filePath(QStringLiteral("out é XXXXXX")));
    const QString chosen = QDir(destinationFolder.path()).filePath(QStringLiteral("result"));
    // The chosen name gains a dot and the row's extension, e.g. "result" with "mp4" becomes
    // "result.mp4".
    const QString written = chosen + QLatin1Char('.') + extension;
    FilePanels::queueTestAnswer(chosen);
    field<QPushButton>(controller, "launchButton")->click();

    // The form is reset as soon as the job starts; the job runs in its own window.
    QTRY_VERIFY(controller.loadedSourcePath().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(written) && noJobWindowLeft(), 90000);
    QVERIFY2(alerts.shown.isEmpty(),
             alerts.shown.isEmpty() ? "" : qPrintable(alerts.shown.first().informative));
    // Only the written file may remain; QTRY lets any files left by the job be removed after it
    // ends.
    QTRY_COMPARE(QDir(destinationFolder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{QFileInfo(written).fileName()});

    const QJsonObject info = probe(written);
    QJsonObject video;
    QJsonObject audio;
    const QJsonArray streams = info.value(QStringLiteral("streams")).toArray();
    // Each stream goes to video or audio by its codec_type, anything not video counting as audio;
    // with one of each, each object ends up holding its own stream.
    for (const QJsonValue& stream : streams) {
        const QJsonObject object = stream.toObject();
        (object.value(QStringLiteral("codec_type")).toString() == QLatin1String("video") ? video : audio) =
            object;
    }
    QCOMPARE(streams.size(), withAudio ? 2 : 1);
    QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), codecName);
    QCOMPARE(video.value(QStringLiteral("codec_tag_string")).toString(), tag);
    QCOMPARE(video.value(QStringLiteral("width")).toInt(), 320);
    QCOMPARE(video.value(QStringLiteral("height")).toInt(), 240);
    QCOMPARE(video.value(QStringLiteral("pix_fmt")).toString(), QStringLiteral("yuv420p"));
    if (withAudio) {
        QCOMPARE(audio.value(QStringLiteral("codec_name")).toString(), audioName);
        QCOMPARE(audio.value(QStringLiteral("channels")).toInt(), 2);
    }
    // ffprobe gives the duration as a string, parsed here to seconds.
    const double seconds = info.value(QStringLiteral("format"))
                               .toObject()
                               .value(QStringLiteral("duration"))
                               .toString()
                               .toDouble();
    // The output must last within 0.2 seconds of the 2-second source, e.g. 1.85 passes and 1.75
    // fails.
    QVERIFY2(qAbs(seconds - 2.0) < 0.2, qPrintable(QString::number(seconds)));
}

QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
