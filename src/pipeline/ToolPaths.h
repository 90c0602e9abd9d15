#pragma once

#include <QString>

// Where the steps find their tools and settings files: by name in the Resources folder.
struct ToolPaths {
    QString resources;

    QString tool(const QString& name) const { return resources + QLatin1Char('/') + name; }
    QString ffmpeg() const { return tool(QStringLiteral("ffmpeg")); }
    QString framepump() const { return tool(QStringLiteral("framepump")); }
    QString reframer() const { return tool(QStringLiteral("Reframer")); }
    QString faac() const { return tool(QStringLiteral("faac")); }
    QString mp4creator() const { return tool(QStringLiteral("mp4creator")); }

    static ToolPaths inResourcesFolder();
};

// A file of the project folder ("sample.avi", "encodage.log"...).
inline QString inProject(const QString& pathProjet, const QString& name) {
    return pathProjet + QLatin1Char('/') + name;
}
