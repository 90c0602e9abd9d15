/*
 * Pure string helpers for paths. Only fileUrl looks outside its argument, and only to read the
 * current folder.
 */
#include "Paths.h"

#include <cstdlib>
#include <unistd.h>

namespace toolkit {

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // For example, "a.wav" gives ".", "/a.wav" gives "/" and "x/y/a.wav" gives "x/y".
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string withExtension(const std::string& path, const std::string& newExtension) {
    const auto nameStart = path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
    const auto dot = path.find_last_of('.');
    // The dot must lie after the first character of the file name. "a.wav" becomes "a.aac",
    // ".hidden" becomes ".hidden.aac", and "dir.v/file" becomes "dir.v/file.aac".
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return (hasExtension ? path.substr(0, dot) : path) + "." + newExtension;
}

std::string fileUrl(const std::string& path) {
    if (!path.empty() && path.front() == '/')
        return "file:" + path;
    // Absolute, so that the files a QuickTime reference movie names beside itself are found from its folder.
    char* folder = getcwd(nullptr, 0);
    const std::string absolute = folder ? std::string(folder) + "/" + path : path;
    std::free(folder);
    return "file:" + absolute;
}

} // namespace toolkit
