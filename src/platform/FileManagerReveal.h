#pragma once

#include <QObject>
#include <QString>

// Shows a file selected in its folder: through the desktop's file manager (the freedesktop FileManager1
// ShowItems call on the session bus) or, when none answers, by opening the folder that holds it.
class FileManagerReveal final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileManagerReveal)

public:
    enum class Route { FileManager, FolderOpened, Failed };
    Q_ENUM(Route)

    explicit FileManagerReveal(QObject* parent = nullptr);

    // Returns at once; done() tells how the file was shown.
    void showItem(const QString& path);

signals:
    void done(const QString& path, FileManagerReveal::Route route);

private:
    void openFolder(const QString& path);
};
