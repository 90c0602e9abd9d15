#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// Test helper: a folder tree of empty-looking movie files and others, made under a root.
namespace MovieTree {

inline bool make(const QString& root, const QStringList& relativeFiles) {
    for (const QString& relative : relativeFiles) {
        const QString path = QDir(root).filePath(relative);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("not really a movie") < 0)
            return false;
    }
    return true;
}

// Names of every kind the search meets: movies of several kinds with extensions of any case, sound and other
// files, hidden files and folders, odd characters and a line break.
inline QStringList mixedNames() {
    return {QStringLiteral("a.mov"),
            QStringLiteral("B clip.MOV"),
            QStringLiteral("tape.dv"),
            QStringLiteral("TAPE2.DV"),
            QStringLiteral("notes.txt"),
            QStringLiteral("holiday.MKV"),
            QStringLiteral("song.m4a"),
            QStringLiteral("Films/phone.mp4"),
            QStringLiteral("Films/00001.MTS"),
            QStringLiteral("clip.Mov"),
            QStringLiteral(".shown.mov"),
            QStringLiteral(".hidden/secret.mov"),
            QStringLiteral("Films/l'été \"cut\" $HOME `x`.mov"),
            QStringLiteral("Films/line\nbreak.mov"),
            QStringLiteral("Films/.cache/x.DV"),
            QStringLiteral("Films/sub/deep.dv")};
}

} // namespace MovieTree
