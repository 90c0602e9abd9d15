// The manual pages the build writes with help2man from the programs' own --help: man renders them without a
// warning, with every option and, for kestrane-cli, every command. kestrane answers --help and --version
// without a display, as help2man and a terminal over ssh ask them.
#include "formats/FormatTable.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, {}, program + QStringLiteral(": ") + process.errorString()};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// No display of any kind, and the X11 platform asked for: a window system opened would end the program.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

} // namespace

class TestManPages final : public QObject {
    Q_OBJECT

private slots:
    void pageRenders_data();
    void pageRenders();
    void kestraneAnswersWithoutDisplay_data();
    void kestraneAnswersWithoutDisplay();
};

void TestManPages::pageRenders_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("kestrane") << "kestrane"
                              << QStringList{"kestrane - convert QuickTime and DV movies",
                                             "SYNOPSIS",
                                             "kestrane [options] [movie...]",
                                             "--help",
                                             "--version",
                                             "SEE ALSO",
                                             "kestrane-cli(1)"};
    QStringList cli{"kestrane-cli - convert QuickTime and DV movies without a window",
                    "COMMANDS",
                    "kestrane-cli analyse",
                    "kestrane-cli convert",
                    "--json",
                    "-o, --output <DEST>",
                    "--vcodec <codec>",
                    "--dry-run",
                    "SEE ALSO",
                    "kestrane(1)"};
    // The codec list of the option's help comes from the format table.
    cli << Formats::videoCodecIds().join(QStringLiteral(", "));
    QTest::newRow("kestrane-cli") << "kestrane-cli" << cli;
}

void TestManPages::pageRenders() {
    QFETCH(QString, page);
    QFETCH(QStringList, expected);
    const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
    if (man.isEmpty())
        QSKIP("man is not installed (package man-db)");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("200"));
    environment.remove(QStringLiteral("MAN_KEEP_FORMATTING"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    const Run shown = run(man,
                          {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                           QStringLiteral("-l"), QStringLiteral(KESTRANE_MAN_DIR "/%1.1.gz").arg(page)},
                          environment);
    QVERIFY2(shown.exitCode == 0, qPrintable(shown.err));
    QVERIFY2(shown.err.isEmpty(), qPrintable(shown.err));
    // man writes hyphens and minus signs alike once rendered for a terminal in UTF-8 as U+2010 / U+2212:
    // compare in ASCII.
    QString text = shown.out;
    text.replace(QChar(0x2010), QLatin1Char('-')).replace(QChar(0x2212), QLatin1Char('-'));
    for (const QString& part : expected)
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral("\n") + text));
}

void TestManPages::kestraneAnswersWithoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("start");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: ";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "Usage: ";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "kestrane " KESTRANE_VERSION;
    QTest::newRow("--help after a movie") << QStringList{"movie.mov", "--help"} << 0 << "Usage: ";
}

void TestManPages::kestraneAnswersWithoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, start);
    const Run answer = run(QStringLiteral(KESTRANE_BINARY), arguments, withoutDisplay());
    QVERIFY2(answer.exitCode == exitCode, qPrintable(answer.err));
    QVERIFY2(answer.out.startsWith(start), qPrintable(answer.out + answer.err));
}

QTEST_GUILESS_MAIN(TestManPages)
#include "tst_manpages.moc"
