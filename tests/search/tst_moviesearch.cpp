// The search itself: the walk through folders, and the file-name index through a stand-in locate program.
#include "MovieTree.h"
#include "search/LocateSearch.h"
#include "search/MovieSearch.h"
#include "search/MovieWalk.h"
#include "search/SearchOutput.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

// m_home holds a shared tree of movie and other files, made once in initTestCase and walked by
// every walk test; m_tools holds the shell scripts each locate test writes; both temporary folders
// last for the whole test case.
class TestMovieSearch final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void walkFindsMoviesOnly();
    void walkStops_data();
    void walkStops();
    void walkCoversNestedRootsOnce();
    void walkSkipsMissingRoots();
    void searchGroupsTheWalk();
    void currentDatabase_data();
    void currentDatabase();
    void locateListing();
    void locateRunsOncePerGroup();
    void locateThatCannotRun();

private:
    QString writeScript(const QString& name, const QByteArray& body);

    QTemporaryDir m_home;
    QTemporaryDir m_tools;
};

// Both folders must exist before the tree is made, and the tree must be complete before any walk
// compares its result.
void TestMovieSearch::initTestCase() {
    QVERIFY(m_home.isValid() && m_tools.isValid());
    QVERIFY(MovieTree::make(m_home.path(), MovieTree::mixedNames()));
    // A link back up must not send the walk round in circles.
    QVERIFY(QFile::link(m_home.path(), m_home.filePath(QStringLiteral("Films/loop"))));
}

// Writes the body after a /bin/sh line, makes the file readable, writable and executable by its
// owner, and returns its path, or an empty string when it could not be written, which callers
// check.
QString TestMovieSearch::writeScript(const QString& name, const QByteArray& body) {
    const QString path = m_tools.filePath(name);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\n" + body) < 0)
        return {};
    // Without the execute bit the script could not be started as a program.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

void TestMovieSearch::walkFindsMoviesOnly() {
    const QString root = m_home.path();
    // The 10 s bound leaves ample time, so complete shows the walk finished rather than timed out.
    const MovieWalk::Result result = MovieWalk::walk({root}, 10s);
    QVERIFY(result.complete);
    // Each folder's files by name, then its folders; hidden names and links to folders left out.
    const QStringList expected{root + "/B clip.MOV",
                               root + "/TAPE2.DV",
                               root + "/a.mov",
                               root + "/clip.Mov",
                               root + "/holiday.MKV",
                               root + "/tape.dv",
                               root + "/Films/00001.MTS",
                               root + "/Films/l'été \"cut\" $HOME `x`.mov",
                               root + "/Films/line\nbreak.mov",
                               root + "/Films/phone.mp4",
                               root + "/Films/sub/deep.dv"};
    QCOMPARE(result.paths, expected);
}

void TestMovieSearch::walkStops_data() {
    QTest::addColumn<int>("boundMs");
    QTest::addColumn<bool>("cancelled");
    // A 0 ms bound and a cancel flag set before starting both stop the walk, and either way the
    // result is incomplete and holds no paths at all rather than a partial list.
    QTest::newRow("time bound passed") << 0 << false;
    QTest::newRow("cancelled") << 10000 << true;
}

void TestMovieSearch::walkStops() {
    QFETCH(int, boundMs);
    QFETCH(bool, cancelled);
    const std::atomic_bool cancel(cancelled);
    const MovieWalk::Result result =
        MovieWalk::walk({m_home.path()}, std::chrono::milliseconds(boundMs), &cancel);
    QVERIFY(!result.complete);
    QVERIFY(result.paths.isEmpty());
}

void TestMovieSearch::walkCoversNestedRootsOnce() {
    const QString films = m_home.filePath(QStringLiteral("Films"));
    // Roots nested in another root, given in any order and one with a trailing slash, yield
    // exactly the list of walking the home root alone, with no file twice.
    const MovieWalk::Result nested = MovieWalk::walk({films, m_home.path(), films + "/sub/"}, 10s);
    const MovieWalk::Result alone = MovieWalk::walk({m_home.path()}, 10s);
    QCOMPARE(nested.paths, alone.paths);
}

void TestMovieSearch::walkSkipsMissingRoots() {
    // A root that does not exist is skipped without marking the walk incomplete, and the other
    // root is still walked.
    const MovieWalk::Result result = MovieWalk::walk(
        {m_home.filePath(QStringLiteral("nowhere")), m_home.filePath(QStringLiteral("Films/sub"))}, 10s);
    QVERIFY(result.complete);
    QCOMPARE(result.paths, QStringList{m_home.filePath(QStringLiteral("Films/sub/deep.dv"))});
}

// With locate off, findMovies walks the roots and groups paths by kind in movieGroupOf's order
// (mov, dv, mp4, mkv, mts here), each kind keeping the walk's order, as in "B clip.MOV", "a.mov",
// "clip.Mov", then the Films .mov.
void TestMovieSearch::searchGroupsTheWalk() {
    MovieSearchOptions options;
    options.useLocate = false;
    options.roots = {m_home.path()};
    const QString root = m_home.path();
    const QByteArray output = MovieSearch::findMovies(options);
    // The name with a line break cannot be one line: it is left out rather than split into two false ones.
    QCOMPARE(SearchOutput::readCompleteLines(output),
             (QStringList{root + "/B clip.MOV", root + "/a.mov", root + "/clip.Mov",
                          root + "/Films/l'été \"cut\" $HOME `x`.mov", root + "/TAPE2.DV", root + "/tape.dv",
                          root + "/Films/sub/deep.dv", root + "/Films/phone.mp4", root + "/holiday.MKV",
                          root + "/Films/00001.MTS"}));
    // The final line break lets readCompleteLines keep the last path, since an unended last line
    // is dropped.
    QVERIFY(output.endsWith('\n'));
}

// Each candidate pairs a program, a database path and the database's time; an empty program or a
// null time makes it unusable.
void TestMovieSearch::currentDatabase_data() {
    const QDateTime now = QDateTime::currentDateTime();
    QTest::addColumn<QList<LocateSearch::Candidate>>("candidates");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("nothing installed") << QList<LocateSearch::Candidate>{{"", "/db/p", now}} << "";
    QTest::newRow("no database") << QList<LocateSearch::Candidate>{{"/bin/plocate", "/db/p", {}}} << "";
    // Four days old is rejected and six hours old accepted; these rows do not pin the limit
    // between them.
    QTest::newRow("stale database") << QList<LocateSearch::Candidate>{{"/bin/plocate", "/db/p",
                                                                       now.addDays(-4)}}
                                    << "";
    QTest::newRow("updated this morning")
        << QList<LocateSearch::Candidate>{{"/bin/plocate", "/db/p", now.addSecs(-6 * 3600)}}
        << "/bin/plocate";
    // The first candidate recent enough wins even if a later one is newer: plocate at nine days is
    // skipped and locate at one day is chosen over other.
    QTest::newRow("first usable wins")
        << QList<LocateSearch::Candidate>{{"/bin/plocate", "/db/p", now.addDays(-9)},
                                          {"/bin/locate", "/db/m", now.addDays(-1)},
                                          {"/bin/other", "/db/o", now}}
        << "/bin/locate";
}

void TestMovieSearch::currentDatabase() {
    QFETCH(QList<LocateSearch::Candidate>, candidates);
    QFETCH(QString, chosen);
    // The current time is passed in, so the choice depends only on the candidates and this one
    // clock reading.
    const auto locator = LocateSearch::chooseLocator(candidates, QDateTime::currentDateTime());
    QCOMPARE(locator ? locator->program : QString(), chosen);
}

void TestMovieSearch::locateListing() {
    // The explicit length 18 (two 8-byte names, each followed by a NUL) keeps the NULs a C string
    // would cut off; a line break inside a name stays part of that path.
    QCOMPARE(LocateSearch::pathsOfListing(QByteArray("/a b.mov\0/c\nd.mov\0", 18)),
             (QStringList{"/a b.mov", "/c\nd.mov"}));
    QCOMPARE(LocateSearch::pathsOfListing(QByteArray()), QStringList());
    // The pattern comes last, fifth after four options, which the script below reads as $5.
    QCOMPARE(LocateSearch::arguments(QStringLiteral("*.mov")),
             (QStringList{"--existing", "--basename", "--ignore-case", "--null", "*.mov"}));
}

void TestMovieSearch::locateRunsOncePerGroup() {
    // The script appends each call's arguments, each followed by "|", as one line of a calls file
    // beside it, then answers by pattern: .dv exits with status 1 and unlisted patterns print
    // nothing.
    const QString locate = writeScript(QStringLiteral("locate"), R"(
printf '%s|' "$@" >> "$(dirname "$0")/calls"
echo >> "$(dirname "$0")/calls"
case "$5" in
  '*.mov') printf '/v/a.mov\0/v/line\nbreak.mov\0/v/B.MOV\0' ;;
  '*.dv') exit 1 ;;
  '*.mkv') printf '/v/C.MKV\0/v/d.mkv\0' ;;
  '*.flv') printf '/v/e.flv\0' ;;
esac
)");
    QVERIFY(!locate.isEmpty());
    // The failing .dv call does not fail the search: dv paths are simply absent and the other
    // kinds still come back.
    const auto paths = LocateSearch::findMoviePaths({locate, {}}, 10s);
    QVERIFY(paths);
    // Names come back as listed, line break included; groupedOutput then leaves out the name with
    // a line break, since its output is one path per line.
    QCOMPARE(*paths,
             (QStringList{"/v/a.mov", "/v/line\nbreak.mov", "/v/B.MOV", "/v/C.MKV", "/v/d.mkv", "/v/e.flv"}));
    QCOMPARE(SearchOutput::groupedOutput(*paths),
             QByteArray("/v/a.mov\n/v/B.MOV\n/v/C.MKV\n/v/d.mkv\n/v/e.flv\n"));
    QFile calls(m_tools.filePath(QStringLiteral("calls")));
    QVERIFY(calls.open(QIODevice::ReadOnly));
    // Once per kind, in the order of the list, each whatever the case.
    QByteArray expectedCalls;
    // Seventeen kinds, the same list and order as movieGroupOf's groups 0 to 16.
    for (const char* extension : {"mov", "qt", "dv", "mp4", "m4v", "mkv", "webm", "avi", "mts", "m2ts", "ts",
                                  "mpg", "mpeg", "vob", "3gp", "wmv", "flv"})
        expectedCalls += QByteArray("--existing|--basename|--ignore-case|--null|*.") + extension + "|\n";
    QCOMPARE(calls.readAll(), expectedCalls);
}

void TestMovieSearch::locateThatCannotRun() {
    // A program that cannot be started yields no result, not an empty list.
    QVERIFY(!LocateSearch::findMoviePaths({m_tools.filePath(QStringLiteral("missing-locate")), {}}, 10s));
    // A locate that hangs is stopped at the time bound.
    const QString hanging = writeScript(QStringLiteral("hanging-locate"), "exec sleep 30\n");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!LocateSearch::findMoviePaths({hanging, {}}, 300ms));
    // Returning well under 5 s, against a 30 s sleep, shows the 300 ms bound stopped the program.
    QVERIFY(clock.elapsed() < 5000);
}

QTEST_GUILESS_MAIN(TestMovieSearch)
#include "tst_moviesearch.moc"
