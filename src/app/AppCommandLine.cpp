/*
 * Builds the command line shared by the window's parser and a quick pre-check. `describe` fills
 * any parser with the description, the help and version options and the movie arguments.
 * `asksForHelpOrVersion` runs a throwaway parser over the arguments to tell whether they want only
 * an answer that needs no window.
 */
#include "app/AppCommandLine.h"

namespace AppCommandLine {

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Kestrane converts QuickTime (.mov) and DV (.dv) movies into AVI, MP4, MKV or WebM files.\n\n"
        "It opens its window with the movie given loaded, as when the movie is dropped on it. When Kestrane "
        "runs already, the running one loads the movie and this start ends.\n\n"
        "kestrane-cli runs the same analysis and conversion without a window."));
    parser.addHelpOption();
    parser.addVersionOption();
    // The third argument is the syntax shown in the usage line: any number of movies, none
    // required.
    parser.addPositionalArgument(QStringLiteral("movie"), QStringLiteral("A QuickTime or DV movie to load."),
                                 QStringLiteral("[movie...]"));
}

bool asksForHelpOrVersion(const QStringList& arguments) {
    QCommandLineParser parser;
    describe(parser);
    // Other options (Qt's own -platform, -style...) are not ours to judge here: the window's parser does.
    parser.parse(arguments);
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"));
}

} // namespace AppCommandLine
