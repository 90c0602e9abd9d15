#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Resources folders whose ffmpeg is a small shell script, for jobs that must run long, or until stopped,
// whatever the machine's speed.
namespace FakeTools {

// An ffmpeg that writes a partial destination, then reports progress slowly and steadily for 30 seconds.
extern const QByteArray kSlowSteadyFfmpeg;

// Makes `folder` a Resources folder: the real one's files, linked, but `script` (a shell script's body) as
// its tool `tool`. Returns the folder, or an empty string when it could not be made.
QString resourcesWithTool(const QString& folder, const QString& tool, const QByteArray& script);

// The same with several tools replaced, by name.
QString resourcesWithTools(const QString& folder, const QMap<QString, QByteArray>& scripts);

// The same with `script` as its ffmpeg.
QString resourcesWithFfmpeg(const QString& folder, const QByteArray& script);

// Points the programs at another Resources folder while it lives.
class ResourcesOverride final {
public:
    explicit ResourcesOverride(const QString& folder);
    ~ResourcesOverride();
    ResourcesOverride(const ResourcesOverride&) = delete;
    ResourcesOverride& operator=(const ResourcesOverride&) = delete;

private:
    QByteArray m_previous;
};

} // namespace FakeTools
