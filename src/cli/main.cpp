// kestrane-cli: the converter without windows, on the same core as the desktop application.
#include "cli/AnalyseCommand.h"
#include "cli/ConvertCommand.h"
#include "cli/PresetsCommand.h"
#include "cli/QueueCommand.h"
#include "formats/SourceKinds.h"
#include "pipeline/JobRegistry.h"
#include "platform/Strings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMap>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrane-cli"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRANE_VERSION));
    // This call comes before any command is chosen, so every invocation makes it, --help and
    // --version included.
    JobRegistry::removeAbandoned();

    // Each command reads the arguments after its name and returns the exit status.
    using Command = int (*)(const QStringList&);
    // Keys are matched exactly and case-sensitively, so "Convert" is not a command.
    const QMap<QString, Command> commands{
        {QStringLiteral("analyse"), runAnalyseCommand},
        {QStringLiteral("convert"), runConvertCommand},
        {QStringLiteral("presets"), runPresetsCommand},
        {QStringLiteral("queue"), runQueueCommand},
    };
    const QStringList arguments = QCoreApplication::arguments();
    // The command name must be the first argument: "kestrane-cli convert a.mov -o b.mp4" calls
    // runConvertCommand with ["a.mov", "-o", "b.mp4"], while a name placed after an option falls
    // through to the general parser below.
    if (arguments.size() > 1 && commands.contains(arguments.at(1)))
        return commands.value(arguments.at(1))(arguments.mid(2));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Kestrane reads movies of every common kind and writes AVI, MP4, MKV or WebM files.\n"
            "It reads %1.\n\n"
            "Commands:\n"
            "  analyse FILE [--json]  describe a source movie as the main window shows it\n"
            "  convert SOURCE -o DEST  convert a movie, or SOURCE... --output-dir FOLDER many, one\n"
            "                          after another (see kestrane-cli convert --help)\n"
            "  presets                 list the presets convert --preset NAME takes\n"
            "  queue FILE              run the waiting jobs of a queue file, the window's or a\n"
            "                          script's (see kestrane-cli queue --help)")
            .arg(SourceKinds::extensionList()));
    parser.addHelpOption();
    parser.addVersionOption();
    // process() handles --help and --version itself and exits; an unknown option also ends the
    // program there, with an error.
    parser.process(application);

    // Anything left over names no known command and gets exit status 2; with no arguments at all,
    // showHelp prints the general help and exits with status 0.
    if (!parser.positionalArguments().isEmpty()) {
        QTextStream(stderr) << "kestrane-cli: unknown command \"" << parser.positionalArguments().first()
                            << "\"; see kestrane-cli --help\n";
        return 2;
    }
    parser.showHelp(0);
}
