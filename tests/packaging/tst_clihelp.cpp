// The readers and writers behind the manual pages and the completion: options and commands read from help
// texts, roff escaping and sections, and the refusals of the completion's words.
#include "CliHelp.h"
#include "CompletionScript.h"
#include "ManSection.h"
#include "formats/FormatTable.h"

#include <QtTest>

namespace {

const char* const kParserHelp = "Usage: kestrane-cli [options] SOURCE\n"
                                "Converts a movie.\n"
                                "\n"
                                "Options:\n"
                                "  -o, --output <DEST>  The converted movie.\n"
                                "  --passes <n>         1 or 2 encoding passes (default 1; av1 and\n"
                                "                       --quality run one).\n"
                                "  -?, -h, --help       Displays help.\n"
                                "  --no-audio           Leave the sound out.\n"
                                "\n"
                                "Arguments:\n"
                                "  SOURCE               The movie to convert.\n";

// Flattens the parsed options into one string, each as its name or as "name=valueName", in the
// order given, so a data row can state the whole list at once; for example {"--output", "DEST"}
// becomes "--output=DEST", and an empty list becomes "".
QString described(const QList<CliHelp::Option>& options) {
    QStringList list;
    for (const CliHelp::Option& option : options)
        list << (option.valueName.isEmpty() ? option.name
                                            : option.name + QLatin1Char('=') + option.valueName);
    return list.join(QLatin1Char(' '));
}

} // namespace

class TestCliHelp final : public QObject {
    Q_OBJECT

private slots:
    void optionsOf_data();
    void optionsOf();
    void candidateCommands();
    void roffEscaped_data();
    void roffEscaped();
    void commandsSection();
    void wordFunctionsRefuse_data();
    void wordFunctionsRefuse();
    void fixedValuesFollowTheTable();
};

// Each row pairs a help text with the flattened options it must yield, in the order they appear.
void TestCliHelp::optionsOf_data() {
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("expected");
    // An option named again in the text that goes on below another is no new option.
    QTest::newRow("option lines") << kParserHelp
                                  << "-o=DEST --output=DEST --passes=n -? -h --help --no-audio";
    // Options come from the usage line, here "--json" in brackets; the "--other" in the sentence
    // below it is prose and is not read.
    QTest::newRow("a usage line by hand")
        << "usage: kestrane-cli analyse FILE [--json]\nDescribes a movie; see also --other.\n"
        << "--json";
    // With no usage or option lines, a mention of an option in prose gives nothing.
    QTest::newRow("a mention outside the usage line") << "Try --json.\n"
                                                      << "";
    // "--size" appears in the usage line and again in an option line: it is listed once, with the
    // value name of the option line ("MB") rather than the usage line's "N".
    QTest::newRow("an option named twice keeps its value")
        << "usage: x [--size N]\n  --size <MB>  Target size.\n"
        << "--size=MB";
    // Empty help gives an empty list, which flattens to "".
    QTest::newRow("nothing") << ""
                             << "";
}

void TestCliHelp::optionsOf() {
    QFETCH(QString, help);
    QFETCH(QString, expected);
    // Comparing flattened strings makes a failure print both lists whole.
    QCOMPARE(described(CliHelp::optionsOf(help)), expected);
}

// Rows under "Commands:" that start with a word are commands; the continuation line "more words"
// is not one, and neither is the "-h, --help" option line.
void TestCliHelp::candidateCommands() {
    const QString help = QStringLiteral("Usage: kestrane-cli [options]\n"
                                        "Commands:\n"
                                        "  analyse FILE [--json]  describe a movie\n"
                                        "  convert SOURCE -o DEST  convert a movie, and\n"
                                        "                          more words\n"
                                        "  analyse again\n"
                                        "  -h, --help  Displays help.\n");
    // "analyse" is named twice but listed once, and the commands keep the order of their first
    // appearance.
    QCOMPARE(CliHelp::candidateCommands(help), (QStringList{"analyse", "convert"}));
}

// Dashes become \- and a backslash becomes \e; a line starting with a dot or a quote gets \&
// before it so that roff does not read the line as a request.
void TestCliHelp::roffEscaped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "A movie"
                           << "A movie";
    QTest::newRow("dashes") << "--vcodec <codec>"
                            << "\\-\\-vcodec <codec>";
    QTest::newRow("backslash") << "C:\\movies"
                               << "C:\\emovies";
    QTest::newRow("a leading dot") << ".mov files"
                                   << "\\&.mov files";
    QTest::newRow("a leading quote") << "'best' take"
                                     << "\\&'best' take";
}

void TestCliHelp::roffEscaped() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ManSection::roffEscaped(text), expected);
}

void TestCliHelp::commandsSection() {
    // One command, "convert", whose help is the parser text above; the third member is left empty.
    const QString section = ManSection::commandsSection(
        QStringLiteral("kestrane-cli"), {{QStringLiteral("convert"), QString::fromLatin1(kParserHelp), {}}});
    // The expected page: ".SS" carries program and command, escaped and quoted. The usage and the
    // description lines each become a ".PP" paragraph, and each heading ending in a colon is set
    // in bold. Each option or argument line becomes a ".TP" item, with its left column in bold and
    // its description below. The continuation line of --passes stays in the same item as a second
    // line, with its --quality escaped.
    QCOMPARE(section, QStringLiteral("[COMMANDS]\n"
                                     ".SS \"kestrane\\-cli convert\"\n"
                                     ".PP\n"
                                     "Usage: kestrane\\-cli [options] SOURCE\n"
                                     ".PP\n"
                                     "Converts a movie.\n"
                                     ".PP\n"
                                     "\\fBOptions:\\fR\n"
                                     ".TP\n"
                                     "\\fB\\-o, \\-\\-output <DEST>\\fR\n"
                                     "The converted movie.\n"
                                     ".TP\n"
                                     "\\fB\\-\\-passes <n>\\fR\n"
                                     "1 or 2 encoding passes (default 1; av1 and\n"
                                     "\\-\\-quality run one).\n"
                                     ".TP\n"
                                     "\\fB\\-?, \\-h, \\-\\-help\\fR\n"
                                     "Displays help.\n"
                                     ".TP\n"
                                     "\\fB\\-\\-no\\-audio\\fR\n"
                                     "Leave the sound out.\n"
                                     ".PP\n"
                                     "\\fBArguments:\\fR\n"
                                     ".TP\n"
                                     "\\fBSOURCE\\fR\n"
                                     "The movie to convert.\n"));
}

// Each row breaks one rule, and "problem" is the exact message expected. The first row lists
// values for --vcodec, but the only command takes --codec. The second row has a value holding
// "$(x)". The third row has a command name with a space in it.
void TestCliHelp::wordFunctionsRefuse_data() {
    QTest::addColumn<QString>("commandName");
    QTest::addColumn<QString>("optionName");
    QTest::addColumn<QStringList>("codecs");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a list no command takes")
        << "convert"
        << "--codec" << QStringList{"h264"} << "no command takes --vcodec with a value";
    QTest::newRow("a value the shell would expand")
        << "convert"
        << "--vcodec" << QStringList{"h264", "$(x)"} << "--vcodec: a value the shell would read";
    QTest::newRow("a command the shell would read")
        << "con vert"
        << "--vcodec" << QStringList{"h264"} << "con vert: an option or command name the shell would read";
}

void TestCliHelp::wordFunctionsRefuse() {
    QFETCH(QString, commandName);
    QFETCH(QString, optionName);
    QFETCH(QStringList, codecs);
    QFETCH(QString, problem);
    // A command with one option, named by the row, whose value name is "codec"; the middle member
    // is left empty.
    const CliHelp::Command command{commandName, {}, {{optionName, QStringLiteral("codec")}}};
    QString found;
    // On a refusal, wordFunctions returns an empty script and writes the reason through the last
    // argument.
    QVERIFY(CompletionScript::wordFunctions({}, {command}, {{QStringLiteral("--vcodec"), codecs}}, &found)
                .isEmpty());
    QCOMPARE(found, problem);

    // The same words, right, are written.
    const CliHelp::Command right{
        QStringLiteral("convert"), {}, {{QStringLiteral("--vcodec"), QStringLiteral("codec")}}};
    QVERIFY(CompletionScript::wordFunctions({}, {right},
                                            {{QStringLiteral("--vcodec"), {QStringLiteral("h264")}}}, &found)
                .contains(QLatin1String("convert:--vcodec) echo \"h264\" ;;")));
}

// The values for containers and codecs must be exactly those of the format table, so completion
// and table cannot drift apart; --passes is the fixed pair 1 and 2.
void TestCliHelp::fixedValuesFollowTheTable() {
    const QMap<QString, QStringList> values = CompletionScript::fixedValues();
    QCOMPARE(values.value(QStringLiteral("--container")), Formats::containerIds());
    QCOMPARE(values.value(QStringLiteral("--vcodec")), Formats::videoCodecIds());
    QCOMPARE(values.value(QStringLiteral("--acodec")), Formats::audioCodecIds());
    QCOMPARE(values.value(QStringLiteral("--passes")), (QStringList{"1", "2"}));
}

QTEST_GUILESS_MAIN(TestCliHelp)
#include "tst_clihelp.moc"
