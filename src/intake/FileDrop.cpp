/*
 * Accepts drags that carry local files and, on a drop, posts the dropped paths that still exist as
 * a "newFileOpen" notification. Both steps read the same path list from the drag's data.
 */
#include "intake/FileDrop.h"

#include "intake/DroppedSources.h"
#include "platform/NotificationCenter.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace FileDrop {
namespace {

QStringList localFiles(const QMimeData* mime) {
    QStringList paths;
    if (mime && mime->hasUrls())
        for (const QUrl& url : mime->urls())
            if (const QString path = url.toLocalFile(); !path.isEmpty())
                paths << path;
    return paths;
}

} // namespace

void dragEnter(QWidget* target, QDragEnterEvent* event) {
    // A drag started from this same widget, or one with no local file path, is refused.
    if (event->source() == target || localFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    target->update();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void drop(QWidget* target, QDropEvent* event) {
    QStringList paths = localFiles(event->mimeData());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Files removed between drag and drop are left out; if none remain, nothing is posted, though
    // the drop stays accepted.
    paths.removeIf([](const QString& path) { return !QFileInfo::exists(path); });
    if (!paths.isEmpty())
        NotificationCenter::shared().post(
            QStringLiteral("newFileOpen"),
            {{QStringLiteral("path"), paths.first()}, {DroppedPaths::kKey, DroppedPaths::encode(paths)}});
    target->update();
}

} // namespace FileDrop
