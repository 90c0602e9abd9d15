// kestrane: the desktop application.
#include "app/KestraneCTRL.h"
#include "pipeline/JobRegistry.h"
#include "platform/DockIcon.h"
#include "platform/InstanceChannel.h"
#include "platform/Strings.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrane"));
    QApplication::setOrganizationName(QStringLiteral("Kestrane"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("kestrane"));

    // A movie handed over by the file manager ("Open with") arrives as it would by a drop; a Kestrane that
    // runs already takes it, and this start ends.
    QStringList movies;
    for (const QString& argument : QApplication::arguments().mid(1))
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
