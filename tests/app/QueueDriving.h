#pragma once

// Drives the queue as a person does: movies made by ffmpeg, the main window and the queue window, drops of
// file URLs, the window's buttons.
#include "MovieFixtures.h"
#include "app/KestraneCTRL.h"
#include "app/QueueWindow.h"
#include "intake/DragImgView.h"
#include "platform/Defaults.h"
#include "queue/QueueFile.h"
#include "queue/QueueRunner.h"
#include "queue/QueueTableModel.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QtTest>

namespace QueueDriving {

inline constexpr int kJobTimeoutMs = 120000;

// A small movie (160 px wide unless said otherwise) in `folder`.
inline QString movie(const QString& folder, const QString& fileName, int width = 160, int height = 120,
                     double seconds = 1) {
    MovieFixtures::MovieSpec request;
    request.fileName = fileName;
    request.width = width;
    request.height = height;
    request.seconds = seconds;
    const QString path = MovieFixtures::make(folder, request);
    if (path.isEmpty())
        qFatal("could not make %s", qPrintable(fileName));
    return path;
}

// The settings a test starts from: bitrate typed (the default target size is for long movies), sound on,
// no queue left by an earlier test.
inline void freshStart() {
    Defaults::shared().setBool(QStringLiteral("byTaille"), false);
    Defaults::shared().setBool(QStringLiteral("withAudio"), true);
    QFile::remove(QueueFile::defaultPath());
}

// Drops file URLs on a widget as a file manager does.
inline void dropFiles(QWidget* target, const QStringList& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    mime.setUrls(urls);
    const QPoint point(target->width() / 2, target->height() / 2);
    QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(point), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

inline QPushButton* button(QueueWindow* window, const char* name) {
    auto* found = window->findChild<QPushButton*>(QLatin1String(name));
    if (!found)
        qFatal("no button %s in the queue window", name);
    return found;
}

// Selects the job's row and clicks one of the window's buttons, which must be enabled.
inline bool clickFor(QueueWindow* window, const QString& jobId, const char* buttonName) {
    window->selectJob(jobId);
    QPushButton* pushButton = button(window, buttonName);
    if (!pushButton->isEnabled())
        return false;
    QTest::mouseClick(pushButton, Qt::LeftButton);
    return true;
}

inline QueueState stateOf(const QueueRunner& runner, const QString& id) {
    const int index = runner.indexOf(id);
    if (index < 0)
        qFatal("no job %s", qPrintable(id));
    return runner.jobs().at(index).state;
}

inline QStringList sourceNames(const QueueRunner& runner) {
    QStringList names;
    for (const QueueJob& job : runner.jobs())
        names << QFileInfo(job.source()).fileName();
    return names;
}

// The job folders beside a destination ("KestrTMP….kestrtmp").
inline QStringList projectFolders(const QString& destination) {
    return QDir(QFileInfo(destination).absolutePath())
        .entryList({QStringLiteral("KestrTMP*.kestrtmp")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// What the job has written so far into its folders beside the destination.
inline qint64 partialOutputBytes(const QString& destination) {
    qint64 bytes = 0;
    const QDir folder(QFileInfo(destination).absolutePath());
    for (const QString& name : projectFolders(destination))
        for (QDirIterator it(folder.filePath(name), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            bytes += QFileInfo(it.next()).size();
    return bytes;
}

} // namespace QueueDriving
