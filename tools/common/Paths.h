#pragma once

#include <string>

// Plain path text helpers (no file system access).
namespace toolkit {

// The folder part of a path: "." for a bare name, "/" for a file at the root.
std::string folderOf(const std::string& path);
// The last component of a path.
std::string fileNameOf(const std::string& path);
// The path with its extension (the part of the file name from its last dot, when the name does not start with
// it) replaced by newExtension, given without the dot; appended when there is none.
std::string withExtension(const std::string& path, const std::string& newExtension);
// The path as an absolute "file:" URL for FFmpeg, so that a name holding a colon is never taken for a
// protocol.
std::string fileUrl(const std::string& path);

} // namespace toolkit
