// The search's plain rules: records, their orders, the sort state and row mapping, and the reading of the
// search's output.
#include "platform/Strings.h"
#include "platform/ToolbarItemIds.h"
#include "search/File.h"
#include "search/FileSorting.h"
#include "search/SearchOutput.h"
#include "search/SortState.h"
#include "search/SpotToolbarItems.h"

#include <QtTest>

namespace {

// Gives each record's file name in order, so a sort result compares as a plain list.
QStringList filesOf(const QList<File>& records) {
    QStringList names;
    for (const File& record : records)
        names << record.file();
    return names;
}

} // namespace

class TestSearchCore final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void recordOfPath_data();
    void recordOfPath();
    void comparisons_data();
    void comparisons();
    void sortIsAscendingAndStable();
    void clickSequences_data();
    void clickSequences();
    void rowMapping_data();
    void rowMapping();
    void completeLines_data();
    void completeLines();
    void groups_data();
    void groups();
    void groupedOutputOrderAndExclusions();
    void statusTexts_data();
    void statusTexts();
    void toolbarItems();
};

// install reports success, checked here so the English plural texts in statusTexts compare
// exactly.
void TestSearchCore::initTestCase() {
    QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
}

void TestSearchCore::recordOfPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("extension");
    // fromPath keeps the whole path, takes the file as what follows the last slash and the
    // extension as what follows the last dot of the file, with case kept.
    QTest::newRow("plain") << "/home/ann/Movies/clip.mov"
                           << "clip.mov"
                           << "mov";
    QTest::newRow("capitals kept") << "/media/ann/Cam/TAPE 01.DV"
                                   << "TAPE 01.DV"
                                   << "DV";
    QTest::newRow("two dots") << "/x/a.b.dv"
                              << "a.b.dv"
                              << "dv";
    // A name that is only a dot and suffix counts as having no extension.
    QTest::newRow("hidden name") << "/x/.mov"
                                 << ".mov"
                                 << "";
    QTest::newRow("no extension") << "/x/README"
                                  << "README"
                                  << "";
    QTest::newRow("odd characters") << "/x/l'été $HOME `d`.mov"
                                    << "l'été $HOME `d`.mov"
                                    << "mov";
    // An empty path gives empty parts rather than failing.
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestSearchCore::recordOfPath() {
    QFETCH(QString, path);
    const File record = File::fromPath(path);
    QCOMPARE(record.path(), path);
    QTEST(record.file(), "file");
    QTEST(record.extension(), "extension");
    // A record made from a path alone carries a null icon.
    QVERIFY(record.icon().isNull());
}

void TestSearchCore::comparisons_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("sign");
    // The file column compares names only: "/z/a.mov" sorts before "/a/B.MOV" though its folder
    // sorts after.
    QTest::newRow("file ignores case") << "file"
                                       << "/z/a.mov"
                                       << "/a/B.MOV" << -1;
    QTest::newRow("file equal but for case") << "file"
                                             << "/z/Clip.mov"
                                             << "/a/clip.MOV" << 0;
    // The path column compares the whole path ignoring case, so "/Z/a.mov" follows "/a/b.mov".
    QTest::newRow("path ignores case") << "path"
                                       << "/Z/a.mov"
                                       << "/a/b.mov" << 1;
    QTest::newRow("path equal") << "path"
                                << "/A/x.dv"
                                << "/a/X.DV" << 0;
    // Extensions compare ignoring case, so "mov" follows "DV" as m follows d.
    QTest::newRow("extension mov vs DV") << "extension"
                                         << "/a.mov"
                                         << "/b.DV" << 1;
    QTest::newRow("extension equal but for case") << "extension"
                                                  << "/a.MOV"
                                                  << "/b.mov" << 0;
}

// Both argument orders are checked, so swapping them must flip the sign, and an equal pair must
// give 0 both ways.
void TestSearchCore::comparisons() {
    QFETCH(QString, column);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, sign);
    const FileSorting::Comparison comparison = FileSorting::comparisonForColumn(column);
    QVERIFY(comparison);
    const int forward = comparison(File::fromPath(first), File::fromPath(second));
    const int backward = comparison(File::fromPath(second), File::fromPath(first));
    // (x > 0) - (x < 0) reduces any result to -1, 0 or 1, so only the sign is compared, not its
    // size.
    QCOMPARE((forward > 0) - (forward < 0), sign);
    QCOMPARE((backward > 0) - (backward < 0), -sign);
}

void TestSearchCore::sortIsAscendingAndStable() {
    // The icon column has no comparison: comparisonForColumn returns an empty function.
    QVERIFY(!FileSorting::comparisonForColumn(QStringLiteral("icon")));
    QList<File> records;
    for (const char* path : {"/b/B.MOV", "/a/c.dv", "/c/a.mov", "/d/b.mov", "/e/A.DV"})
        records << File::fromPath(QString::fromUtf8(path));
    // Ignoring case, "A.DV" precedes "a.mov" because "a.dv" < "a.mov", and "B.MOV" keeps its place
    // before "b.mov" as they are equal but for case.
    FileSorting::sortAscending(records, FileSorting::comparisonForColumn(QStringLiteral("file")));
    QCOMPARE(filesOf(records), (QStringList{"A.DV", "a.mov", "B.MOV", "b.mov", "c.dv"}));
    // Grouped by extension, the dv pair keeps the file order just made (A.DV, c.dv), as does the
    // mov trio.
    FileSorting::sortAscending(records, FileSorting::comparisonForColumn(QStringLiteral("extension")));
    // Equal extensions keep the order of the previous sort.
    QCOMPARE(filesOf(records), (QStringList{"A.DV", "c.dv", "a.mov", "B.MOV", "b.mov"}));
}

// Each row starts from a fresh SortState, clicks the columns in turn, and checks every click's
// outcome and the final state and arrow.
void TestSearchCore::clickSequences_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QString>("lastColumn");
    QTest::addColumn<bool>("sortDescending");
    QTest::addColumn<QString>("indicator"); // the column header's arrow image
    // With no records a click only beeps and leaves the after-search state: no last column,
    // descending.
    QTest::newRow("empty list beeps")
        << 0 << QStringList{"file"} << QStringList{"beep"} << "" << true << "decroissant";
    QTest::newRow("first click sorts ascending")
        << 3 << QStringList{"file"} << QStringList{"sort"} << "file" << false << "croissant";
    // A second click on the same column reverses, and each further one toggles the direction
    // again.
    QTest::newRow("same column reverses")
        << 3 << QStringList{"file", "file"} << QStringList{"sort", "reverse"} << "file" << true
        << "decroissant";
    QTest::newRow("third click back")
        << 3 << QStringList{"file", "file", "file"} << QStringList{"sort", "reverse", "reverse"} << "file"
        << false << "croissant";
    // A click on another column sorts it ascending whatever the direction before.
    QTest::newRow("other column sorts ascending")
        << 3 << QStringList{"file", "file", "path"} << QStringList{"sort", "reverse", "sort"} << "path"
        << false << "croissant";
}

void TestSearchCore::clickSequences() {
    QFETCH(int, records);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, outcomes);
    // A default state is descending with no column, so the first click on a filled list turns to
    // ascending rather than reversing.
    SortState state; // as after a search
    QVERIFY(state.lastColumn.isEmpty() && state.sortDescending);
    QStringList seen;
    for (const QString& column : clicks) {
        // columnClicked updates the state in place and returns what the list should do.
        switch (SortRules::columnClicked(state, column, records)) {
        case SortRules::ClickOutcome::Beep:
            seen << "beep";
            break;
        case SortRules::ClickOutcome::Reverse:
            seen << "reverse";
            break;
        case SortRules::ClickOutcome::Sort:
            seen << "sort";
            break;
        }
    }
    QCOMPARE(seen, outcomes);
    QTEST(state.lastColumn, "lastColumn");
    QTEST(state.sortDescending, "sortDescending");
    // The arrow image depends only on the direction.
    QTEST(SortRules::indicatorImage(state.sortDescending), "indicator");
}

// Ascending, row r is record r; descending, it is count - 1 - r, so row 1 of 5 gives 3; -1, rows
// past the end and any row of an empty list give -1.
void TestSearchCore::rowMapping_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<int>("record");
    QTest::newRow("ascending first") << 0 << 5 << false << 0;
    QTest::newRow("ascending last") << 4 << 5 << false << 4;
    QTest::newRow("descending first") << 0 << 5 << true << 4;
    QTest::newRow("descending last") << 4 << 5 << true << 0;
    QTest::newRow("descending middle") << 1 << 5 << true << 3;
    QTest::newRow("single") << 0 << 1 << true << 0;
    QTest::newRow("past the end") << 5 << 5 << true << -1;
    QTest::newRow("no selection") << -1 << 5 << false << -1;
    QTest::newRow("empty list") << 0 << 0 << true << -1;
}

void TestSearchCore::rowMapping() {
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, descending);
    // The result is cast to int to compare with the table's int column, including -1.
    QTEST(static_cast<int>(SortRules::recordIndexForRow(row, count, descending)), "record");
}

// Only lines ended by a line break count: an unended last part is dropped, and "\n" alone gives
// one empty line.
void TestSearchCore::completeLines_data() {
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("nothing") << QByteArray() << QStringList{};
    QTest::newRow("ends with a break") << QByteArray("/a.mov\n/b.MOV\n") << QStringList{"/a.mov", "/b.MOV"};
    QTest::newRow("last line unfinished") << QByteArray("/a.mov\n/b.MOV") << QStringList{"/a.mov"};
    QTest::newRow("only unfinished") << QByteArray("/a.mov") << QStringList{};
    QTest::newRow("empty line kept") << QByteArray("\n") << QStringList{""};
    QTest::newRow("UTF-8") << QByteArray("/home/zoë/Été 2003.dv\n") << QStringList{"/home/zoë/Été 2003.dv"};
    // Only "\n" splits lines, so "\r" stays inside the name.
    QTest::newRow("carriage return is part of the name")
        << QByteArray("/a\r.mov\n") << QStringList{"/a\r.mov"};
}

void TestSearchCore::completeLines() {
    QFETCH(QByteArray, output);
    QTEST(SearchOutput::readCompleteLines(output), "lines");
    // filesFromOutput yields one record per complete line, so its size follows readCompleteLines.
    QFETCH(QStringList, lines);
    QCOMPARE(SearchOutput::filesFromOutput(output).size(), lines.size());
}

void TestSearchCore::groups_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("group");
    // One group per kind, in the order of the list, whatever the case of the extension.
    QTest::newRow(".mov") << "clip.mov" << 0;
    QTest::newRow(".MOV") << "CLIP.MOV" << 0;
    QTest::newRow("mixed case") << "clip.Mov" << 0;
    QTest::newRow(".qt") << "old.qt" << 1;
    QTest::newRow(".dv") << "tape.dv" << 2;
    QTest::newRow(".DV") << "TAPE.DV" << 2;
    QTest::newRow(".mp4") << "phone.mp4" << 3;
    QTest::newRow(".M4V") << "SHOW.M4V" << 4;
    QTest::newRow(".mkv") << "film.mkv" << 5;
    QTest::newRow(".webm") << "talk.webm" << 6;
    QTest::newRow(".AVI") << "CAPTURE.AVI" << 7;
    QTest::newRow(".MTS") << "00001.MTS" << 8;
    QTest::newRow(".m2ts") << "00002.m2ts" << 9;
    QTest::newRow(".ts") << "broadcast.ts" << 10;
    QTest::newRow(".mpg") << "vcd.mpg" << 11;
    QTest::newRow(".MPEG") << "OLD.MPEG" << 12;
    QTest::newRow(".VOB") << "VTS_01_1.VOB" << 13;
    QTest::newRow(".3gp") << "phone.3gp" << 14;
    QTest::newRow(".wmv") << "clip.wmv" << 15;
    QTest::newRow(".flv") << "clip.flv" << 16;
    // Sound files, names that are only a suffix, an extension not at the end, and names without a
    // dot give -1.
    QTest::newRow("sound") << "song.mp3" << -1;
    QTest::newRow("sound in MPEG-4") << "song.m4a" << -1;
    QTest::newRow("suffix only") << ".mov" << -1;
    QTest::newRow("suffix only, capitals") << ".MKV" << -1;
    QTest::newRow("inside the name") << "clip.mov.txt" << -1;
    QTest::newRow("no dot") << "mov" << -1;
}

void TestSearchCore::groups() {
    QFETCH(QString, name);
    QTEST(SearchOutput::movieGroupOf(name), "group");
}

void TestSearchCore::groupedOutputOrderAndExclusions() {
    // Expected output drops notes.txt, 7.mp3, the name with a line break, and "/m.mov/notes",
    // whose dot is only in the folder; "/m.mkv/10.flv" is grouped by its own name as flv.
    const QStringList found{"/m/1.DV",      "/m/2.mkv",      "/m/3.MOV",           "/m/4.mov", "/m/5.MP4",
                            "/m/notes.txt", "/m/6.dv",       "/m/line\nbreak.mov", "/m/7.mp3", "/m/8.Mkv",
                            "/m/9.qt",      "/m.mkv/10.flv", "/m.mov/notes"};
    const QByteArray output = SearchOutput::groupedOutput(found);
    // Kind after kind in the list's order, each keeping the order found; the cases of a kind together.
    QCOMPARE(output, QByteArray("/m/3.MOV\n/m/4.mov\n/m/9.qt\n/m/1.DV\n/m/6.dv\n/m/5.MP4\n/m/2.mkv\n"
                                "/m/8.Mkv\n/m.mkv/10.flv\n"));
    // Nothing found gives empty output, with no stray line break.
    QCOMPARE(SearchOutput::groupedOutput({}), QByteArray());
}

void TestSearchCore::statusTexts_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // A count of 0 takes the singular "movie", as 1 does; from 2 on the plural is used.
    QTest::newRow("none") << 0 << "0 movie found";
    QTest::newRow("one") << 1 << "1 movie found";
    QTest::newRow("two") << 2 << "2 movies found";
    QTest::newRow("many") << 1234 << "1234 movies found";
}

void TestSearchCore::statusTexts() {
    QFETCH(int, count);
    QTEST(SearchOutput::statusText(count), "expected");
}

void TestSearchCore::toolbarItems() {
    // The allowed and default toolbar items are the same list: open, a separator, play, then info.
    const QStringList expected{"OpenItem", ToolbarItemIds::kSeparator, "PlayItem", "InfoItem"};
    QCOMPARE(SpotToolbarItems::allowed(), expected);
    QCOMPARE(SpotToolbarItems::defaults(), expected);
    QCOMPARE(SpotToolbarItems::kIdentifier, QStringLiteral("spotToolbar"));
}

QTEST_GUILESS_MAIN(TestSearchCore)
#include "tst_searchcore.moc"
