#pragma once

#include <QString>

// What `ffmpeg -i PATH` prints about a movie, made in this process by the same libraries: the messages the
// reader and the decoders log while the file is opened and its streams identified ("could not find codec
// parameters" and the like), then the "Input #0, ..." listing of its container, metadata, duration and
// streams. Starting the ffmpeg program would cost more than the whole description, so it is not started.
//
// The text is the program's to the letter, without its banner and without the "At least one output file
// must be specified" it ends with: the same options (every program map of a transport stream scanned, data
// references followed in a QuickTime file when asked, since the other readers refuse that option), the same
// messages at the same level and in the same form ("[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55d0c2a0] ..."), and the
// same lines for a file that cannot be opened ("PATH: No such file or directory", "PATH: Invalid data found
// when processing input").
//
// Only the messages of this call are taken: the libraries log through one callback for the whole process,
// and another thread may be reading the same movie meanwhile; its messages stay as quiet as they were.
namespace FormatDescription {

QString describe(const QString& path, bool followDataReferences);

} // namespace FormatDescription
