// kestrane-cli's bash completion, as the build writes it: sourced into bash, it completes the commands, the
// options of each, the values of the options that take a list (from the format table) and file names,
// odd ones included.
#include "formats/FormatTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// exitCode stays -1 when bash did not finish normally, and in that case err holds Qt's error text
// rather than bash's.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// `script` run by bash in `folder`, with the completion sourced first.
Run bash(const QString& script, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    // With -c, the argument after the command string becomes $0, so the script path is sourced as
    // "$0"; --norc and --noprofile keep the user's own settings out, and a failed source exits
    // with 9 rather than 0.
    process.start(QStringLiteral("bash"),
                  {QStringLiteral("--norc"), QStringLiteral("--noprofile"), QStringLiteral("-c"),
                   QStringLiteral("source \"$0\" || exit 9\n") + script,
                   QStringLiteral(KESTRANE_COMPLETION_SCRIPT)});
    // A run that times out after 30 s or crashes returns -1, which fails every exit-code check.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, {}, process.errorString()};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A bash word, quoted.
QString quoted(QString word) {
    // Each ' inside the word becomes '\'' (close the quote, an escaped quote, reopen), so names
    // with $, " or spaces reach bash literally; holiday's becomes 'holiday'\''s'.
    return QLatin1Char('\'') + word.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

} // namespace

class TestCompletion final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void registered();
    void completes_data();
    void completes();

private:
    // Holds the fixture files and is the working folder of every bash run, so file-name completion
    // sees only these entries.
    QTemporaryDir m_folder;
};

void TestCompletion::initTestCase() {
    QVERIFY(m_folder.isValid());
    // These names have a single quote, double quotes, a $, non-ASCII letters and a glob character;
    // clip1.mov is there because "clip?.mov" read as a pattern would match it.
    for (const char* name :
         {"holiday's \"best\" $take.mov", "été.dv", "notes.txt", "clip?.mov", "clip1.mov"}) {
        QFile file(QDir(m_folder.path()).filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A folder whose name has a space, to be offered as a destination.
    QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("out put")));
}

void TestCompletion::registered() {
    // "complete -p" prints how the name is registered; it must be tied to the function
    // _kestrane_cli, with nothing on stderr.
    const Run shown = bash(QStringLiteral("complete -p kestrane-cli"), m_folder.path());
    QCOMPARE(shown.exitCode, 0);
    QCOMPARE(shown.out.trimmed(), QStringLiteral("complete -F _kestrane_cli kestrane-cli"));
    QVERIFY2(shown.err.isEmpty(), qPrintable(shown.err));
}

void TestCompletion::completes_data() {
    QTest::addColumn<QStringList>("words"); // the command line, the word under the cursor last
    QTest::addColumn<QStringList>("expected");
    // Every entry of the fixture folder, as a completion of an empty word should offer them.
    const QStringList files{"clip1.mov", "clip?.mov", "holiday's \"best\" $take.mov",
                            "notes.txt", "out put",   "été.dv"};

    QTest::newRow("commands") << QStringList{"kestrane-cli", ""}
                              << QStringList{"--help",  "--help-all", "--version", "-h",   "-v",
                                             "analyse", "convert",    "presets",   "queue"};
    QTest::newRow("a command begun") << QStringList{"kestrane-cli", "con"} << QStringList{"convert"};
    QTest::newRow("an option begun") << QStringList{"kestrane-cli", "convert", "--vco"}
                                     << QStringList{"--vcodec"};
    QTest::newRow("options of analyse")
        << QStringList{"kestrane-cli", "analyse", "--"} << QStringList{"--help", "--json"};
    QTest::newRow("options of queue") << QStringList{"kestrane-cli", "queue", "--"}
                                      << QStringList{"--help", "--help-all", "--jobs", "--progress"};
    QTest::newRow("video codecs") << QStringList{"kestrane-cli", "convert", "a.mov", "--vcodec", ""}
                                  << Formats::videoCodecIds();
    QTest::newRow("containers") << QStringList{"kestrane-cli", "convert", "--container", ""}
                                << QStringList{"avi", "mkv", "mp4", "webm"};
    QTest::newRow("audio codecs") << QStringList{"kestrane-cli", "convert", "--acodec", ""}
                                  << Formats::audioCodecIds();
    QTest::newRow("passes") << QStringList{"kestrane-cli", "convert", "--passes", ""}
                            << QStringList{"1", "2"};
    // bash splits "--vcodec=h2" at the "=" into three words, so the completion must look back past
    // the "=" to find the option.
    QTest::newRow("a codec after =") << QStringList{"kestrane-cli", "convert", "--vcodec", "=", "h2"}
                                     << QStringList{"h264", "h265"};
    QTest::newRow("just after =") << QStringList{"kestrane-cli", "convert", "--container", "="}
                                  << QStringList{"avi", "mkv", "mp4", "webm"};
    // Free values such as a number or a preset name get no candidates at all, not file names.
    QTest::newRow("a number") << QStringList{"kestrane-cli", "convert", "--bitrate", ""} << QStringList{};
    QTest::newRow("options of presets")
        << QStringList{"kestrane-cli", "presets", "--"} << QStringList{"--help", "--help-all"};
    QTest::newRow("a preset name") << QStringList{"kestrane-cli", "convert", "--preset", ""} << QStringList{};
    QTest::newRow("a preset file") << QStringList{"kestrane-cli", "convert", "--preset-file", "hol"}
                                   << QStringList{"holiday's \"best\" $take.mov"};
    QTest::newRow("sources") << QStringList{"kestrane-cli", "convert", ""} << files;
    QTest::newRow("a source begun") << QStringList{"kestrane-cli", "analyse", "hol"}
                                    << QStringList{"holiday's \"best\" $take.mov"};
    // "clip?.mov" must be offered as a name and not used as a pattern, which would add clip1.mov
    // again.
    QTest::newRow("a name that is a pattern")
        << QStringList{"kestrane-cli", "analyse", "clip"} << QStringList{"clip1.mov", "clip?.mov"};
    QTest::newRow("a non-ASCII source")
        << QStringList{"kestrane-cli", "analyse", "é"} << QStringList{"été.dv"};
    QTest::newRow("the destination") << QStringList{"kestrane-cli", "convert", "a.mov", "-o", "out"}
                                     << QStringList{"out put"};
    QTest::newRow("the long destination") << QStringList{"kestrane-cli", "convert", "--output", ""} << files;
}

void TestCompletion::completes() {
    QFETCH(QStringList, words);
    QFETCH(QStringList, expected);
    QStringList quotedWords;
    for (const QString& word : words)
        quotedWords << quoted(word);
    // Sets up the variables bash fills in for a completion: the words array, and the index of the
    // last word as the cursor; for {"kestrane-cli", "con"} that index is 1. Then it calls the
    // function and prints each reply on its own line.
    const Run completion = bash(QStringLiteral("COMP_WORDS=(%1)\nCOMP_CWORD=%2\n_kestrane_cli\n"
                                               "printf '%s\\n' \"${COMPREPLY[@]}\"")
                                    .arg(quotedWords.join(QLatin1Char(' ')))
                                    .arg(words.size() - 1),
                                m_folder.path());
    QCOMPARE(completion.exitCode, 0);
    QVERIFY2(completion.err.isEmpty(), qPrintable(completion.err));
    // With no replies, printf still prints one empty line; dropping empty parts turns that into an
    // empty list.
    QStringList offered = completion.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The order of the replies does not matter, so both lists are sorted before comparing.
    offered.sort();
    expected.sort();
    QCOMPARE(offered, expected);
}

QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
