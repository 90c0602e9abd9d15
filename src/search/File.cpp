#include "search/File.h"

File File::fromPath(const QString& path) {
    File record;
    record.m_path = path;
    record.m_file = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = record.m_file.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        record.m_extension = record.m_file.mid(dot + 1);
    return record;
}
