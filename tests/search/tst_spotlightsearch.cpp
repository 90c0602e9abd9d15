// The search window driven as a user would, over a temporary home folder: the search, the list and its
// sorting, the status line, the toolbar and the three actions.
#include "AlertRecorder.h"
#include "DesktopApplications.h"
#include "MovieTree.h"
#include "SessionBusFakes.h"
#include "TestSettings.h"
#include "platform/Alerts.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"
#include "platform/ToolbarItemIds.h"
#include "search/SpotResultsModel.h"
#include "search/SpotlightSearch.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Column order of the results table as the tests read it: icon, file name, full path.
constexpr int kIconColumn = 0;
constexpr int kFileColumn = 1;
constexpr int kPathColumn = 2;

// Receives the folders the desktop is asked to open.
class UrlCatcher final : public QObject {
    Q_OBJECT

public:
    // Each URL handed to open, in order; the folder tests expect exactly one folder here, or none.
    QList<QUrl> opened;

public slots:
    // QDesktopServices::setUrlHandler calls a slot of this name for file URLs, so the desktop
    // never really opens anything during these tests.
    void open(const QUrl& url) { opened << url; }
};

// The bus this test process talks to, started before the application so that it is the session bus.
PrivateSessionBus* bus = nullptr;

} // namespace

class TestSpotlightSearch final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void searchShowsTheWindowWhileItRuns();
    void resultsInGroupsShownBackToFront();
    void statusForCounts_data();
    void statusForCounts();
    void sortingByColumnClicks();
    void clickOnEmptyListBeeps();
    void actionsPostTheShownRow();
    void actionsWithoutSelectionBeep();
    void toolbarItemsAndCustomisation();
    void showInFileManager();
    void showFolderWithoutFileManager();
    void nothingToShowTheFolderWith();

private:
    SpotlightSearch* searchIn(const QString& root);
    bool runSearch(SpotlightSearch& search);
    QString shownFile(int row) const;
    void selectRow(int row);

    // Holds the shared movie tree for the whole run, so the record order and the row numbers
    // checked below are the same in every test.
    QTemporaryDir m_home;
    DesktopApplications m_applications;
    // Owned here so that cleanup destroys the window after each test; searchIn replaces it and
    // shownFile and selectRow act on it.
    std::unique_ptr<SpotlightSearch> m_search;
    std::unique_ptr<QObject> m_observer;
    // The notification name and posted path of each action, in the order they were posted.
    QList<std::pair<QString, QString>> m_posted;
};

void TestSpotlightSearch::initTestCase() {
    TestSettings::isolate();
    // Status lines, labels and alert text are compared in English below.
    QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
    QVERIFY(m_home.isValid());
    // The names mix cases, quotes, an accent, $HOME and backticks, as the record list in
    // resultsInGroupsShownBackToFront shows.
    QVERIFY(MovieTree::make(m_home.path(), MovieTree::mixedNames()));
}

void TestSpotlightSearch::init() {
    m_posted.clear();
    // A new observer object for each test; its pointer is the key given to addObserver, and
    // cleanup destroys it.
    m_observer = std::make_unique<QObject>();
    for (const QString& name : {QStringLiteral("openSpotFile"), QStringLiteral("previewThisFile")}) {
        NotificationCenter::shared().addObserver(m_observer.get(), name, [this, name](const UserInfo& info) {
            m_posted.append({name, info.value(QStringLiteral("path"))});
        });
    }
}

void TestSpotlightSearch::cleanup() {
    // Stored defaults are cleared after each test, so the toolbar list saved by
    // toolbarItemsAndCustomisation does not reach the next test.
    m_search.reset();
    m_observer.reset();
    TestSettings::clearDefaults();
}

SpotlightSearch* TestSpotlightSearch::searchIn(const QString& root) {
    MovieSearchOptions options;
    // With locate off and one root, the results depend only on the folder given, which makes the
    // counts below exact.
    options.useLocate = false;
    options.roots = {root};
    m_search = std::make_unique<SpotlightSearch>(options);
    return m_search.get();
}

bool TestSpotlightSearch::runSearch(SpotlightSearch& search) {
    // The spy is made before giveMeResults, so a finish signalled during the call is still caught.
    QSignalSpy finished(&search, &SpotlightSearch::searchFinished);
    search.giveMeResults();
    // True only if searchFinished arrives within 10 s; callers wrap it in QVERIFY.
    return finished.wait(10000);
}

QString TestSpotlightSearch::shownFile(int row) const {
    // Reads the model as shown, after any sorting, unlike resultSpot, which keeps the search
    // order.
    return m_search->searchTable()->model()->index(row, kFileColumn).data().toString();
}

void TestSpotlightSearch::selectRow(int row) {
    // Selecting through the view, as a click does, lets the actions read the row as it is shown.
    m_search->searchTable()->selectRow(row);
}

void TestSpotlightSearch::searchShowsTheWindowWhileItRuns() {
    SpotlightSearch* search = searchIn(m_home.path());
    QSignalSpy finished(search, &SpotlightSearch::searchFinished);
    search->giveMeResults();
    // The window, the status and the turning indicator come before the results.
    QVERIFY(search->searchWin()->isVisible());
    QCOMPARE(search->searchStatus()->text(), QStringLiteral("Searching…"));
    QVERIFY(search->actionPro()->isVisible());
    QCOMPARE(search->actionPro()->maximum(), 0);
    QCOMPARE(search->searchTable()->model()->rowCount(), 0);
    QVERIFY(finished.wait(10000));
    // The first argument of searchFinished is the number of hits, 10 for the shared tree.
    QCOMPARE(finished.first().first().toInt(), 10);
    QVERIFY(!search->actionPro()->isVisible());
    QVERIFY(!search->isSearching());
}

void TestSpotlightSearch::resultsInGroupsShownBackToFront() {
    SpotlightSearch* search = searchIn(m_home.path());
    QVERIFY(runSearch(*search));
    QStringList recordFiles;
    for (const File& record : search->resultSpot())
        recordFiles << record.file();
    // Kind after kind, in the order of the list of movie kinds.
    QCOMPARE(recordFiles,
             (QStringList{"B clip.MOV", "a.mov", "clip.Mov", "l'été \"cut\" $HOME `x`.mov", "TAPE2.DV",
                          "tape.dv", "deep.dv", "phone.mp4", "holiday.MKV", "00001.MTS"}));
    // The B clip.MOV record lies directly in the home folder, and path is its full path.
    QCOMPARE(search->resultSpot().first().path(), m_home.filePath(QStringLiteral("B clip.MOV")));
    // Record 6 is deep.dv from a subfolder; extension is lower case, without the dot.
    QCOMPARE(search->resultSpot().at(6).extension(), QStringLiteral("dv"));

    // The hit of the last kind comes first; no column is sorted.
    QAbstractItemModel* table = search->searchTable()->model();
    // The table shows the records reversed: record 9 (00001.MTS) is row 0 and record 0 is row 9.
    QCOMPARE(table->rowCount(), 10);
    QCOMPARE(shownFile(0), QStringLiteral("00001.MTS"));
    QCOMPARE(shownFile(9), QStringLiteral("B clip.MOV"));
    QCOMPARE(table->index(9, kPathColumn).data().toString(), m_home.filePath(QStringLiteral("B clip.MOV")));
    // The icon column carries a picture and no text.
    QVERIFY(!table->index(0, kIconColumn).data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(table->index(0, kIconColumn).data(Qt::DisplayRole).toString().isEmpty());
    for (int column = 0; column < table->columnCount(); ++column)
        QVERIFY(
            table->headerData(column, Qt::Horizontal, SpotResultsModel::IndicatorRole).toString().isEmpty());
    // Before any header click the search is marked descending, with no sorted column.
    QVERIFY(search->sortDescending());
    QVERIFY(search->lastColumn().isEmpty());
    // Only when KESTRANE_SCREENSHOT_DIR is set: waits 300 ms for painting, then saves the window
    // image there.
    if (const QByteArray shots = qgetenv("KESTRANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
        QTest::qWait(300);
        search->searchWin()->grab().save(QString::fromLocal8Bit(shots) +
                                         QStringLiteral("/search-window.png"));
    }
}

void TestSpotlightSearch::statusForCounts_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("status");
    // notes.txt is not a movie and a.mov sits in a hidden folder, so neither is found; 0 and 1
    // take "movie", 2 and up take "movies".
    QTest::newRow("none") << QStringList{"notes.txt", ".hidden/a.mov"} << "0 movie found";
    QTest::newRow("one") << QStringList{"only.dv"} << "1 movie found";
    QTest::newRow("two") << QStringList{"one.mov", "sub/two.DV"} << "2 movies found";
    // mkv, webm and avi count whatever their case, while mp3 does not, giving 3.
    QTest::newRow("other kinds, any case")
        << QStringList{"a.mkv", "b.WEBM", "c.Avi", "song.mp3"} << "3 movies found";
}

void TestSpotlightSearch::statusForCounts() {
    QFETCH(QStringList, files);
    // Each row gets a folder of its own, so the shared tree is not counted.
    QTemporaryDir home;
    QVERIFY(MovieTree::make(home.path(), files));
    SpotlightSearch* search = searchIn(home.path());
    QVERIFY(runSearch(*search));
    // Compared against the "status" column of the current row.
    QTEST(search->searchStatus()->text(), "status");
}

void TestSpotlightSearch::sortingByColumnClicks() {
    SpotlightSearch* search = searchIn(m_home.path());
    QVERIFY(runSearch(*search));
    QAbstractItemModel* table = search->searchTable()->model();
    QHeaderView* header = search->searchTable()->horizontalHeader();
    // Reads the indicator text the model gives a header; empty means the column is not sorted.
    const auto indicator = [table](int column) {
        return table->headerData(column, Qt::Horizontal, SpotResultsModel::IndicatorRole).toString();
    };
    const auto shownFiles = [this, table] {
        QStringList files;
        for (int row = 0; row < table->rowCount(); ++row)
            files << shownFile(row);
        return files;
    };
    // Ascending and ignoring case: "B clip.MOV" falls between "a.mov" and "clip.Mov", and
    // "tape.dv" comes before "TAPE2.DV".
    const QStringList byName{"00001.MTS",
                             "a.mov",
                             "B clip.MOV",
                             "clip.Mov",
                             "deep.dv",
                             "holiday.MKV",
                             "l'été \"cut\" $HOME `x`.mov",
                             "phone.mp4",
                             "tape.dv",
                             "TAPE2.DV"};

    // First click on the name header: ascending, ignoring case.
    emit header->sectionClicked(kFileColumn);
    QCOMPARE(shownFiles(), byName);
    // The model names the ascending indicator "croissant" and the descending one "decroissant".
    QCOMPARE(indicator(kFileColumn), QStringLiteral("croissant"));
    QCOMPARE(search->lastColumn(), QStringLiteral("file"));

    // Second click: reversed, and the actions act on the row as shown.
    emit header->sectionClicked(kFileColumn);
    QStringList reversed = byName;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(shownFiles(), reversed);
    QCOMPARE(indicator(kFileColumn), QStringLiteral("decroissant"));
    // Row 0 of the reversed list is TAPE2.DV, not the first record (B clip.MOV), so the posted
    // path proves the action uses the row as shown.
    selectRow(0);
    search->openSelected();
    QCOMPARE(m_posted.last(),
             std::make_pair(QStringLiteral("openSpotFile"), m_home.filePath(QStringLiteral("TAPE2.DV"))));

    // Another header: the previous one loses its indicator; the new column sorts ascending.
    emit header->sectionClicked(kPathColumn);
    QVERIFY(indicator(kFileColumn).isEmpty());
    QCOMPARE(indicator(kPathColumn), QStringLiteral("croissant"));
    // Paths sorted ignoring case: files in the home folder come before those in Films, because
    // "a", "B" and "c" sort before "F".
    QCOMPARE(table->index(0, kPathColumn).data().toString(), m_home.filePath(QStringLiteral("a.mov")));
    QCOMPARE(table->index(1, kPathColumn).data().toString(), m_home.filePath(QStringLiteral("B clip.MOV")));
    QCOMPARE(table->index(2, kPathColumn).data().toString(), m_home.filePath(QStringLiteral("clip.Mov")));
    QCOMPARE(table->index(3, kPathColumn).data().toString(),
             m_home.filePath(QStringLiteral("Films/00001.MTS")));

    // By icon: the extensions, ignoring case.
    emit header->sectionClicked(kIconColumn);
    QCOMPARE(indicator(kIconColumn), QStringLiteral("croissant"));
    QStringList extensions;
    for (int row = 0; row < table->rowCount(); ++row)
        extensions << QFileInfo(shownFile(row)).suffix().toLower();
    // Only the lower-case extensions are checked, so the order of files that share an extension is
    // free.
    QCOMPARE(extensions, (QStringList{"dv", "dv", "dv", "mkv", "mov", "mov", "mov", "mov", "mp4", "mts"}));

    // A new search starts over: back to front, no indicator.
    QVERIFY(runSearch(*search));
    QVERIFY(indicator(kIconColumn).isEmpty());
    QCOMPARE(shownFile(0), QStringLiteral("00001.MTS"));
}

void TestSpotlightSearch::clickOnEmptyListBeeps() {
    QTemporaryDir empty;
    SpotlightSearch* search = searchIn(empty.path());
    QVERIFY(runSearch(*search));
    // The count is read before the click, which must add exactly one beep.
    const int beeps = Alerts::beepCount();
    emit search->searchTable()->horizontalHeader()->sectionClicked(kFileColumn);
    QCOMPARE(Alerts::beepCount(), beeps + 1);
    // A click on an empty list changes no sort state.
    QVERIFY(search->lastColumn().isEmpty());
    QVERIFY(search->sortDescending());
}

void TestSpotlightSearch::actionsPostTheShownRow() {
    SpotlightSearch* search = searchIn(m_home.path());
    QVERIFY(runSearch(*search));
    // Unlike B clip.MOV, the odd name lies in the Films folder.
    const QString odd = m_home.filePath(QStringLiteral("Films/l'été \"cut\" $HOME `x`.mov"));
    // Back to front: the odd name (record 3 of 10) is on row 6.
    QCOMPARE(shownFile(6), QFileInfo(odd).fileName());
    selectRow(6);

    // OpenItem posts openSpotFile and PlayItem posts previewThisFile, both for the selected row.
    search->toolbar()->actionForIdentifier(QStringLiteral("OpenItem"))->trigger();
    search->toolbar()->actionForIdentifier(QStringLiteral("PlayItem"))->trigger();
    QTableView* table = search->searchTable();
    // Row 3 shows record 6, deep.dv in Films/sub.
    const QRect cell = table->visualRect(table->model()->index(3, kFileColumn));
    // As a person does it: the first click selects, the second opens.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    // Only the double click posts, so the list ends with three entries.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());

    QCOMPARE(m_posted,
             (QList<std::pair<QString, QString>>{{"openSpotFile", odd},
                                                 {"previewThisFile", odd},
                                                 {"openSpotFile", m_home.filePath("Films/sub/deep.dv")}}));
    // The window stays open after the actions.
    QVERIFY(search->searchWin()->isVisible());
}

void TestSpotlightSearch::actionsWithoutSelectionBeep() {
    SpotlightSearch* search = searchIn(m_home.path());
    QVERIFY(runSearch(*search));
    const int beeps = Alerts::beepCount();
    search->openSelected();
    search->previewSpot();
    search->infoSelected();
    // With nothing selected, each of the three actions beeps once and none posts.
    QCOMPARE(Alerts::beepCount(), beeps + 3);
    QVERIFY(m_posted.isEmpty());
}

void TestSpotlightSearch::toolbarItemsAndCustomisation() {
    SpotlightSearch* search = searchIn(m_home.path());
    QVERIFY(runSearch(*search));
    CustomToolbar* toolbar = search->toolbar();
    QCOMPARE(toolbar->identifier(), QStringLiteral("spotToolbar"));
    QCOMPARE(toolbar->itemIdentifiers(),
             (QStringList{"OpenItem", ToolbarItemIds::kSeparator, "PlayItem", "InfoItem"}));
    const QList<std::pair<QString, QString>> labels{
        {"OpenItem", "Open"}, {"PlayItem", "Preview"}, {"InfoItem", "Show in File Manager"}};
    for (const auto& [identifier, label] : labels) {
        QAction* item = toolbar->actionForIdentifier(identifier);
        QVERIFY(item);
        QCOMPARE(item->text(), label);
        QCOMPARE(item->toolTip(), label);
        QVERIFY(!item->icon().isNull());
        QVERIFY(item->isEnabled());
    }

    // The user's choice outlives the toolbar: the next search builds it again from the stored list.
    toolbar->setItemIdentifiers({QStringLiteral("InfoItem"), QStringLiteral("OpenItem")});
    QVERIFY(runSearch(*search));
    QCOMPARE(search->toolbar()->itemIdentifiers(), (QStringList{"InfoItem", "OpenItem"}));
    // The rebuilt toolbar replaces the old one instead of being added beside it.
    QCOMPARE(search->searchWin()->findChildren<CustomToolbar*>().size(), 1);
}

void TestSpotlightSearch::showInFileManager() {
    // The private bus may have failed to start its daemon; the test is skipped then.
    if (!bus->isRunning())
        QSKIP("dbus-daemon is not available");
    FakeFileManager fileManager(bus->address());
    QVERIFY(fileManager.isRegistered());

    SpotlightSearch* search = searchIn(m_home.path());
    QVERIFY(runSearch(*search));
    selectRow(6);
    QSignalSpy done(search->fileManager(), &FileManagerReveal::done);
    search->toolbar()->actionForIdentifier(QStringLiteral("InfoItem"))->trigger();
    QVERIFY(done.wait(5000));
    // The second argument of done is the route the reveal took.
    QCOMPARE(done.first().at(1).value<FileManagerReveal::Route>(), FileManagerReveal::Route::FileManager);
    const QString odd = m_home.filePath(QStringLiteral("Films/l'été \"cut\" $HOME `x`.mov"));
    // One request carrying one URL, the selected file, whose quotes, accent, $ and backticks
    // arrive unchanged.
    QCOMPARE(fileManager.shown.size(), 1);
    QCOMPARE(fileManager.shown.first().size(), 1);
    QCOMPARE(QUrl(fileManager.shown.first().first()).toLocalFile(), odd);
}

void TestSpotlightSearch::showFolderWithoutFileManager() {
    // One application that opens folders and no file manager on the bus, so the folder route is
    // expected.
    QVERIFY(m_applications.install({QStringLiteral("inode/directory")}));
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    SpotlightSearch* search = searchIn(m_home.path());
    QVERIFY(runSearch(*search));
    selectRow(6);
    QSignalSpy done(search->fileManager(), &FileManagerReveal::done);
    // Called directly here, where the other reveal tests trigger the InfoItem toolbar action.
    search->infoSelected();
    // done may already have been emitted during the call, so the count is checked before waiting.
    QVERIFY(done.count() == 1 || done.wait(8000));
    // The handler is removed before the comparisons, so a failing QCOMPARE does not leave it in
    // place.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(done.first().at(1).value<FileManagerReveal::Route>(), FileManagerReveal::Route::FolderOpened);
    // The parent folder of the selected file is opened, not the file itself.
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(m_home.filePath(QStringLiteral("Films")))});
}

void TestSpotlightSearch::nothingToShowTheFolderWith() {
    // No file manager on the bus, and nothing installed that opens folders, though the desktop's opener would
    // still start: the user is told what to install and where the file is.
    QVERIFY(m_applications.install({}));
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    AlertRecorder alerts;
    SpotlightSearch* search = searchIn(m_home.path());
    QVERIFY(runSearch(*search));
    selectRow(6);
    QSignalSpy done(search->fileManager(), &FileManagerReveal::done);
    // Declared before the action, so QtTest expects the warning instead of failing on it.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("no application for inode/directory")));
    search->toolbar()->actionForIdentifier(QStringLiteral("InfoItem"))->trigger();
    QVERIFY(done.count() == 1 || done.wait(8000));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(done.first().at(1).value<FileManagerReveal::Route>(), FileManagerReveal::Route::Failed);
    QVERIFY(catcher.opened.isEmpty());
    // QTRY_COMPARE keeps polling, as the alert may come after done.
    QTRY_COMPARE(alerts.shown.size(), 1);
    const QString odd = m_home.filePath(QStringLiteral("Films/l'été \"cut\" $HOME `x`.mov"));
    QVERIFY2(alerts.shown[0].informative.contains(
                 QLatin1String("file manager such as Nautilus, Thunar or Dolphin")),
             qPrintable(alerts.shown[0].informative));
    // The alert also gives the full path of the file.
    QVERIFY(alerts.shown[0].informative.contains(odd));
}

int main(int argc, char** argv) {
    PrivateSessionBus privateBus;
    // bus points at a local of main, so it stays valid until all tests have run.
    bus = &privateBus;
    QApplication application(argc, argv);
    TestSpotlightSearch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spotlightsearch.moc"
