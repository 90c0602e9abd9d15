#pragma once

#include <QString>

// One message for the desktop's notification area: a short summary, a body in plain text, and the file it
// is about. A notice with a file offers to open it or to show it in its folder; one without offers nothing.
struct DesktopNotice {
    QString summary;
    QString body;
    QString filePath;

    bool operator==(const DesktopNotice&) const = default;
};
