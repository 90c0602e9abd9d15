// kestrane: the desktop application.
#include "app/KestraneCTRL.h"
#include "pipeline/JobRegistry.h"
#include "platform/DockIcon.h"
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
    Strings::install(application);
    JobRegistry::removeAbandoned();
    DockIcon::updateDockIconWithImage();

    KestraneCTRL controller;
    controller.awakeFromNib();

    // A movie handed over by the file manager ("Open with") arrives as it would by a drop.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const QString path = QFileInfo(arguments.at(1)).absoluteFilePath();
        QTimer::singleShot(0, &controller, [&controller, path] {
            controller.fileNotification({{QStringLiteral("path"), path}});
        });
    }
    return QApplication::exec();
}
