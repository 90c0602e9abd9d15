// The Debian package as `cpack` makes it from the build tree: its control fields, where its files go, what
// lintian says of it, and its programs run from where `dpkg -x` unpacks them, on their own Resources folder.
// Packs what the build made, so run it after a full build.
#include "MovieFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

namespace {

// output holds stdout and stderr merged, so any failure message shows both.
struct Run {
    int exitCode = -1;
    QString output;
};

// The five-minute default leaves time for cpack and for a conversion.
Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {},
        int timeoutMs = 300000) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // An empty environment means none was asked for, so the child keeps the test's own
    // environment.
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // On a timeout or crash, the result is -1 together with the program's name and Qt's error
    // text.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return {-1, program + QStringLiteral(": ") + process.errorString()};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

} // namespace

class TestDebianPackage final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fileName();
    void controlFields_data();
    void controlFields();
    void dependsOnWhatKestraneStarts_data();
    void dependsOnWhatKestraneStarts();
    void filesWhereDebianExpectsThem_data();
    void filesWhereDebianExpectsThem();
    void toolsAreLinkedFromResources_data();
    void toolsAreLinkedFromResources();
    void noMaintainerScripts();
    void copyrightIsMachineReadable();
    void changelogNamesThisVersion();
    void lintianFindsNoError();
    void unpackedCliConverts();

private:
    // Reads one control field of the package; a failed read gives an empty string, which then
    // fails the pattern and is printed.
    QString field(const QString& name) const;
    // A path under the folder where the package was unpacked.
    QString unpacked(const QString& path) const { return m_root.filePath(path); }

    QTemporaryDir m_scratch;
    QTemporaryDir m_root;
    QString m_package;
    QString m_architecture;
};

void TestDebianPackage::initTestCase() {
    // A skip in initTestCase skips every test in this class, so a machine without dpkg's tools
    // reports skips rather than failures.
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("dpkg-shlibdeps")).isEmpty())
        QSKIP("dpkg-deb or dpkg-shlibdeps is not installed (packages dpkg and dpkg-dev): no Debian package");
    QVERIFY(m_scratch.isValid() && m_root.isValid());
    // The machine's architecture, needed both for the expected file name and for the Architecture
    // field.
    const Run architecture = run(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
    QCOMPARE(architecture.exitCode, 0);
    m_architecture = architecture.output.trimmed();

    // cpack installs the build tree into a staging folder of its own: nothing is built again.
    const Run pack = run(QStringLiteral(KESTRANE_CPACK_COMMAND),
                         {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                          QStringLiteral(KESTRANE_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                          m_scratch.path()});
    QVERIFY2(pack.exitCode == 0, qPrintable(pack.output));
    const QStringList packages = QDir(m_scratch.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // Exactly one package must be there; otherwise the names found and cpack's output are shown.
    QVERIFY2(packages.size() == 1, qPrintable(packages.join(QLatin1Char(' ')) + pack.output));
    m_package = QDir(m_scratch.path()).filePath(packages.first());

    // dpkg -x extracts the files only, without installing them or running any package scripts.
    const Run unpack = run(QStringLiteral("dpkg"), {QStringLiteral("-x"), m_package, m_root.path()});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
}

QString TestDebianPackage::field(const QString& name) const {
    const Run show = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_package, name});
    return show.exitCode == 0 ? show.output.trimmed() : QString();
}

void TestDebianPackage::fileName() {
    QCOMPARE(QFileInfo(m_package).fileName(),
             QStringLiteral("kestrane_%1_%2.deb").arg(QLatin1String(KESTRANE_VERSION), m_architecture));
}

void TestDebianPackage::controlFields_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    // The version is escaped because its dots would otherwise match any character. The Maintainer
    // pattern wants a name and one address with a single @ in angle brackets. The Description's
    // last line needs no newline because field() trims the value.
    const QList<std::pair<QString, QString>> fields{
        {"Package", "^kestrane$"},
        {"Version", QStringLiteral("^%1$").arg(QRegularExpression::escape(KESTRANE_VERSION))},
        {"Architecture", QStringLiteral("^%1$").arg(m_architecture)},
        {"Section", "^video$"},
        {"Priority", "^optional$"},
        {"Maintainer", "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$"},
        {"Homepage", "^https://"},
        // A synopsis, then a long description of indented lines, its paragraphs parted by " .".
        {"Description", "^[a-z][^\\n]{10,79}\\n( [^\\n]{1,79}\\n)+ \\.\\n( [^\\n]{1,79}\\n?)+$"},
    };
    for (const auto& [name, pattern] : fields)
        QTest::newRow(qPrintable(name)) << name << pattern;
}

void TestDebianPackage::controlFields() {
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    const QString value = field(name);
    QVERIFY2(QRegularExpression(pattern).match(value).hasMatch(),
             qPrintable(name + QStringLiteral(": ") + value));
}

void TestDebianPackage::dependsOnWhatKestraneStarts_data() {
    QTest::addColumn<QString>("package");
    // Computed from the binaries: Qt and FFmpeg's libraries.
    for (const char* library : {"libqt6core6", "libqt6widgets6", "libqt6multimedia6", "libavformat59"})
        QTest::newRow(library) << QString::fromLatin1(library);
    // Started or loaded at run time.
    for (const char* program : {"ffmpeg", "curl", "libqt6svg6", "gstreamer1.0-libav",
                                "gstreamer1.0-plugins-good", "gstreamer1.0-plugins-base"})
        QTest::newRow(program) << QString::fromLatin1(program);
}

// The name must start the list or follow ", ", and must be followed by " (", "," or the end;
// "ffmpeg" thus matches "ffmpeg (>= 7:4)," but not a longer name that starts with it. Escaping
// keeps the dot in "gstreamer1.0" literal.
void TestDebianPackage::dependsOnWhatKestraneStarts() {
    QFETCH(QString, package);
    const QString depends = field(QStringLiteral("Depends"));
    const QRegularExpression named(
        QStringLiteral("(^|, )%1( \\(|,|$)").arg(QRegularExpression::escape(package)));
    QVERIFY2(named.match(depends).hasMatch(), qPrintable(depends));
}

void TestDebianPackage::filesWhereDebianExpectsThem_data() {
    QTest::addColumn<QString>("path");
    // Paths relative to the unpacked root; the manual pages and the changelog are gzipped.
    for (const char* path :
         {"usr/bin/kestrane", "usr/bin/kestrane-cli", "usr/share/kestrane/Resources/manuel.pdf",
          "usr/share/kestrane/Resources/credits.html",
          "usr/share/kestrane/Resources/translations/kestrane_fr.qm",
          "usr/share/kestrane/Resources/images/Kestrane.svg", "usr/share/kestrane/Resources/DV.set",
          "usr/share/applications/kestrane.desktop", "usr/share/icons/hicolor/48x48/apps/kestrane.png",
          "usr/share/icons/hicolor/scalable/apps/kestrane.svg",
          "usr/share/metainfo/org.kestrane.Kestrane.metainfo.xml", "usr/share/man/man1/kestrane.1.gz",
          "usr/share/man/man1/kestrane-cli.1.gz", "usr/share/bash-completion/completions/kestrane-cli",
          "usr/share/doc/kestrane/copyright", "usr/share/doc/kestrane/changelog.gz"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestDebianPackage::filesWhereDebianExpectsThem() {
    QFETCH(QString, path);
    const QFileInfo file(unpacked(path));
    QVERIFY2(file.isFile() && file.size() > 0, qPrintable(file.filePath()));
    // Programs in usr/bin must also be executable.
    if (path.startsWith(QLatin1String("usr/bin/")))
        QVERIFY(file.isExecutable());
}

void TestDebianPackage::toolsAreLinkedFromResources_data() {
    QTest::addColumn<QString>("tool");
    for (const char* tool : {"Reframer", "framepump", "faac", "mp4creator"})
        QTest::newRow(tool) << QString::fromLatin1(tool);
}

void TestDebianPackage::toolsAreLinkedFromResources() {
    // Programs live in /usr/libexec/kestrane; the Resources folder, where the steps look, links to them with
    // relative links, which hold wherever the package is unpacked.
    QFETCH(QString, tool);
    const QFileInfo link(unpacked(QStringLiteral("usr/share/kestrane/Resources/") + tool));
    QVERIFY2(link.isSymLink(), qPrintable(link.filePath()));
    // QFileInfo::symLinkTarget gives an absolute path, so the link's stored, unresolved target is
    // read through std::filesystem to check that it is relative.
    const std::filesystem::path target = std::filesystem::read_symlink(link.filePath().toStdString());
    QVERIFY2(target.is_relative(), target.c_str());
    // Both sides are made canonical, so the link must resolve to the very program in
    // usr/libexec/kestrane.
    QCOMPARE(QFileInfo(link.symLinkTarget()).canonicalFilePath(),
             QFileInfo(unpacked(QStringLiteral("usr/libexec/kestrane/") + tool)).canonicalFilePath());
    QVERIFY(QFileInfo(link.symLinkTarget()).isExecutable());
}

void TestDebianPackage::noMaintainerScripts() {
    // The desktop database, icon and manual caches follow from dpkg's triggers.
    const Run control = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--ctrl-tarfile"), m_package});
    QCOMPARE(control.exitCode, 0);
    for (const char* script : {"preinst", "postinst", "prerm", "postrm", "triggers"})
        QVERIFY2(!control.output.contains(QStringLiteral("./%1").arg(QLatin1String(script))), script);
}

void TestDebianPackage::copyrightIsMachineReadable() {
    QFile copyright(unpacked(QStringLiteral("usr/share/doc/kestrane/copyright")));
    QVERIFY(copyright.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(copyright.readAll());
    QVERIFY(text.startsWith(
        QLatin1String("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    // Each field name is matched after a newline, so it must start a line.
    for (const char* fieldName :
         {"\nUpstream-Name: Kestrane\n", "\nFiles: *\n", "\nCopyright: ", "\nLicense: "})
        QVERIFY2(text.contains(QLatin1String(fieldName)), fieldName);
}

void TestDebianPackage::changelogNamesThisVersion() {
    // gzip -dc writes the decompressed changelog to stdout.
    const Run changelog =
        run(QStringLiteral("gzip"),
            {QStringLiteral("-dc"), unpacked(QStringLiteral("usr/share/doc/kestrane/changelog.gz"))});
    QCOMPARE(changelog.exitCode, 0);
    // The first entry must head the changelog in the form "kestrane (VERSION) ".
    QVERIFY2(
        changelog.output.startsWith(QStringLiteral("kestrane (%1) ").arg(QLatin1String(KESTRANE_VERSION))),
        "packaging/changelog needs an entry for this version");
}

void TestDebianPackage::lintianFindsNoError() {
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        QSKIP("lintian is not installed (package lintian)");
    // Warnings are advice; errors are faults of the package.
    const Run check = run(lintian, {QStringLiteral("--fail-on"), QStringLiteral("error"), m_package});
    const QStringList errors =
        check.output.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^E: ")));
    QVERIFY2(check.exitCode == 0 && errors.isEmpty(), qPrintable(check.output));
}

void TestDebianPackage::unpackedCliConverts() {
    // Nothing points the unpacked program at the build tree: it finds usr/share/kestrane/Resources, and the
    // tools it links to, from where it lies.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("KESTRANE_RESOURCES_DIR"));
    const QString cli = unpacked(QStringLiteral("usr/bin/kestrane-cli"));
    // Asking for the version first shows that the unpacked program starts at all and reports this
    // build's version.
    const Run version = run(cli, {QStringLiteral("--version")}, environment);
    QCOMPARE(version.exitCode, 0);
    QVERIFY2(version.output.contains(QLatin1String(KESTRANE_VERSION)), qPrintable(version.output));

    QTemporaryDir movies;
    MovieFixtures::MovieSpec request;
    // A name with quotes and a $ checks that the path reaches the conversion steps unaltered.
    request.fileName = QStringLiteral("holiday's \"best\" $take.mov");
    request.seconds = 1.0;
    const QString movie = MovieFixtures::make(movies.path(), request);
    // make returns an empty path when it could not write the movie.
    QVERIFY(!movie.isEmpty());
    const QString destination = QDir(movies.path()).filePath(QStringLiteral("holiday.avi"));
    const Run convert =
        run(cli, {QStringLiteral("convert"), movie, QStringLiteral("-o"), destination}, environment);
    QVERIFY2(convert.exitCode == 0, qPrintable(convert.output));
    // The destination must exist and hold data, not just have a zero exit code.
    QVERIFY2(QFileInfo(destination).size() > 0, qPrintable(convert.output));
}

QTEST_GUILESS_MAIN(TestDebianPackage)
#include "tst_debianpackage.moc"
