// The queue as the window's table shows it: a row a job in the queue's order, the texts of each state, a
// failure's message and details, rows moved by drag and drop, and files dropped on it handed on.
#include "TestSettings.h"
#include "platform/Strings.h"
#include "queue/QueueRunner.h"
#include "queue/QueueTableModel.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

namespace {

// Builds a waiting-or-other job whose id is the given name and whose settings derive both paths
// from it, so for "city" the source is "/films/city.mov" and the destination "/out/city.mp4",
// which the column checks below rely on.
QueueJob job(const QString& name, QueueState state) {
    QueueJob job;
    job.id = name;
    job.state = state;
    job.settings = {{"source", "/films/" + name + ".mov"},
                    {"destination", "/out/" + name + ".mp4"},
                    {"extension", "MP4"},
                    {"videoCodec", "h264"},
                    {"dimensions", "640x352"},
                    {"nbPass", "1"},
                    {"debitVideo", "1200"}};
    return job;
}

// Lists the runner's job ids in queue order, the order every drop row compares against as a
// space-joined string.
QStringList order(const QueueRunner& runner) {
    QStringList ids;
    for (const QueueJob& queued : runner.jobs())
        ids << queued.id;
    return ids;
}

} // namespace

class TestQueueTableModel final : public QObject {
    Q_OBJECT

private slots:
    // Settings are isolated and English strings installed once before all tests, so state texts
    // such as "Interrupted, waiting" compare word for word.
    void initTestCase() {
        TestSettings::isolate();
        Strings::install(*QCoreApplication::instance(), QStringLiteral("en"));
    }

    void rowsFollowTheQueue();
    void stateTexts_data();
    void stateTexts();
    void failedRowTellsWhy();
    void rowMovedByDrop_data();
    void rowMovedByDrop();
    void filesDroppedAreHandedOn();
};

// The model reads the runner live: adding and removing jobs on the runner alone changes the row
// count, with no call on the model.
void TestQueueTableModel::rowsFollowTheQueue() {
    QueueRunner runner;
    QueueTableModel model(runner);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), int(QueueTableModel::ColumnCount));
    runner.add({job("beach", QueueState::Waiting), job("city", QueueState::Waiting)});
    QCOMPARE(model.rowCount(), 2);
    // Source and destination cells show only the file name, while the destination's tooltip keeps
    // the full path from the job's settings.
    QCOMPARE(model.index(1, QueueTableModel::SourceColumn).data().toString(), QStringLiteral("city.mov"));
    QCOMPARE(model.index(1, QueueTableModel::DestinationColumn).data().toString(),
             QStringLiteral("city.mp4"));
    QCOMPARE(model.index(1, QueueTableModel::DestinationColumn).data(Qt::ToolTipRole).toString(),
             QStringLiteral("/out/city.mp4"));
    // The settings cell is checked against settingsSummary of the same settings, so the summary's
    // wording is not fixed here, only that the model uses it.
    QCOMPARE(model.index(0, QueueTableModel::SettingsColumn).data().toString(),
             settingsSummary(runner.jobs().first().settings));
    QCOMPARE(model.jobId(1), QStringLiteral("city"));
    // jobId and rowOf are inverse lookups: row 1 gives "city" and "city" gives row 1.
    QCOMPARE(model.rowOf(QStringLiteral("city")), 1);
    QVERIFY(runner.remove(QStringLiteral("beach")));
    QCOMPARE(model.rowCount(), 1);
    // With "beach" removed, "city" moves up to row 0, and JobIdRole on the first column still
    // names it.
    QCOMPARE(model.index(0, 0).data(QueueTableModel::JobIdRole).toString(), QStringLiteral("city"));
}

void TestQueueTableModel::stateTexts_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("interrupted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasBar");
    // Only the Done row carries a percent, at 100; the interrupted flag changes the Waiting text
    // and nothing else.
    QTest::newRow("waiting") << int(QueueState::Waiting) << false << "Waiting" << false;
    QTest::newRow("interrupted") << int(QueueState::Waiting) << true << "Interrupted, waiting" << false;
    QTest::newRow("done") << int(QueueState::Done) << false << "Done" << true;
    QTest::newRow("failed") << int(QueueState::Failed) << false << "Failed" << false;
    QTest::newRow("stopped") << int(QueueState::Stopped) << false << "Stopped" << false;
}

void TestQueueTableModel::stateTexts() {
    QFETCH(int, state);
    QFETCH(bool, interrupted);
    QFETCH(bool, hasBar);
    QueueRunner runner;
    QueueTableModel model(runner);
    // The state travels through the data table as an int and is cast back to QueueState to build
    // the job.
    QueueJob queued = job("beach", QueueState(state));
    queued.interrupted = interrupted;
    runner.add({queued});
    QTEST(model.index(0, QueueTableModel::StateColumn).data().toString(), "text");
    QCOMPARE(model.index(0, 0).data(QueueTableModel::StateRole).toInt(), state);
    // PercentRole yields an invalid QVariant when a row shows no bar, so its validity alone tells
    // whether a bar is drawn.
    const QVariant percent =
        model.index(0, QueueTableModel::ProgressColumn).data(QueueTableModel::PercentRole);
    QCOMPARE(percent.isValid(), hasBar);
    if (hasBar)
        QCOMPARE(percent.toDouble(), 100.0);
    // Only a running job can tell the time left.
    QVERIFY(model.index(0, QueueTableModel::ProgressColumn)
                .data(QueueTableModel::TimeLeftRole)
                .toString()
                .isEmpty());
}

// A failed job's message becomes the progress cell's text, and its details serve as the tooltip of
// both the progress and the state cells.
void TestQueueTableModel::failedRowTellsWhy() {
    QueueRunner runner;
    QueueTableModel model(runner);
    QueueJob failed = job("beach", QueueState::Failed);
    failed.message = QStringLiteral("The conversion of beach.mov failed: Invalid data found");
    failed.details = QStringLiteral("Step: video\nbeach.mov: Invalid data found when processing input");
    runner.add({failed});
    const QModelIndex progress = model.index(0, QueueTableModel::ProgressColumn);
    QCOMPARE(progress.data().toString(), failed.message);
    QCOMPARE(progress.data(Qt::ToolTipRole).toString(), failed.details);
    QCOMPARE(model.index(0, QueueTableModel::StateColumn).data(Qt::ToolTipRole).toString(), failed.details);
}

void TestQueueTableModel::rowMovedByDrop_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("row");   // dropped between rows, before this one (-1: not between rows)
    QTest::addColumn<int>("onRow"); // dropped on this row (-1: on no row)
    QTest::addColumn<QString>("order");
    // Orders start as "a b c d": a drop between rows before row 3 puts "a" just before "d", giving
    // "b c a d"; a drop on a row gives the moved job that row's index, so "a" on row 2 also gives
    // "b c a d" and "d" on row 1 gives "a d b c".
    QTest::newRow("first before the last") << 0 << 3 << -1 << "b c a d";
    QTest::newRow("last to the top") << 3 << 0 << -1 << "d a b c";
    // Row -1 with no parent row is a drop below all rows, so "b" goes to the end.
    QTest::newRow("to the end") << 1 << -1 << -1 << "a c d b";
    QTest::newRow("on a row below") << 0 << -1 << 2 << "b c a d";
    QTest::newRow("on a row above") << 3 << -1 << 1 << "a d b c";
    // A row dropped just before itself leaves the queue as it was.
    QTest::newRow("in its own place") << 2 << 2 << -1 << "a b c d";
}

void TestQueueTableModel::rowMovedByDrop() {
    QFETCH(int, from);
    QFETCH(int, row);
    QFETCH(int, onRow);
    QueueRunner runner;
    QueueTableModel model(runner);
    // Jobs are added one call each, so the queue order a, b, c, d is the order of the calls.
    for (const char* name : {"a", "b", "c", "d"})
        runner.add({job(QLatin1String(name), QueueState::Waiting)});
    QVERIFY(model.flags(model.index(from, 0)) & Qt::ItemIsDragEnabled);
    // Every cell of the row is dragged, as a table drags a selected row.
    QModelIndexList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.index(from, column);
    // The test owns the object mimeData returns and frees it through the unique_ptr.
    std::unique_ptr<QMimeData> data(model.mimeData(cells));
    QVERIFY(data);
    // With onRow below 0 the parent is invalid and the drop falls between rows; otherwise the
    // parent is the row dropped on.
    const QModelIndex parent = onRow < 0 ? QModelIndex() : model.index(onRow, 0);
    // The model must accept the move before dropMimeData is tried, with column 0 as the drop
    // column.
    QVERIFY(model.canDropMimeData(data.get(), Qt::MoveAction, row, 0, parent));
    // The spy shows that moving a row never emits filesDropped.
    QSignalSpy dropped(&model, &QueueTableModel::filesDropped);
    // The model moves the row itself: the view must not remove it after the drop.
    QVERIFY(!model.dropMimeData(data.get(), Qt::MoveAction, row, 0, parent));
    QTEST(order(runner).join(QLatin1Char(' ')), "order");
    QCOMPARE(dropped.count(), 0);
}

// Of three dropped URLs only the two local ones are handed on, in their order and with the folder
// kept; the web URL is left out and no row is added.
void TestQueueTableModel::filesDroppedAreHandedOn() {
    QueueRunner runner;
    QueueTableModel model(runner);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/films/a b.mov")),
                  QUrl(QStringLiteral("https://x.org/c.mov")),
                  QUrl::fromLocalFile(QStringLiteral("/films/folder"))});
    // Row and column -1 with no parent mean a drop below all rows of the empty table.
    QVERIFY(model.canDropMimeData(&data, Qt::CopyAction, -1, -1, {}));
    QSignalSpy dropped(&model, &QueueTableModel::filesDropped);
    // Unlike the row move, this copy drop returns true.
    QVERIFY(model.dropMimeData(&data, Qt::CopyAction, -1, -1, {}));
    QCOMPARE(dropped.count(), 1);
    // The first emission's first argument is the list of local paths.
    QCOMPARE(dropped.first().first().toStringList(),
             (QStringList{QStringLiteral("/films/a b.mov"), QStringLiteral("/films/folder")}));
    // The model adds no job for dropped files; it only passes them on through filesDropped.
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestQueueTableModel)
#include "tst_queuetablemodel.moc"
