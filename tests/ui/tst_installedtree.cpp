// `cmake --install` into a fresh prefix: the programs, their tools and Resources folder with the manual and
// the credits, what desktops read (launcher entry, icons, software-centre description), the manual pages and
// the completion, where they look.
// Installs what the build made, so run it after a full build.
#include "MovieFixtures.h"
#include "formats/SourceKinds.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An exit code of -1 marks a program that failed to start, timed out or crashed; output then holds
// the process error text instead.
struct Run {
    int exitCode = -1;
    QString output;
};

// Standard output and standard error are merged so a failure message shows both. An empty
// environment, which is the default, leaves the child with this process's environment.
Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {}) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The wait is limited to 120000 ms, two minutes; a crash gives an exit status other than
    // NormalExit and is reported like a timeout.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, process.errorString()};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

} // namespace

// Every test reads the single install that initTestCase makes into the temporary prefix.
class TestInstalledTree final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void filesWhereDesktopsLook_data();
    void filesWhereDesktopsLook();
    void iconSizes_data();
    void iconSizes();
    void launcherEntry();
    void launcherEntryIsValid();
    void metainfoIsValid();
    void installedCliRunsOnItsOwnResources();

private:
    // Turns a path relative to the prefix, such as "bin/kestrane-cli", into a path inside the
    // temporary prefix.
    QString installed(const QString& path) const { return m_prefix.filePath(path); }

    // The temporary prefix, and everything installed in it, is deleted when the test object is
    // destroyed.
    QTemporaryDir m_prefix;
};

// A failure here makes QtTest skip every test function, since none of them would have files to
// check.
void TestInstalledTree::initTestCase() {
    QVERIFY(m_prefix.isValid());
    // Runs the configured cmake program as "--install <build dir> --prefix <temporary dir>",
    // installing the finished build without building it.
    const Run install = run(QStringLiteral(KESTRANE_CMAKE_COMMAND),
                            {QStringLiteral("--install"), QStringLiteral(KESTRANE_BUILD_DIR),
                             QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

// Each path is its own row, named by the path, so a failure names the missing file.
void TestInstalledTree::filesWhereDesktopsLook_data() {
    QTest::addColumn<QString>("path");
    for (const char* path :
         {"bin/kestrane", "bin/kestrane-cli", "share/applications/kestrane.desktop",
          "share/metainfo/org.kestrane.Kestrane.metainfo.xml",
          "share/icons/hicolor/scalable/apps/kestrane.svg", "share/kestrane/Resources/manuel.pdf",
          "share/kestrane/Resources/credits.html", "share/kestrane/Resources/credits_fr.html",
          "share/kestrane/Resources/translations/kestrane_en.qm",
          "share/kestrane/Resources/translations/kestrane_fr.qm", "share/kestrane/Resources/images/hand.svg",
          "share/kestrane/Resources/images/Kestrane.svg", "share/kestrane/Resources/ffmpeg",
          "share/kestrane/Resources/Reframer", "libexec/kestrane/Reframer", "share/man/man1/kestrane.1.gz",
          "share/man/man1/kestrane-cli.1.gz", "share/bash-completion/completions/kestrane-cli",
          "share/doc/kestrane/copyright"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

// Every file must exist and be non-empty. Programs under bin and libexec must be executable, and
// the manual must start with the PDF header.
void TestInstalledTree::filesWhereDesktopsLook() {
    QFETCH(QString, path);
    const QFileInfo file(installed(path));
    QVERIFY2(file.exists(), qPrintable(file.filePath()));
    QVERIFY2(file.size() > 0, qPrintable(file.filePath()));
    if (path.startsWith(QLatin1String("bin/")) || path.startsWith(QLatin1String("libexec/")))
        QVERIFY(file.isExecutable());
    if (path.endsWith(QLatin1String(".pdf"))) {
        QFile manual(file.filePath());
        QVERIFY(manual.open(QIODevice::ReadOnly));
        // Every PDF begins with the five bytes "%PDF-".
        QVERIFY(manual.read(5) == "%PDF-");
    }
}

// Row names such as "16x16" come from addRow's format string.
void TestInstalledTree::iconSizes_data() {
    QTest::addColumn<int>("size");
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void TestInstalledTree::iconSizes() {
    QFETCH(int, size);
    const QString file = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/kestrane.png").arg(size));
    QImageReader icon(file);
    QVERIFY2(icon.canRead(), qPrintable(file));
    // QImageReader reads the size and format from the file header. A "png" format shows the
    // content really is PNG, whatever the file's extension.
    QCOMPARE(icon.size(), QSize(size, size));
    QCOMPARE(icon.format(), QByteArray("png"));
}

void TestInstalledTree::launcherEntry() {
    QFile entry(installed(QStringLiteral("share/applications/kestrane.desktop")));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    // Lines are compared whole, so an entry with trailing spaces or different spacing would not
    // match.
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
    // value(0) gives an empty string for an empty file instead of reading past the list.
    QCOMPARE(lines.value(0), QStringLiteral("[Desktop Entry]"));
    // The file manager hands the chosen movie over as the first argument.
    for (const char* line : {"Type=Application", "Exec=kestrane %f", "Icon=kestrane", "Terminal=false"})
        QVERIFY2(lines.contains(QLatin1String(line)), line);
    // "Open with" offers Kestrane for every kind of movie it reads.
    const QString types = QStringLiteral("MimeType=") + SourceKinds::mimeTypes().join(QLatin1Char(';')) + ';';
    QVERIFY2(lines.contains(types), qPrintable(types));
    QVERIFY(types.startsWith(QLatin1String("MimeType=video/quicktime;video/dv;video/mp4;")));
}

void TestInstalledTree::launcherEntryIsValid() {
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // When the validator is missing, the test is skipped rather than failed.
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (package desktop-file-utils)");
    const Run check = run(validator, {installed(QStringLiteral("share/applications/kestrane.desktop"))});
    // Both exit code 0 and empty output are required, so any message from the validator fails the
    // test.
    QVERIFY2(check.exitCode == 0 && check.output.trimmed().isEmpty(), qPrintable(check.output));
}

void TestInstalledTree::metainfoIsValid() {
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (validator.isEmpty())
        QSKIP("appstreamcli is not installed (package appstream)");
    const Run check =
        run(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                        installed(QStringLiteral("share/metainfo/org.kestrane.Kestrane.metainfo.xml"))});
    // Only the exit code counts here, so output that does not change the exit code does not fail
    // the test. --no-net keeps the validation offline.
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
}

void TestInstalledTree::installedCliRunsOnItsOwnResources() {
    // Nothing points the installed program at the build tree: it finds share/kestrane/Resources itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable is removed from a copy of the system environment. Because that copy is not
    // empty, run hands it to the child in place of the inherited one.
    environment.remove(QStringLiteral("KESTRANE_RESOURCES_DIR"));
    const QString cli = installed(QStringLiteral("bin/kestrane-cli"));
    const Run version = run(cli, {QStringLiteral("--version")}, environment);
    QCOMPARE(version.exitCode, 0);
    QVERIFY2(version.output.contains(QLatin1String(KESTRANE_VERSION)), qPrintable(version.output));

    // The analysis runs the ffmpeg of the installed Resources folder.
    QTemporaryDir movies;
    MovieFixtures::MovieSpec request;
    // A file name with spaces exercises argument passing the way an opened file would arrive.
    request.fileName = QStringLiteral("from the file manager.mov");
    request.seconds = 1.0;
    const QString movie = MovieFixtures::make(movies.path(), request);
    QVERIFY(!movie.isEmpty());
    const Run analyse = run(cli, {QStringLiteral("analyse"), movie, QStringLiteral("--json")}, environment);
    QVERIFY2(analyse.exitCode == 0, qPrintable(analyse.output));
    // The size text in the output shows the movie was actually read, not just that the program
    // exited cleanly.
    QVERIFY2(analyse.output.contains(QLatin1String("320 x 240 pixels")), qPrintable(analyse.output));
}

QTEST_GUILESS_MAIN(TestInstalledTree)
#include "tst_installedtree.moc"
