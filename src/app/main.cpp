// kestrane: the desktop application.
#include "app/AppCommandLine.h"
#include "app/KestraneCTRL.h"
#include "pipeline/JobRegistry.h"
#include "platform/DockIcon.h"
#include "platform/InstanceChannel.h"
#include "platform/Strings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>

namespace {

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Kestrane"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRANE_VERSION));
}

// --help and --version print and end before any window system is opened: they work without a display.
void answerHelpOrVersion(int argc, char* argv[]) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    if (!AppCommandLine::asksForHelpOrVersion(arguments))
        return;
    QCoreApplication application(argc, argv);
    nameApplication();
    // The version names the command, as kestrane-cli's does (and help2man names the manual page after it).
    QCoreApplication::setApplicationName(QStringLiteral("kestrane"));
    QCommandLineParser parser;
    AppCommandLine::describe(parser);
    parser.process(application); // prints and exits
}

} // namespace

int main(int argc, char* argv[]) {
    answerHelpOrVersion(argc, argv);
    QApplication application(argc, argv);
    nameApplication();
    QApplication::setDesktopFileName(QStringLiteral("kestrane"));
    QCommandLineParser parser;
    AppCommandLine::describe(parser);
    parser.process(application); // an unknown option ends here with a message

    // A movie handed over by the file manager ("Open with") arrives as it would by a drop; a Kestrane that
    // runs already takes it, and this start ends.
    QStringList movies;
    for (const QString& argument : parser.positionalArguments())
        movies << QFileInfo(argument).absoluteFilePath();
    const QString socketName = InstanceChannel::socketName();
    if (InstanceChannel::handOver(socketName, movies))
        return 0;

    Strings::install(application);
    JobRegistry::removeAbandoned();
    DockIcon::updateDockIconWithImage();

    KestraneCTRL controller;
    controller.awakeFromNib();
    controller.listenForOtherStarts(socketName);
    if (!movies.isEmpty())
        QTimer::singleShot(0, &controller, [&controller, movies] { controller.openFromOutside(movies); });
    return QApplication::exec();
}
