// Many files and folders given at once: folders walked to the bottom, movies only and in name order; files
// that are not movies named back; the paths carried by the drop notification.
#include "intake/DroppedSources.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Creates any missing parent folders, then opens the file write-only, which creates it empty or
// truncates it. The file is closed when `file` goes out of scope. A failure stops the whole run,
// so no row can pass with part of the tree absent.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

// Each row gives names relative to one temporary tree built once in initTestCase. The tests
// compare absolute paths rebuilt from the same names, so expected and actual values share one
// prefix.
class TestDroppedSources final : public QObject {
    Q_OBJECT

private:
    // With QTemporaryDir's default auto-removal, the tree is deleted with its contents when the
    // test object is destroyed.
    QTemporaryDir m_folder;

    QString path(const QString& relative) const { return m_folder.filePath(relative); }

private slots:
    void initTestCase();
    void collected_data();
    void collected();
    void linkLoopEnds();
    void notificationPaths_data();
    void notificationPaths();
};

// The tree mixes the cases the walk must sort out: an upper-case extension, a hidden movie,
// spaces, accents, shell characters and backquotes in a name, pictures and text among the movies,
// and a folder holding no movie.
void TestDroppedSources::initTestCase() {
    QVERIFY(m_folder.isValid());
    for (const char* name : {"one.mov", "notes.txt", "Trip/b 10.mp4", "Trip/b 9.MKV", "Trip/cover.jpg",
                             "Trip/Day 2/été $x `y`.avi", "Trip/Day 2/.hidden.mov", "Empty/readme"})
        touch(path(QString::fromUtf8(name)));
}

void TestDroppedSources::collected_data() {
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("movies");
    QTest::addColumn<QStringList>("notMovies");
    QTest::newRow("one movie") << QStringList{"one.mov"} << QStringList{"one.mov"} << QStringList();
    // Inside a folder "b 9" comes before "b 10": the numbers are ordered by value, not character
    // by character. The hidden movie is kept and cover.jpg is left out.
    QTest::newRow("a folder, nested, movies only, numbers in order")
        << QStringList{"Trip"}
        << QStringList{"Trip/b 9.MKV", "Trip/b 10.mp4", "Trip/Day 2/.hidden.mov", "Trip/Day 2/été $x `y`.avi"}
        << QStringList();
    // Each argument keeps its place, and a folder's movies replace the folder where it was given.
    // A file given directly that is not a movie is reported back.
    QTest::newRow("files and a folder, in the order given")
        << QStringList{"notes.txt", "Trip/Day 2", "one.mov"}
        << QStringList{"Trip/Day 2/.hidden.mov", "Trip/Day 2/été $x `y`.avi", "one.mov"}
        << QStringList{"notes.txt"};
    // "one.mov" is given twice, and "Trip/b 10.mp4" is given and also found again inside Trip.
    // Each appears once, at its first position.
    QTest::newRow("each movie once") << QStringList{"one.mov", "one.mov", "Trip/b 10.mp4", "Trip"}
                                     << QStringList{"one.mov", "Trip/b 10.mp4", "Trip/b 9.MKV",
                                                    "Trip/Day 2/.hidden.mov", "Trip/Day 2/été $x `y`.avi"}
                                     << QStringList();
    // The readme inside Empty is not reported as not a movie. Only files given directly are named
    // back.
    QTest::newRow("a folder without movies") << QStringList{"Empty"} << QStringList() << QStringList();
    // A path that does not exist counts as not a movie and is not dropped silently.
    QTest::newRow("gone") << QStringList{"gone.mov"} << QStringList() << QStringList{"gone.mov"};
}

void TestDroppedSources::collected() {
    QFETCH(QStringList, given);
    QFETCH(QStringList, movies);
    QFETCH(QStringList, notMovies);
    QStringList paths;
    for (const QString& name : given)
        paths << path(name);
    const DroppedSources sources = collectSources(paths);
    QStringList expectedMovies;
    for (const QString& name : movies)
        expectedMovies << path(name);
    QStringList expectedNotMovies;
    for (const QString& name : notMovies)
        expectedNotMovies << path(name);
    QCOMPARE(sources.movies, expectedMovies);
    QCOMPARE(sources.notMovies, expectedNotMovies);
}

// "a/back" links to the top folder, so a walk that followed it would go round for ever. The row
// passes only if the walk ends and lists the clip once.
void TestDroppedSources::linkLoopEnds() {
    QTemporaryDir folder;
    touch(folder.filePath(QStringLiteral("a/clip.mov")));
    QVERIFY(QFile::link(folder.path(), folder.filePath(QStringLiteral("a/back"))));
    const DroppedSources sources = collectSources({folder.path()});
    QCOMPARE(sources.movies, QStringList{folder.filePath(QStringLiteral("a/clip.mov"))});
}

void TestDroppedSources::notificationPaths_data() {
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("one") << QStringList{"/films/a.mov"};
    QTest::newRow("odd names") << QStringList{"/films/a \"b\" $c.mov", "/films/line\nbreak.mov",
                                              "/films/été"};
}

// Each path goes both in the plain "path" entry and, encoded, under DroppedPaths::kKey. The names
// with quotes, a dollar sign, a line break and accents must come back unchanged.
void TestDroppedSources::notificationPaths() {
    QFETCH(QStringList, paths);
    const QMap<QString, QString> userInfo{{QStringLiteral("path"), paths.first()},
                                          {DroppedPaths::kKey, DroppedPaths::encode(paths)}};
    QCOMPARE(DroppedPaths::decode(userInfo), paths);
    // A notification of one path only, as the search window posts it.
    QCOMPARE(DroppedPaths::decode({{QStringLiteral("path"), paths.first()}}), QStringList{paths.first()});
}

QTEST_GUILESS_MAIN(TestDroppedSources)
#include "tst_droppedsources.moc"
