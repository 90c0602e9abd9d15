/*
 * Builds Resources folders for tests. In each folder, the named tools are shell scripts, and every
 * other entry is a symbolic link into the real Resources folder. ResourcesOverride points the
 * program at such a folder, through KESTRANE_RESOURCES_DIR, for as long as it lives. Both narrower
 * makers hand a one-entry map to resourcesWithTools, and any step that fails gives back an empty
 * string.
 */
#include "FakeTools.h"

#include "platform/ResourcesDir.h"

#include <QDir>
#include <QFile>

namespace FakeTools {

const QByteArray kSlowSteadyFfmpeg = "for last; do :; done\n"
                                     "printf partial > \"$last\"\n"
                                     "i=0\n"
                                     "while [ $i -lt 600 ]; do\n"
                                     "  printf 'frame=%d time=00:00:%02d.00\\r' $i $((i / 20))\n"
                                     "  i=$((i + 1)); sleep 0.05\n"
                                     "done\n";

QString resourcesWithTools(const QString& folder, const QMap<QString, QByteArray>& scripts) {
    const QDir real(ResourcesDir::root());
    if (!QDir().mkpath(folder))
        return {};
    for (const QString& name : real.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // A replaced tool gets no link here, so its script can be written at that name rather than
        // through a link into the real folder.
        if (!scripts.contains(name) && !QFile::link(real.filePath(name), QDir(folder).filePath(name)))
            return {};
    }
    for (auto script = scripts.begin(); script != scripts.end(); ++script) {
        QFile fake(QDir(folder).filePath(script.key()));
        if (!fake.open(QIODevice::WriteOnly))
            return {};
        fake.write("#!/bin/sh\n" + script.value());
        fake.close();
        if (!fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return {};
    }
    return folder;
}

QString resourcesWithTool(const QString& folder, const QString& tool, const QByteArray& script) {
    return resourcesWithTools(folder, {{tool, script}});
}

QString resourcesWithFfmpeg(const QString& folder, const QByteArray& script) {
    return resourcesWithTool(folder, QStringLiteral("ffmpeg"), script);
}

ResourcesOverride::ResourcesOverride(const QString& folder)
    : m_previous(qgetenv("KESTRANE_RESOURCES_DIR")) {
    qputenv("KESTRANE_RESOURCES_DIR", folder.toUtf8());
}

ResourcesOverride::~ResourcesOverride() {
    qputenv("KESTRANE_RESOURCES_DIR", m_previous);
}

} // namespace FakeTools
