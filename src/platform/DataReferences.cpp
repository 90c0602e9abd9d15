/*
 * Tells a QuickTime reference movie from a self-contained one by walking its boxes. The file's
 * top-level boxes are stepped over by their sizes, and only the moov box is read into memory.
 * Inside it, trak, mdia, minf and dinf are descended until a dref box is found, whose entries are
 * checked for the self-reference flag. A malformed or unreadable box ends the search with false.
 */
#include "platform/DataReferences.h"

#include <QByteArray>
#include <QFile>

namespace DataReferences {

namespace {

// Needs four bytes from `at`, read most significant first; the callers check the bounds before
// reading.
quint32 bigEndian32(const QByteArray& data, qsizetype at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData() + at);
    return (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) |
           quint32(bytes[3]);
}

quint64 bigEndian64(const QByteArray& data, qsizetype at) {
    return (quint64(bigEndian32(data, at)) << 32) | bigEndian32(data, at + 4);
}

struct Box {
    QByteArray type;
    qsizetype headerSize = 0;
    qsizetype size = 0;
};

// The box that starts at `at` in a buffer ending at `end`; an empty type when it does not fit.
Box boxAt(const QByteArray& data, qsizetype at, qsizetype end) {
    if (at + 8 > end)
        return {};
    Box box{data.mid(at + 4, 4), 8, static_cast<qsizetype>(bigEndian32(data, at))};
    // A size of 1 means a 64-bit size follows the type, making a 16-byte header; 0 means the box
    // runs to `end`. Example: at 0 in a 100-byte buffer, a 32-bit size of 16 gives content from 8
    // to 16.
    if (box.size == 1) {
        if (at + 16 > end)
            return {};
        const quint64 large = bigEndian64(data, at + 8);
        box.headerSize = 16;
        box.size = large > quint64(end - at) ? 0 : static_cast<qsizetype>(large);
    } else if (box.size == 0) {
        box.size = end - at;
    }
    if (box.size < box.headerSize || at + box.size > end)
        return {};
    return box;
}

// A data reference entry without the "self-reference" flag (1) names another file.
bool dataReferencesOtherFiles(const QByteArray& data, qsizetype begin, qsizetype end) {
    if (begin + 8 > end)
        return false;
    // After the 4-byte version and flags come the entry count and the entries. Each entry holds a
    // 4-byte size, a 4-byte type and 4 bytes of version and flags, whose lowest flag bit marks a
    // self-reference. The count is bounded by the buffer.
    const quint32 entries = bigEndian32(data, begin + 4);
    qsizetype at = begin + 8;
    for (quint32 i = 0; i < entries && at + 12 <= end; ++i) {
        const qsizetype entrySize = bigEndian32(data, at);
        if ((bigEndian32(data, at + 8) & 0x00ffffff & 1) == 0)
            return true;
        // An entry shorter than its own 12-byte header would keep `at` from moving forward, so the
        // walk stops.
        if (entrySize < 12)
            break;
        at += entrySize;
    }
    return false;
}

bool boxesReferenceOtherFiles(const QByteArray& data, qsizetype begin, qsizetype end) {
    for (qsizetype at = begin; at < end;) {
        const Box box = boxAt(data, at, end);
        if (box.type.isEmpty())
            return false;
        const qsizetype contentBegin = at + box.headerSize;
        const qsizetype contentEnd = at + box.size;
        if (box.type == "dref" && dataReferencesOtherFiles(data, contentBegin, contentEnd))
            return true;
        if ((box.type == "trak" || box.type == "mdia" || box.type == "minf" || box.type == "dinf") &&
            boxesReferenceOtherFiles(data, contentBegin, contentEnd))
            return true;
        at = contentEnd;
    }
    return false;
}

} // namespace

// Walks the top-level boxes, skipping the media data, and reads only the movie header box.
bool fileReferencesOtherFiles(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 fileSize = file.size();
    // Only the moov box is read whole, and only when it is at most 256 MiB; media data boxes are
    // stepped over without being read.
    constexpr qint64 largestMovieHeader = 256 * 1024 * 1024;
    for (qint64 at = 0; at + 8 <= fileSize;) {
        if (!file.seek(at))
            return false;
        const QByteArray header = file.read(16);
        if (header.size() < 8)
            return false;
        qint64 headerSize = 8;
        qint64 size = bigEndian32(header, 0);
        if (size == 1) {
            if (header.size() < 16)
                return false;
            size = static_cast<qint64>(bigEndian64(header, 8));
            headerSize = 16;
        } else if (size == 0) {
            size = fileSize - at;
        }
        if (size < headerSize || size > fileSize - at)
            return false;
        if (header.mid(4, 4) == "moov") {
            if (size > largestMovieHeader || !file.seek(at))
                return false;
            const QByteArray movieBox = file.read(size);
            // movieBox includes its own header, so its children start at headerSize.
            return boxesReferenceOtherFiles(movieBox, headerSize, movieBox.size());
        }
        at += size;
    }
    return false;
}

} // namespace DataReferences
