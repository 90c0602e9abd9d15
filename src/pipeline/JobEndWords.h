#pragma once

#include "pipeline/EncodingView.h"
#include "platform/DesktopNotice.h"

#include <QString>
#include <optional>

// How a job launched from its window ended, with what the job showed of it.
struct JobEnd {
    JobOutcome outcome = JobOutcome::Completed;
    QString sourceName;      // the movie the user chose
    QString destination;     // where the finished movie is (or would have been)
    JobFailure failure;      // Failed: what the failure alert said
    LowSpaceNotice lowSpace; // LowSpace: what the low-space sheet said
};

// What the job window and the desktop's notification say of a job's end. A job the user stopped says nothing
// more: the user has just read what it kept.
namespace JobEndWords {

// The most lines of the tool a notification carries; the window shows them all.
constexpr int kNoticeToolLines = 2;

struct WindowWords {
    QString headline;
    QString detail;
    bool offersMovie = false; // "Open" and "Show in Folder"
};

std::optional<WindowWords> windowWords(const JobEnd& end);
// A finished movie's notice names its file (for the actions); a failure's names none.
std::optional<DesktopNotice> notice(const JobEnd& end);

} // namespace JobEndWords
