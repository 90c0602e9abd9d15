// kestrane-cli: the converter without windows, on the same core as the desktop application.
#include "platform/Strings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrane-cli"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRANE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kestrane converts QuickTime (.mov) and DV (.dv) movies to AVI or MP4 files."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(application);

    if (!parser.positionalArguments().isEmpty()) {
        QTextStream(stderr) << "kestrane-cli: unknown command \"" << parser.positionalArguments().first()
                            << "\"; see kestrane-cli --help\n";
        return 2;
    }
    parser.showHelp(0);
}
