#include "intake/FileDrop.h"

#include "platform/NotificationCenter.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace FileDrop {
namespace {

QString firstLocalFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    return urls.isEmpty() ? QString() : urls.first().toLocalFile();
}

} // namespace

void dragEnter(QWidget* target, QDragEnterEvent* event) {
    if (event->source() == target || firstLocalFile(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    target->update();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void drop(QWidget* target, QDropEvent* event) {
    const QString path = firstLocalFile(event->mimeData());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (!path.isEmpty() && QFileInfo::exists(path))
        NotificationCenter::shared().post(QStringLiteral("newFileOpen"), {{QStringLiteral("path"), path}});
    target->update();
}

} // namespace FileDrop
