/*
 * Makes damaged copies of a QuickTime movie by patching its bytes in memory and writing them to a
 * new file; the source file is only read. Each function finds a box by the first place its
 * four-letter type appears, checks that the bytes it changes lie inside the data, writes
 * big-endian values over them, and saves the result through writeCopy.
 */
#include "DamagedMovie.h"

#include <QFile>
#include <QtEndian>

namespace {

bool writeCopy(const QString& copy, const QByteArray& data) {
    QFile target(copy);
    // True only when the whole buffer was written.
    return target.open(QIODevice::WriteOnly | QIODevice::Truncate) && target.write(data) == data.size();
}

QByteArray contentsOf(const QString& movie) {
    QFile source(movie);
    // An unreadable file gives an empty array; the callers' indexOf then returns -1 and they
    // return false.
    return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
}

} // namespace

namespace DamagedMovie {

bool withMediaZeroed(const QString& movie, const QString& copy, double keptFraction) {
    QFile source(movie);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = source.readAll();
    const qsizetype type = data.indexOf("mdat");
    // The box's size is the four bytes just before its type, so the type must start at offset 4 or
    // later.
    if (type < 4)
        return false;
    const qsizetype boxSize = qFromBigEndian<quint32>(data.constData() + type - 4);
    const qsizetype contentStart = type + 4;
    // Example: type at 40 with size 1000 gives a box spanning 36 to 1036 and content from 44; the
    // end is cut to the file size. A keptFraction of 0.2 keeps 198 of the 992 bytes, so zeroing
    // starts at 242.
    const qsizetype contentEnd = qMin<qsizetype>(type - 4 + boxSize, data.size());
    const qsizetype zeroFrom =
        contentStart + static_cast<qsizetype>((contentEnd - contentStart) * keptFraction);
    std::fill(data.begin() + zeroFrom, data.begin() + contentEnd, '\0');
    return writeCopy(copy, data);
}

bool withPictureWidth(const QString& movie, const QString& copy, quint16 width) {
    QByteArray data = contentsOf(movie);
    const qsizetype descriptions = data.indexOf("stsd");
    // stsd: version and flags, entry count; the entry: size, format, 6 reserved bytes, data reference index,
    // version, revision, vendor, temporal and spatial quality, then the width.
    const qsizetype widthAt = descriptions + 4 + 4 + 4 + 4 + 4 + 6 + 2 + 2 + 2 + 4 + 4 + 4;
    if (descriptions < 0 || widthAt + 2 > data.size())
        return false;
    // The fields listed above add up to 44 bytes after the start of "stsd"; the width is written
    // there as a big-endian 16-bit value.
    qToBigEndian(width, data.data() + widthAt);
    return writeCopy(copy, data);
}

bool withFramesLastingNoTime(const QString& movie, const QString& copy) {
    QByteArray data = contentsOf(movie);
    const qsizetype table = data.indexOf("stts");
    if (table < 0 || table + 12 > data.size())
        return false;
    // stts: version and flags, entry count, then (sample count, sample duration) pairs.
    const quint32 entries = qFromBigEndian<quint32>(data.constData() + table + 8);
    // The entry count comes from the file, so the whole table of 8-byte pairs is checked to lie
    // inside the data before anything is written.
    if (table + 12 + qsizetype(entries) * 8 > data.size())
        return false;
    for (quint32 entry = 0; entry < entries; ++entry)
        qToBigEndian(quint32(0), data.data() + table + 12 + entry * 8 + 4);
    return writeCopy(copy, data);
}

} // namespace DamagedMovie
