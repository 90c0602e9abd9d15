// The self-contained copy run as the main window runs it: with stand-in Reframers that finish, fail, hang or
// print given progress, and with the real Reframer on a reference movie made here.
#include "AlertRecorder.h"
#include "MovieFixtures.h"
#include "ReferenceMovie.h"
#include "TestSettings.h"
#include "copy/CreateAutonome.h"
#include "platform/MovieToolbox.h"
#include "platform/NotificationCenter.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"

#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// The notification that init observes; each copy must post it exactly once when it ends.
const QString kAutonomeEnd = QStringLiteral("autonomeEnd");

// "media.mov", 160 x 120, to be referenced by a reference movie.
QString smallMovie(const QString& folder, double seconds) {
    // The result of MovieFixtures::make is returned as is; callers treat an empty path as failure.
    MovieFixtures::MovieSpec request;
    request.fileName = QStringLiteral("media.mov");
    request.width = 160;
    request.height = 120;
    request.seconds = seconds;
    return MovieFixtures::make(folder, request);
}

} // namespace

// Each test writes a shell script named Reframer (or uses the built one), starts a copy over a
// shown window and waits for the single end notification. The observer from init records that
// notification and releases the copy.
class TestCreateAutonome final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void finishedCopyBecomesTheSource_data();
    void finishedCopyBecomesTheSource();
    void progressReadings_data();
    void progressReadings();
    void cancelDeletesThePartialFile();
    void cancelLeavesTheFileItWasToReplace();
    void watchdogStopsForLackOfSpace();
    void failingToolIsToldAndLeavesNothing();
    void missingTool();
    void releasedMidCopy();
    void realReframerMakesASelfContainedCopy();
    void realReframerRefusesANonMovie();
    void realFailureLeavesTheFileItWasToReplace();

private:
    QString writeReframer(const QByteArray& body);
    CreateAutonome* newCopy();
    bool waitForEnd(int timeoutMs = 15000);

    // Shared by every test; writeReframer replaces the same "Reframer" script in it each time.
    QTemporaryDir m_dir;
    // Parent of the progress sheet; init creates and shows a new one for each test.
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<QObject> m_observer;
    std::unique_ptr<AlertRecorder> m_alerts;
    // Becomes null once the observer's deleteLater has run, which finishedCopyBecomesTheSource
    // waits for. If the copy is already gone, the delete in cleanup does nothing.
    QPointer<CreateAutonome> m_copy;
    // Each notification received is kept, so a second post makes waitForEnd fail.
    QList<UserInfo> m_ends;
    // Stays -1 unless an end arrives while the copy is still alive.
    double m_progressAtEnd = -1;
    bool m_sheetShownAtEnd = false;
};

void TestCreateAutonome::initTestCase() {
    TestSettings::isolate();
    QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
    QVERIFY(m_dir.isValid());
}

void TestCreateAutonome::init() {
    // Clears what the previous test recorded, so waitForEnd judges only this test's copy.
    m_ends.clear();
    m_progressAtEnd = -1;
    m_sheetShownAtEnd = false;
    m_window = std::make_unique<QWidget>();
    m_window->resize(500, 300);
    m_window->show();
    m_alerts = std::make_unique<AlertRecorder>();
    m_observer = std::make_unique<QObject>();
    // The main controller's way: note the end, then release the controller.
    NotificationCenter::shared().addObserver(m_observer.get(), kAutonomeEnd, [this](const UserInfo& info) {
        m_ends << info;
        if (m_copy) {
            m_progressAtEnd = m_copy->progress();
            m_sheetShownAtEnd = m_copy->progressWin() && m_copy->progressWin()->isVisible();
            m_copy->deleteLater();
        }
    });
}

void TestCreateAutonome::cleanup() {
    // Releases a copy still alive when a test stopped before its end, then removes the observer
    // and the window.
    delete m_copy;
    m_observer.reset();
    m_alerts.reset();
    m_window.reset();
}

QString TestCreateAutonome::writeReframer(const QByteArray& body) {
    const QString path = m_dir.filePath(QStringLiteral("Reframer"));
    // Removes the previous test's script before writing the new one.
    QFile::remove(path);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly) ||
        script.write("#!/bin/sh\nhere=\"$(dirname \"$0\")\"\n" + body) < 0)
        return {};
    // Without the owner execute bit, the script could not be started as a program.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

CreateAutonome* TestCreateAutonome::newCopy() {
    // Kept in the QPointer so the observer and cleanup can reach it.
    m_copy = new CreateAutonome;
    return m_copy;
}

bool TestCreateAutonome::waitForEnd(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // If no end arrives before the deadline, m_ends stays empty and the result is false.
    while (m_ends.isEmpty() && !deadline.hasExpired())
        QTest::qWait(20);
    // Nothing more may follow the one end, and the sheet has gone by then.
    QTest::qWait(50);
    // True only for exactly one end, with the sheet hidden and progress at 100 at that moment;
    // cancels and failures in this file are held to this too.
    return m_ends.size() == 1 && !m_sheetShownAtEnd && m_progressAtEnd == 100.0;
}

// Names with spaces, quotes, shell characters and non-ASCII letters; the args check shows each
// reaches Reframer as one unchanged argument.
void TestCreateAutonome::finishedCopyBecomesTheSource_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "clip.mov";
    QTest::newRow("spaces and brackets") << "my clip (self-contained).mov";
    QTest::newRow("quotes") << "Ann's \"best\" clip.mov";
    QTest::newRow("shell characters") << "$HOME `uname` ; rm -rf x.mov";
    QTest::newRow("non-ASCII") << "Été ünïcode 映画.mov";
}

void TestCreateAutonome::finishedCopyBecomesTheSource() {
    QFETCH(QString, name);
    // The script writes each argument to "args" followed by a NUL, and writes "$4", the fourth
    // argument, which the expected list shows to be the destination.
    const QString reframer = writeReframer(R"(
printf '%s\0' "$@" > "$here/args"
printf 'Exportation en cours : 0.0%%\n'
printf 'self-contained' > "$4"
printf 'Exportation en cours : 100.0%%\n'
)");
    const QString source = m_dir.filePath(QStringLiteral("source ") + name);
    const QString destination = m_dir.filePath(name);
    CreateAutonome* copy = newCopy();
    copy->setReframerPath(reframer);
    // Checks often, with a floor no disk is below.
    copy->setCheckInterval(20ms);
    copy->setFloorMiB(0);
    copy->startEnregistrement(m_window.get(), source, destination);
    // Right after the start, the sheet must be shown, window-modal and parented to the window.
    QVERIFY(copy->progressWin()->isVisible());
    QCOMPARE(copy->progressWin()->windowModality(), Qt::WindowModal);
    QCOMPARE(copy->progressWin()->parentWidget(), m_window.get());

    QVERIFY(waitForEnd());
    QCOMPARE(m_ends.first(), (UserInfo{{"path", destination}}));
    QVERIFY(QFileInfo::exists(destination));
    QVERIFY(m_alerts->shown.isEmpty());
    QFile args(m_dir.filePath(QStringLiteral("args")));
    QVERIFY(args.open(QIODevice::ReadOnly));
    // printf ends the last argument with a NUL too, so the split gives a final empty element,
    // hence the trailing "".
    QCOMPARE(args.readAll().split('\0'),
             (QList<QByteArray>{"-i", source.toUtf8(), "-o", destination.toUtf8(), "-f", "same", ""}));
    // Released by the observer, as the main controller does.
    QTRY_VERIFY(m_copy.isNull());
    QFile::remove(destination);
}

void TestCreateAutonome::progressReadings_data() {
    // The rows cover upper-case marker text, a missing percent sign, a value of 250 read as 100.0,
    // the latest of two lines, and a marker split across two writes.
    QTest::addColumn<QByteArray>("printing");
    QTest::addColumn<double>("progress");
    QTest::newRow("tenths") << QByteArray("printf 'Exportation en cours : 45.5%%\\n'") << 45.5;
    QTest::newRow("capitals") << QByteArray("printf 'EXPORTATION EN COURS : 45.5%%\\n'") << 45.5;
    QTest::newRow("hundred and a point") << QByteArray("printf 'Exportation en cours : 100.0\\n'") << 100.0;
    QTest::newRow("above 100") << QByteArray("printf 'Exportation en cours : 250\\n'") << 100.0;
    QTest::newRow("two lines: the latest")
        << QByteArray("printf 'Exportation en cours : 20.0%%\\nExportation en cours : 30.0%%\\n'") << 30.0;
    QTest::newRow("marker split between writes")
        << QByteArray("printf 'Exportation en co'; sleep 0.3; printf 'urs : 12.5%%\\n'") << 12.5;
}

void TestCreateAutonome::progressReadings() {
    QFETCH(QByteArray, printing);
    QFETCH(double, progress);
    // A "go" left over from an earlier row would let the script finish before the progress is
    // read.
    QFile::remove(m_dir.filePath(QStringLiteral("go")));
    // The script prints, then waits for "go", so progress is read while the tool is still running.
    const QString reframer = writeReframer(printing + R"(
while [ ! -e "$here/go" ]; do sleep 0.05; done
printf 'self-contained' > "$4"
)");
    const QString destination = m_dir.filePath(QStringLiteral("progress.mov"));
    CreateAutonome* copy = newCopy();
    copy->setReframerPath(reframer);
    copy->startEnregistrement(m_window.get(), m_dir.filePath(QStringLiteral("ref.mov")), destination);
    QTRY_COMPARE(copy->progress(), progress);
    // The bar counts tenths of a percent: 45.5 gives 455 out of a maximum of 1000.
    QCOMPARE(copy->progressBar()->value(), qRound(progress * 10));
    QCOMPARE(copy->progressBar()->maximum(), 1000);
    QFile go(m_dir.filePath(QStringLiteral("go")));
    QVERIFY(go.open(QIODevice::WriteOnly));
    go.close();
    QVERIFY(waitForEnd());
    QCOMPARE(m_ends.first().value(QStringLiteral("path")), destination);
    QFile::remove(destination);
}

void TestCreateAutonome::cancelDeletesThePartialFile() {
    const QString reframer = writeReframer(R"(
printf 'Exportation en cours : 10.0%%\n'
printf 'partial' > "$4"
sleep 60
)");
    const QString destination = m_dir.filePath(QStringLiteral("cancelled copy.mov"));
    CreateAutonome* copy = newCopy();
    copy->setReframerPath(reframer);
    copy->startEnregistrement(m_window.get(), m_dir.filePath(QStringLiteral("ref.mov")), destination);
    QTRY_COMPARE(copy->progress(), 10.0);
    QTRY_VERIFY(QFileInfo::exists(destination));
    QVERIFY(copy->isRunning());
    // Screenshots are taken only when the variable is set; the 300 ms wait lets the sheet paint
    // first.
    if (const QByteArray shots = qgetenv("KESTRANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
        QTest::qWait(300);
        copy->progressWin()->grab().save(QString::fromLocal8Bit(shots) +
                                         QStringLiteral("/copy-progress-sheet.png"));
        m_window->screen()->grabWindow(0).save(QString::fromLocal8Bit(shots) +
                                               QStringLiteral("/copy-progress-screen.png"));
    }

    QElapsedTimer clock;
    clock.start();
    copy->progressWin()->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    QVERIFY(waitForEnd());
    QVERIFY(clock.elapsed() < 2500); // the tool was stopped, not waited for
    // A cancel ends with an empty path, no alert, and the partial destination removed.
    QCOMPARE(m_ends.first(), (UserInfo{{"path", ""}}));
    QVERIFY(!QFileInfo::exists(destination));
    QVERIFY(m_alerts->shown.isEmpty());
}

// The user agreed to replace an earlier copy, then cancelled: Reframer, writing under a name of its own,
// never touched that file, and it stays.
void TestCreateAutonome::cancelLeavesTheFileItWasToReplace() {
    // The script writes "$4.part", so the destination keeps its earlier content.
    const QString reframer = writeReframer(R"(
printf 'Exportation en cours : 10.0%%\n'
printf 'partial' > "$4.part"
sleep 60
)");
    const QString destination = m_dir.filePath(QStringLiteral("earlier copy.mov"));
    QFile earlier(destination);
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("the earlier copy") > 0);
    earlier.close();
    CreateAutonome* copy = newCopy();
    copy->setReframerPath(reframer);
    copy->startEnregistrement(m_window.get(), m_dir.filePath(QStringLiteral("ref.mov")), destination);
    QTRY_COMPARE(copy->progress(), 10.0);
    copy->progressWin()->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    QVERIFY(waitForEnd());
    QCOMPARE(m_ends.first(), (UserInfo{{"path", ""}}));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("the earlier copy"));
    // The test removes the script's ".part" file itself, so later tests start clean.
    QFile::remove(destination + QStringLiteral(".part"));
}

void TestCreateAutonome::watchdogStopsForLackOfSpace() {
    const QString reframer = writeReframer(R"(
printf 'Exportation en cours : 10.0%%\n'
printf 'partial' > "$4"
sleep 60
)");
    const QString destination = m_dir.filePath(QStringLiteral("too big.mov"));
    CreateAutonome* copy = newCopy();
    copy->setReframerPath(reframer);
    // A check every 100 ms against the 1e12 MiB floor stops the copy once the partial file exists.
    copy->setCheckInterval(100ms);
    // A floor above any free space.
    copy->setFloorMiB(1e12);
    copy->startEnregistrement(m_window.get(), m_dir.filePath(QStringLiteral("ref.mov")), destination);
    QTRY_VERIFY(QFileInfo::exists(destination));
    QVERIFY(waitForEnd());
    // Lack of space is reported through "pathAlert" in the notification, not through an alert; the
    // partial file is still deleted.
    QCOMPARE(m_ends.first(), (UserInfo{{"path", ""}, {"pathAlert", destination}}));
    QVERIFY(!QFileInfo::exists(destination));
    QVERIFY(m_alerts->shown.isEmpty());
}

void TestCreateAutonome::failingToolIsToldAndLeavesNothing() {
    // The script writes a partial file and a line to stderr, then exits with status 1.
    const QString reframer = writeReframer(R"(
printf 'Exportation en cours : 40.0%%\n'
printf 'partial' > "$4"
echo 'Reframer: the media of track 1 cannot be found' >&2
exit 1
)");
    const QString destination = m_dir.filePath(QStringLiteral("failed.mov"));
    CreateAutonome* copy = newCopy();
    copy->setReframerPath(reframer);
    copy->startEnregistrement(m_window.get(), m_dir.filePath(QStringLiteral("ref.mov")), destination);
    QVERIFY(waitForEnd());
    QCOMPARE(m_ends.first(), (UserInfo{{"path", ""}}));
    QVERIFY(!QFileInfo::exists(destination));
    // Exactly one alert is shown; its informative text must carry the tool's stderr line.
    QCOMPARE(m_alerts->shown.size(), 1);
    QCOMPARE(m_alerts->shown.first().message, Strings::text("CreateAutonome2"));
    QVERIFY(m_alerts->shown.first().informative.contains(
        QStringLiteral("Reframer: the media of track 1 cannot be found")));
}

void TestCreateAutonome::missingTool() {
    const QString destination = m_dir.filePath(QStringLiteral("never.mov"));
    CreateAutonome* copy = newCopy();
    // The path does not exist, yet one end is still posted, with progress at 100, and the alert
    // names the path.
    copy->setReframerPath(m_dir.filePath(QStringLiteral("no such Reframer")));
    copy->startEnregistrement(m_window.get(), m_dir.filePath(QStringLiteral("ref.mov")), destination);
    QVERIFY(waitForEnd());
    QCOMPARE(m_ends.first(), (UserInfo{{"path", ""}}));
    QVERIFY(!QFileInfo::exists(destination));
    QCOMPARE(m_alerts->shown.size(), 1);
    QVERIFY(m_alerts->shown.first().informative.contains(QStringLiteral("no such Reframer")));
}

void TestCreateAutonome::releasedMidCopy() {
    const QString reframer = writeReframer(R"(
printf 'partial' > "$4"
sleep 60
)");
    const QString destination = m_dir.filePath(QStringLiteral("quit while copying.mov"));
    CreateAutonome* copy = newCopy();
    copy->setReframerPath(reframer);
    copy->startEnregistrement(m_window.get(), m_dir.filePath(QStringLiteral("ref.mov")), destination);
    QTRY_VERIFY(QFileInfo::exists(destination));
    QPointer<QDialog> sheet = copy->progressWin();
    // Deleting the copy mid-run must remove the partial file and the sheet, and must post no end.
    delete copy;
    QVERIFY(!QFileInfo::exists(destination));
    QVERIFY(sheet.isNull());
    // Gives any late notification 100 ms to arrive before checking that none did.
    QTest::qWait(100);
    QVERIFY(m_ends.isEmpty());
}

void TestCreateAutonome::realReframerMakesASelfContainedCopy() {
    const QString reframer = ResourcesDir::path(QStringLiteral("Reframer"));
    // The real-tool tests are skipped where no executable Reframer is found in the resources
    // folder.
    if (!QFileInfo(reframer).isExecutable())
        QSKIP("Reframer is not built in the Resources folder");
    QTemporaryDir folder;
    const QString media = smallMovie(folder.path(), 2);
    QVERIFY(!media.isEmpty());
    const QString reference = folder.filePath(QStringLiteral("reference.mov"));
    QVERIFY(ReferenceMovie::make(media, reference));
    QVERIFY(MovieToolbox::openMovie(reference)->isReferenceMovie());
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("Sortie films"))));
    // The output goes in a subfolder, with an apostrophe, double quotes, a "$" and accented
    // letters in its name.
    const QString destination = folder.filePath(QStringLiteral("Sortie films/l'été \"copie\" $x.mov"));

    CreateAutonome* copy = newCopy();
    copy->startEnregistrement(m_window.get(), reference, destination);
    QVERIFY(waitForEnd(60000));
    QCOMPARE(m_ends.first(), (UserInfo{{"path", destination}}));
    QVERIFY(m_alerts->shown.isEmpty());

    // The copy plays without the original media.
    QVERIFY(QFile::rename(media, folder.filePath(QStringLiteral("moved away.mov"))));
    const auto movie = MovieToolbox::openMovie(destination);
    QVERIFY(!movie->isReferenceMovie());
    // The 2-second media must give 50 frames at 160 x 120.
    QCOMPARE(movie->frameCount(), 50);
    QCOMPARE(movie->box(), QSize(160, 120));
    // ffmpeg must decode the whole copy with only error-level messages enabled, and succeed.
    QVERIFY(MovieFixtures::runFfmpeg({"-v", "error", "-i", destination, "-f", "null", "-"}));
    // Hidden files count too, so a temporary file left beside the copy would fail this check.
    QVERIFY(
        QDir(folder.filePath(QStringLiteral("Sortie films"))).entryList(QDir::Files | QDir::Hidden).size() ==
        1);
}

void TestCreateAutonome::realReframerRefusesANonMovie() {
    const QString reframer = ResourcesDir::path(QStringLiteral("Reframer"));
    if (!QFileInfo(reframer).isExecutable())
        QSKIP("Reframer is not built in the Resources folder");
    // A text file with a .mov name, which the real tool must refuse.
    const QString notAMovie = m_dir.filePath(QStringLiteral("notes.mov"));
    QFile notes(notAMovie);
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("these are notes, not a movie\n") > 0);
    notes.close();
    const QString destination = m_dir.filePath(QStringLiteral("notes copy.mov"));
    CreateAutonome* copy = newCopy();
    copy->startEnregistrement(m_window.get(), notAMovie, destination);
    QVERIFY(waitForEnd(30000));
    QCOMPARE(m_ends.first(), (UserInfo{{"path", ""}}));
    QVERIFY(!QFileInfo::exists(destination));
    QCOMPARE(m_alerts->shown.size(), 1);
    // The single alert's informative text must mention Reframer.
    QVERIFY(m_alerts->shown.first().informative.contains(QStringLiteral("Reframer")));
}

void TestCreateAutonome::realFailureLeavesTheFileItWasToReplace() {
    const QString reframer = ResourcesDir::path(QStringLiteral("Reframer"));
    if (!QFileInfo(reframer).isExecutable())
        QSKIP("Reframer is not built in the Resources folder");
    // A reference movie whose media has gone, to be copied over an earlier copy the user chose to replace.
    QTemporaryDir folder;
    const QString media = smallMovie(folder.path(), 1);
    QVERIFY(!media.isEmpty());
    const QString reference = folder.filePath(QStringLiteral("reference.mov"));
    QVERIFY(ReferenceMovie::make(media, reference));
    const QString destination = folder.filePath(QStringLiteral("reference (copy).mov"));
    // Renaming the media to the destination both removes the reference's media and puts an earlier
    // file where the copy would go.
    QVERIFY(QFile::rename(media, destination));
    QFile earlier(destination);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    const QByteArray earlierBytes = earlier.readAll();
    earlier.close();

    CreateAutonome* copy = newCopy();
    copy->startEnregistrement(m_window.get(), reference, destination);
    QVERIFY(waitForEnd(30000));
    QCOMPARE(m_ends.first(), (UserInfo{{"path", ""}}));
    QCOMPARE(m_alerts->shown.size(), 1);
    QVERIFY2(m_alerts->shown.first().informative.contains(QStringLiteral("cannot be found")),
             qPrintable(m_alerts->shown.first().informative));
    // Reframer never touched it: it is there as it was, and nothing else is left in the folder.
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    // The failed copy leaves the earlier file's bytes unchanged.
    QCOMPARE(earlier.readAll(), earlierBytes);
    // Sorted by name, only the earlier file and the reference remain; no partial or temporary file
    // is left.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("reference (copy).mov"), QStringLiteral("reference.mov")}));
}

QTEST_MAIN(TestCreateAutonome)
#include "tst_createautonome.moc"
