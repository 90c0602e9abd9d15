#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The kinds of movie Kestrane reads: the extensions the open panel, drops, the search, "Open with" and the
// tests accept, each with its MIME type in the shared MIME database and the name of its panel filter.
// Extensions are matched without regard to case. Whether a file really holds a picture is the analysis's
// to find out; this list only says which names are worth trying.
namespace SourceKinds {

struct Kind {
    const char* extension; // lower case, without the dot
    const char* mimeType;  // as the shared MIME database names it, for the desktop file
    const char* name;      // the open panel's filter of this kind
    bool quickTime;        // a QuickTime movie, which may refer to media in other files
};

// In the order the panel lists them and the search groups its results.
inline constexpr std::array<Kind, 17> kKinds{{
    {"mov", "video/quicktime", "QuickTime", true},
    {"qt", "video/quicktime", "QuickTime", true},
    {"dv", "video/dv", "DV", false},
    {"mp4", "video/mp4", "MPEG-4", false},
    {"m4v", "video/mp4", "MPEG-4", false},
    {"mkv", "video/x-matroska", "Matroska", false},
    {"webm", "video/webm", "WebM", false},
    {"avi", "video/x-msvideo", "AVI", false},
    {"mts", "video/mp2t", "AVCHD", false},
    {"m2ts", "video/mp2t", "AVCHD", false},
    {"ts", "video/mp2t", "MPEG-TS", false},
    {"mpg", "video/mpeg", "MPEG", false},
    {"mpeg", "video/mpeg", "MPEG", false},
    {"vob", "video/mpeg", "DVD-Video", false},
    {"3gp", "video/3gpp", "3GPP", false},
    {"wmv", "video/x-ms-wmv", "Windows Media", false},
    {"flv", "video/x-flv", "Flash Video", false},
}};

// The index in kKinds of a file name's (or path's) extension, whatever its case; nothing for another
// extension, or for a name that is only an extension (".mov").
std::optional<int> kindOf(const QString& fileName);

// Whether a file name has one of the movie extensions.
bool isMovieName(const QString& fileName);

// Whether a file name is a QuickTime movie's (.mov, .qt), whatever its case.
bool isQuickTimeName(const QString& fileName);

// Every extension, lower case, in list order.
QStringList extensions();

// The MIME types, each once, in list order: the desktop file's MimeType list and the metainfo's.
QStringList mimeTypes();

// The panel filter names, each once, in list order.
QStringList filterNames();

// The name patterns of the extensions of one filter name ("*.mov *.MOV *.qt *.QT"); of every kind for an
// empty name. Both spellings, for file panels that match patterns with regard to case.
QString namePatterns(const QString& filterName = {});

// The extensions as a person reads them: ".mov, .qt, .dv, ...".
QString extensionList();

// The open panel's filters: every movie first (`moviesFilter` with %1 standing for the patterns), then each
// filter name, then `allFilesFilter`.
QStringList panelFilters(const QString& moviesFilter, const QString& allFilesFilter);

// The name pattern of one kind's extension for a file-name index ("*.mov"), matched there without regard
// to case.
QString indexPattern(const Kind& kind);

} // namespace SourceKinds
