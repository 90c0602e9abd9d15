// kestrane: the desktop application.
#include "app/KestraneCTRL.h"
#include "platform/DockIcon.h"
#include "platform/Strings.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrane"));
    QApplication::setOrganizationName(QStringLiteral("Kestrane"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("kestrane"));
    Strings::install(application);
    DockIcon::updateDockIconWithImage();

    KestraneCTRL controller;
    controller.awakeFromNib();
    return QApplication::exec();
}
