// The queue window and the ways movies reach the queue: many files and folders dropped on the main window or
// on the queue window, or chosen in the open panel; Add to Queue with its checks and its names that take
// nothing's place; rows removed and reordered by dragging; the queue's preferences.
#include "AlertRecorder.h"
#include "QueueDriving.h"
#include "TestSettings.h"
#include "app/MainToolbarItems.h"
#include "platform/FilePanels.h"
#include "platform/Strings.h"
#include "prefs/PrefsControl.h"
#include "prefs/QueuePrefs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace QueueDriving;

// Each private slot is one Qt Test case: initTestCase builds the fixtures once in m_folder, and
// init runs before every case, so each case starts from cleared defaults and an empty queue while
// sharing the same movies.
class TestQueueWindow final : public QObject {
    Q_OBJECT

private:
    // Holds every fixture of the class; QTemporaryDir removes it, with all it holds, when the test
    // object is destroyed.
    QTemporaryDir m_folder;
    QString m_first;  // 160x120
    QString m_second; // 160x120, no sound
    QString m_tree;   // a folder: a movie, a text file, a folder with a 320x240 movie
    QString m_broken; // a movie's name, but not a movie
    QString m_notes;  // not a movie's name

    // The controller of a fresh start, its queue window shown.
    static QueueWindow* queueWindowOf(KestraneCTRL& controller) {
        // The window is shown first, then fetched, so the pointer returned is the one on screen
        // and drops can be sent to its table.
        controller.showQueueWindow();
        return controller.queueWindow();
    }

private slots:
    void initTestCase();
    void init();

    void openedFromMenuAndToolbar();
    void manyFilesAdded_data();
    void manyFilesAdded();
    void addToQueueTakesFreeNames_data();
    void addToQueueTakesFreeNames();
    void addToQueueChecksAsConvertDoes();
    void removeOnlyWhatDoesNotRun();
    void rowsReorderedByDragging_data();
    void rowsReorderedByDragging();
    void preferences();
};

// Strings are installed in English so that every comparison with Strings::text below matches the
// text the windows show. The fixture names carry a comma, a dollar sign, backticks, quotes and
// accented letters, so every path through the queue must survive them.
void TestQueueWindow::initTestCase() {
    TestSettings::isolate();
    Strings::install(*QCoreApplication::instance(), QStringLiteral("en"));
    QVERIFY(m_folder.isValid());
    m_first = movie(m_folder.path(), QStringLiteral("First take, $HOME `x` 'q' été.mov"));
    // A one-second 160x120 movie with an audio rate of 0, so it has no sound; manyFilesAdded
    // checks that its job's settings carry no audio.
    MovieFixtures::MovieSpec silent;
    silent.fileName = QStringLiteral("second.mp4");
    silent.width = 160;
    silent.height = 120;
    silent.seconds = 1;
    silent.audioRate = 0;
    m_second = MovieFixtures::make(m_folder.path(), silent);
    // make returns an empty path when the movie could not be made, and every later case depends on
    // this file.
    QVERIFY(!m_second.isEmpty());
    m_tree = m_folder.filePath(QStringLiteral("Holiday tree"));
    // mkpath makes "Holiday tree" and its "Day 2" subfolder in one call, before the two movies are
    // written into them.
    QVERIFY(QDir().mkpath(m_tree + QStringLiteral("/Day 2")));
    movie(m_tree, QStringLiteral("a beach.mov"));
    movie(m_tree + QStringLiteral("/Day 2"), QStringLiteral("b market.avi"), 320, 240);
    // Three text files: list.txt sits inside the folder tree, broken.mov has a movie's extension
    // but not a movie's content, and notes.txt has neither; they give the refused cases of
    // manyFilesAdded.
    for (const QString& name : {QStringLiteral("Holiday tree/list.txt"), QStringLiteral("broken.mov"),
                                QStringLiteral("notes.txt")}) {
        QFile file(m_folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a movie at all\n");
    }
    m_broken = m_folder.filePath(QStringLiteral("broken.mov"));
    m_notes = m_folder.filePath(QStringLiteral("notes.txt"));
}

// Runs before every case: clears stored defaults and restarts from an empty queue. Only the top of
// m_folder is swept for .avi files, so "b market.avi" inside "Holiday tree/Day 2" is kept.
void TestQueueWindow::init() {
    TestSettings::clearDefaults();
    freshStart();
    // Converted movies of an earlier case would change the names given.
    for (const QString& name : QDir(m_folder.path()).entryList({"*.avi"}, QDir::Files))
        QFile::remove(m_folder.filePath(name));
}

// The queue window opens from the menu command, which has a shortcut, and from the toolbar item,
// which has an icon; the place it was moved to is stored and given back to a second controller.
void TestQueueWindow::openedFromMenuAndToolbar() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    auto* menuCommand = controller.mainWindow()->findChild<QAction*>(QStringLiteral("actionShowQueue"));
    QVERIFY(menuCommand);
    QVERIFY(!menuCommand->shortcut().isEmpty());
    menuCommand->trigger();
    QueueWindow* window = controller.queueWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), Strings::text("QueueWindow6"));
    // Closing hides the window; the same window is shown again by the toolbar item below.
    window->close();
    QVERIFY(!window->isVisible());
    QAction* item = controller.toolbar()->actionForIdentifier(MainToolbarItems::kQueue);
    QVERIFY(item);
    QVERIFY(!item->icon().isNull());
    QVERIFY(item->isEnabled());
    item->trigger();
    QVERIFY(window->isVisible());
    // Its place is kept for the next time.
    window->move(window->pos() + QPoint(30, 20));
    // Taken after the move, so the comparison below can only pass if the moved place, not the
    // first place, was stored.
    const QRect moved = window->geometry();
    window->close();
    QVERIFY(Defaults::shared().has(QLatin1String(QueueWindow::kPlaceKey)));
    // A second controller in the same process stands for the next start: it can only know the
    // place through the stored default.
    KestraneCTRL later;
    later.awakeFromNib();
    later.showQueueWindow();
    QCOMPARE(later.queueWindow()->geometry(), moved);
    QVERIFY(alerts.shown.isEmpty());
}

// Each row gives names relative to m_folder, the file expected in the main form (empty when
// nothing is loaded), the sources expected in the queue in order, and the names expected in the
// single refusal alert.
void TestQueueWindow::manyFilesAdded_data() {
    QTest::addColumn<QString>("way"); // "main window", "queue window", "open panel"
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QString>("loaded"); // into the main form
    QTest::addColumn<QStringList>("queued");
    QTest::addColumn<QStringList>("refused"); // named in the one alert at the end
    const QStringList all{"First take, $HOME `x` 'q' été.mov", "Holiday tree", "broken.mov", "notes.txt",
                          "second.mp4"};
    // On the main window the first movie is loaded into the form, and the rest, with the folder
    // opened into its two movies, go to the queue.
    QTest::newRow("dropped on the main window")
        << "main window" << all << "First take, $HOME `x` 'q' été.mov"
        << QStringList{"a beach.mov", "b market.avi", "second.mp4"} << QStringList{"broken.mov", "notes.txt"};
    // On the queue window nothing is loaded, so the first movie is queued too, ahead of the
    // folder's movies.
    QTest::newRow("dropped on the queue window")
        << "queue window" << all << ""
        << QStringList{"First take, $HOME `x` 'q' été.mov", "a beach.mov", "b market.avi", "second.mp4"}
        << QStringList{"broken.mov", "notes.txt"};
    // A folder alone: its first movie is loaded and the one in "Day 2" is queued; list.txt is not
    // a refusal, so no alert is expected.
    QTest::newRow("a folder alone on the main window")
        << "main window" << QStringList{"Holiday tree"} << "a beach.mov" << QStringList{"b market.avi"}
        << QStringList();
    // Through the open panel the first chosen movie, second.mp4, is loaded, the other movie is
    // queued and broken.mov is refused.
    QTest::newRow("chosen in the open panel")
        << "open panel" << QStringList{"second.mp4", "broken.mov", "First take, $HOME `x` 'q' été.mov"}
        << "second.mp4" << QStringList{"First take, $HOME `x` 'q' été.mov"} << QStringList{"broken.mov"};
}

void TestQueueWindow::manyFilesAdded() {
    QFETCH(QString, way);
    QFETCH(QStringList, given);
    QFETCH(QString, loaded);
    QFETCH(QStringList, queued);
    QFETCH(QStringList, refused);
    QStringList paths;
    for (const QString& name : given)
        paths << m_folder.filePath(name);

    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    // The same paths reach the program three ways: dropped on the main window's preview, dropped
    // on the queue table's viewport, or given as the open panel's answer.
    if (way == QLatin1String("main window")) {
        dropFiles(controller.mainWindow()->findChild<DragImgView*>(QStringLiteral("filmPreview")), paths);
    } else if (way == QLatin1String("queue window")) {
        QueueWindow* window = queueWindowOf(controller);
        dropFiles(window->table()->viewport(), paths);
    } else {
        // The panel that openMov shows returns these paths at once, with no dialog on screen.
        FilePanels::queueTestAnswer(paths);
        controller.openMov();
    }
    // The job count alone is not waited on: intake is then awaited until it reports it is no
    // longer adding, so any refusal alert has been recorded before the checks.
    QTRY_COMPARE_WITH_TIMEOUT(controller.queueRunner()->jobs().size(), queued.size(), kJobTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!controller.isAddingToQueue(), kJobTimeoutMs);
    QCOMPARE(sourceNames(*controller.queueRunner()), queued);
    // With nothing loaded, loadedSourcePath is empty and so is its file name, which matches the ""
    // of the queue window row.
    QCOMPARE(QFileInfo(controller.loadedSourcePath()).fileName(), loaded);
    QVERIFY(controller.queueWindow() && controller.queueWindow()->isVisible());
    // Nothing starts until asked.
    for (const QueueJob& job : controller.queueRunner()->jobs()) {
        QCOMPARE(job.state, QueueState::Waiting);
        // Beside its own source, with the form's container, under its own name.
        QCOMPARE(QFileInfo(job.destination()).absolutePath(), QFileInfo(job.source()).absolutePath());
        QVERIFY(QFileInfo(job.destination())
                    .completeBaseName()
                    .startsWith(QFileInfo(job.source()).completeBaseName()));
        // For "b market.avi", whose container is the same as the form's, the destination must
        // still take another name than its source while starting with "b market".
        QVERIFY(job.destination() != job.source());
        QVERIFY(job.destination().endsWith(QLatin1String(".avi")));
    }
    // Each movie keeps its own size and sound when the form's size is the loaded movie's own.
    const QList<QueueJob>& jobs = controller.queueRunner()->jobs();
    for (const QueueJob& job : jobs) {
        const QString name = QFileInfo(job.source()).fileName();
        // Checked only when a movie was loaded: b market keeps 320x240 although the loaded movie
        // is 160x120.
        if (name == QLatin1String("b market.avi") && !loaded.isEmpty())
            QCOMPARE(job.settings.value(QStringLiteral("dimensions")), QStringLiteral("320x240"));
        if (name == QLatin1String("second.mp4"))
            QVERIFY(!JobTerms::hasAudio(job.settings));
    }
    // The refused ones are named, together, in one alert.
    QStringList told;
    // Only alerts whose message is the refusal text are gathered; any other alert is left out of
    // the count.
    for (const AlertSpec& alert : std::as_const(alerts.shown))
        if (alert.message == Strings::text("QueueIntake4"))
            told << alert.informative;
    if (refused.isEmpty()) {
        QVERIFY(told.isEmpty());
    } else {
        // One alert names all the refused files together, and none of the queued ones.
        QCOMPARE(told.size(), 1);
        for (const QString& name : refused)
            QVERIFY2(told.first().contains(name), qPrintable(told.first()));
        for (const QString& name : queued)
            QVERIFY2(!told.first().contains(name), qPrintable(told.first()));
        QVERIFY(!told.first().contains(QLatin1String("list.txt"))); // inside a folder: simply not a movie
    }
}

// The expected names follow the three clicks in order. When a file already holds "second.avi" that
// name is skipped, so numbering starts at 2: second 2, second 3, second 4.
void TestQueueWindow::addToQueueTakesFreeNames_data() {
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("intoFolder");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("beside the source")
        << false << false << QStringList{"second.avi", "second 2.avi", "second 3.avi"};
    QTest::newRow("a file has the name")
        << true << false << QStringList{"second 2.avi", "second 3.avi", "second 4.avi"};
    QTest::newRow("into the queue's folder")
        << false << true << QStringList{"second.avi", "second 2.avi", "second 3.avi"};
}

void TestQueueWindow::addToQueueTakesFreeNames() {
    QFETCH(bool, fileThere);
    QFETCH(bool, intoFolder);
    QFETCH(QStringList, names);
    QTemporaryDir output;
    // Destinations go beside the source unless the queue's preferences name an output folder.
    const QString folder = intoFolder ? output.path() : m_folder.path();
    if (intoFolder)
        QueuePrefs::setOutputFolder(folder);
    const QString taken = QDir(folder).filePath(QStringLiteral("second.avi"));
    if (fileThere) {
        QFile file(taken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // This content is read back below, to show the user's file was neither overwritten nor
        // removed.
        file.write("the user's own file");
    }
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    controller.fileNotification({{QStringLiteral("path"), m_second}});
    QCOMPARE(controller.loadedSourcePath(), m_second);
    auto* add = controller.mainWindow()->findChild<QPushButton*>(QStringLiteral("addToQueueButton"));
    QVERIFY(add && add->isVisible());
    // The same source is queued three times; each click takes a name held neither by a file on
    // disk nor by an earlier job in the queue.
    for (int count = 0; count < 3; ++count)
        QTest::mouseClick(add, Qt::LeftButton);
    // If an alert was shown, its details are printed with the failure.
    QVERIFY2(alerts.shown.isEmpty(),
             alerts.shown.isEmpty() ? "" : qPrintable(alerts.shown.first().informative));
    QStringList destinations;
    for (const QString& destination : controller.queueRunner()->destinations()) {
        // The folder is made absolute the same way, so a relative or differently written path
        // cannot make the comparison fail.
        QCOMPARE(QFileInfo(destination).absolutePath(), QFileInfo(folder).absoluteFilePath());
        destinations << QFileInfo(destination).fileName();
    }
    QCOMPARE(destinations, names);
    // The form stays as it was, for more.
    QCOMPARE(controller.loadedSourcePath(), m_second);
    if (fileThere) {
        QFile file(taken);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the user's own file"));
        file.remove();
    }
    // The queue file holds them for the next start.
    const QueueFile::Contents stored = QueueFile::read(QueueFile::defaultPath());
    // All three jobs are in the queue file, the last one under the last free name.
    QCOMPARE(stored.jobs.size(), 3);
    QCOMPARE(QFileInfo(stored.jobs.last().destination()).fileName(), names.last());
}

// Add to Queue refuses the same inputs as converting: nothing loaded, then a video bitrate of 0.
// Both times the same alert is shown and no job is queued or stored.
void TestQueueWindow::addToQueueChecksAsConvertDoes() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    auto* add = controller.mainWindow()->findChild<QPushButton*>(QStringLiteral("addToQueueButton"));
    // Nothing loaded.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(alerts.shown.first().message, Strings::text("KestraneCTRL6"));
    QVERIFY(alerts.shown.first().informative.contains(Strings::text("KestraneCTRL7")));
    // A bitrate of nothing.
    controller.fileNotification({{QStringLiteral("path"), m_first}});
    controller.mainWindow()
        ->findChild<QLineEdit*>(QStringLiteral("bitrateVideoField"))
        ->setText(QStringLiteral("0"));
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(alerts.shown.size(), 2);
    QCOMPARE(alerts.shown.last().message, Strings::text("KestraneCTRL6"));
    QVERIFY(controller.queueRunner()->jobs().isEmpty());
    // Nothing was ever queued, so the queue file may not even have been written.
    QVERIFY(!QFile::exists(QueueFile::defaultPath()) ||
            QueueFile::read(QueueFile::defaultPath()).jobs.isEmpty());
}

// Three waiting jobs of the same source; one is removed with the button, one with the Delete key,
// and removals are stored.
void TestQueueWindow::removeOnlyWhatDoesNotRun() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    controller.fileNotification({{QStringLiteral("path"), m_second}});
    auto* add = controller.mainWindow()->findChild<QPushButton*>(QStringLiteral("addToQueueButton"));
    for (int count = 0; count < 3; ++count)
        QTest::mouseClick(add, Qt::LeftButton);
    QueueRunner& runner = *controller.queueRunner();
    QueueWindow* window = controller.queueWindow();
    // Ids are taken before any removal, since row indexes shift once a job is gone.
    const QString first = runner.jobs().at(0).id;
    const QString last = runner.jobs().at(2).id;
    QVERIFY(clickFor(window, first, "removeButton"));
    QCOMPARE(runner.jobs().size(), 2);
    QCOMPARE(runner.indexOf(first), -1);
    // The Delete key does the same, on the row that took the selection.
    window->selectJob(last);
    // The table takes focus before the key press, as it would after a click by the user.
    window->table()->setFocus();
    QTest::keyClick(window->table(), Qt::Key_Delete);
    QCOMPARE(runner.jobs().size(), 1);
    QCOMPARE(runner.indexOf(last), -1);
    // Stored, so a restart does not bring them back.
    QCOMPARE(QueueFile::read(QueueFile::defaultPath()).jobs.size(), 1);
    // Nothing selected: nothing to remove.
    window->selectJob({});
    QVERIFY(!button(window, "removeButton")->isEnabled());
    QVERIFY(!button(window, "pauseButton")->isEnabled());
    QVERIFY(!button(window, "openButton")->isEnabled());
}

// order lists which original row ends in each place. The moved job takes the place of the row it
// is dropped on: 0 onto 2 gives 1, 2, 0; 2 onto 0 gives 2, 0, 1.
void TestQueueWindow::rowsReorderedByDragging_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<QList<int>>("order"); // of the rows as they were
    QTest::newRow("first onto the last") << 0 << 2 << QList<int>{1, 2, 0};
    QTest::newRow("last onto the first") << 2 << 0 << QList<int>{2, 0, 1};
    QTest::newRow("middle onto the last") << 1 << 2 << QList<int>{0, 2, 1};
}

void TestQueueWindow::rowsReorderedByDragging() {
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(QList<int>, order);
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    controller.fileNotification({{QStringLiteral("path"), m_second}});
    auto* add = controller.mainWindow()->findChild<QPushButton*>(QStringLiteral("addToQueueButton"));
    for (int count = 0; count < 3; ++count)
        QTest::mouseClick(add, Qt::LeftButton);
    QueueRunner& runner = *controller.queueRunner();
    QStringList before;
    for (const QueueJob& job : runner.jobs())
        before << job.id;
    QueueWindow* window = controller.queueWindow();
    QTableView* table = window->table();
    // Until the window is exposed the rows have no real geometry, and visualRect would give no
    // point to drop on.
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // What the table drags, dropped in the middle of another row, as the mouse leaves it.
    window->selectJob(before.at(from));
    // The indexes of the selected row are encoded as the table would encode them for a drag; no
    // QDrag takes the data, so the unique_ptr owns and frees it.
    QModelIndexList dragged = table->selectionModel()->selectedIndexes();
    std::unique_ptr<QMimeData> mime(window->model()->mimeData(dragged));
    QVERIFY(mime);
    // The centre of the target row's second column, well inside the row, not on an edge between
    // rows.
    const QPoint point = table->visualRect(window->model()->index(onto, 1)).center();
    QDragEnterEvent enter(point, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table->viewport(), &enter);
    // If the enter event were refused, the view would ignore the move and drop that follow.
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(point, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table->viewport(), &move);
    QDropEvent drop(QPointF(point), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table->viewport(), &drop);

    QStringList expected;
    for (int row : order)
        expected << before.at(row);
    QStringList after;
    for (const QueueJob& job : runner.jobs())
        after << job.id;
    QCOMPARE(after, expected);
    QCOMPARE(window->model()->rowCount(), 3);
    // The moved job stays selected; the order is stored.
    QCOMPARE(window->selectedJobId(), before.at(from));
    QStringList stored;
    for (const QueueJob& job : QueueFile::read(QueueFile::defaultPath()).jobs)
        stored << job.id;
    QCOMPARE(stored, expected);
}

// Default of one job at once within 1 to 8, output beside the source; changes are stored, followed
// at once by the running queue, and read back by a new preferences window and a new controller.
void TestQueueWindow::preferences() {
    AlertRecorder alerts;
    KestraneCTRL controller;
    controller.awakeFromNib();
    QCOMPARE(controller.queueRunner()->maxRunning(), 1);
    PrefsControl prefs;
    prefs.startPrefs();
    auto* jobs = prefs.window()->findChild<QSpinBox*>(QStringLiteral("jobsAtOnce"));
    auto* beside = prefs.window()->findChild<QRadioButton*>(QStringLiteral("queueBesideSource"));
    auto* inFolder = prefs.window()->findChild<QRadioButton*>(QStringLiteral("queueInFolder"));
    auto* choose = prefs.window()->findChild<QPushButton*>(QStringLiteral("chooseQueueFolder"));
    auto* shown = prefs.window()->findChild<QLabel*>(QStringLiteral("queueFolderPath"));
    QVERIFY(jobs && beside && inFolder && choose && shown);
    QCOMPARE(jobs->value(), 1);
    QCOMPARE(jobs->minimum(), 1);
    QCOMPARE(jobs->maximum(), 8);
    QVERIFY(beside->isChecked());

    // Jobs at once: stored, and the running queue follows at once.
    jobs->setValue(3);
    QCOMPARE(Defaults::shared().intValue(QueuePrefs::kJobsAtOnceKey), 3);
    QCOMPARE(controller.queueRunner()->maxRunning(), 3);

    // A folder: asked for when none was chosen, a cancelled panel keeps "Beside the source".
    QTemporaryDir chosen;
    const QString odd = chosen.filePath(QStringLiteral("Sortie $x `y` été"));
    QVERIFY(QDir().mkpath(odd));
    // An empty answer stands for the user cancelling the folder panel.
    FilePanels::queueTestAnswer(QString());
    // Clicked near the left edge at half height, where the radio button's indicator is.
    QTest::mouseClick(inFolder, Qt::LeftButton, {}, QPoint(6, inFolder->height() / 2));
    // No folder had been chosen yet, so choosing "In folder" asks for one with exactly one panel.
    QCOMPARE(FilePanels::takeShownPanels().size(), 1);
    QTRY_VERIFY(beside->isChecked());
    QVERIFY(QueuePrefs::outputFolder().isEmpty());
    // A folder whose name holds a dollar sign, backticks and an accented letter.
    FilePanels::queueTestAnswer(odd);
    QTest::mouseClick(choose, Qt::LeftButton);
    QTRY_COMPARE(QueuePrefs::outputFolder(), odd);
    QVERIFY(inFolder->isChecked());
    QCOMPARE(shown->text(), QDir::toNativeSeparators(odd));
    // Going back to beside the source clears the stored folder, while the path stays shown for the
    // next choice of "In folder".
    QTest::mouseClick(beside, Qt::LeftButton, {}, QPoint(6, beside->height() / 2));
    QVERIFY(QueuePrefs::outputFolder().isEmpty());
    QTest::mouseClick(inFolder, Qt::LeftButton, {}, QPoint(6, inFolder->height() / 2));
    QCOMPARE(QueuePrefs::outputFolder(), odd); // the folder shown, without asking again

    // Shown as stored when the window opens again; a new start takes them.
    PrefsControl again;
    again.startPrefs();
    QCOMPARE(again.window()->findChild<QSpinBox*>(QStringLiteral("jobsAtOnce"))->value(), 3);
    QVERIFY(again.window()->findChild<QRadioButton*>(QStringLiteral("queueInFolder"))->isChecked());
    // A new controller stands for the next start and takes the stored jobs-at-once value.
    KestraneCTRL later;
    later.awakeFromNib();
    QCOMPARE(later.queueRunner()->maxRunning(), 3);
    QVERIFY(alerts.shown.isEmpty());
}

QTEST_MAIN(TestQueueWindow)
#include "tst_queuewindow.moc"
