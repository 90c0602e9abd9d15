#include "ReferenceMovie.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace ReferenceMovie {

namespace {

QByteArray bigEndian16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray bigEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray box(const QByteArray& type, const QByteArray& content) {
    return bigEndian32(quint32(8 + content.size())) + type + content;
}

QByteArray pascalString(const QByteArray& text, int capacity) {
    return char(text.size()) + text.leftJustified(capacity, '\0', true);
}

// A Macintosh alias record (version 2) naming `fileName` on volume "Media", in the folder of the movie.
QByteArray aliasRecord(const QByteArray& fileName) {
    const QByteArray volume("Media");
    QByteArray record;
    record += bigEndian32(0);                  // creator's own type
    record += bigEndian16(0);                  // record size, filled in below
    record += bigEndian16(2) + bigEndian16(0); // version, alias of a file
    record += pascalString(volume, 27);        // volume name
    record +=
        bigEndian32(0) + "H+" + bigEndian16(0) + bigEndian32(0); // volume date, file system, disk, parent
    record += pascalString(fileName, 63);                        // file name
    record += bigEndian32(0) + bigEndian32(0) + "MooV" + "TVOD";
    record += bigEndian16(1) + bigEndian16(1); // levels up from the alias, down to the target
    record += bigEndian32(0) + bigEndian16(0) + QByteArray(10, '\0');
    QByteArray absolutePath = volume + ":Movies:" + fileName;
    record += bigEndian16(2) + bigEndian16(quint16(absolutePath.size()));
    if (absolutePath.size() % 2)
        absolutePath += '\0';
    record += absolutePath;
    record += bigEndian16(0xffff) + bigEndian16(0); // end of the extra records
    qToBigEndian(quint16(record.size()), record.data() + 4);
    return record;
}

// One entry, flags 0: the media is not in this file.
QByteArray externalDataReference(const QByteArray& fileName) {
    const QByteArray entry = box("alis", bigEndian32(0) + aliasRecord(fileName));
    return box("dref", bigEndian32(0) + bigEndian32(1) + entry);
}

// Copies a box, replacing the data references found under it.
QByteArray rewrite(const QByteArray& data, qsizetype at, qsizetype size, const QByteArray& fileName) {
    const QByteArray type = data.mid(at + 4, 4);
    if (type == "dref")
        return externalDataReference(fileName);
    if (type != "moov" && type != "trak" && type != "mdia" && type != "minf" && type != "dinf")
        return data.mid(at, size);
    QByteArray content;
    for (qsizetype child = at + 8; child + 8 <= at + size;) {
        const qsizetype childSize = qFromBigEndian<quint32>(data.constData() + child);
        if (childSize < 8)
            break;
        content += rewrite(data, child, childSize, fileName);
        child += childSize;
    }
    return box(type, content);
}

} // namespace

bool make(const QString& targetPath, const QString& referencePath) {
    QFile target(targetPath);
    if (!target.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = target.readAll();
    const QByteArray fileName = QFile::encodeName(QFileInfo(targetPath).fileName());
    QByteArray reference;
    for (qsizetype at = 0; at + 8 <= data.size();) {
        const qsizetype size = qFromBigEndian<quint32>(data.constData() + at);
        if (size < 8)
            return false;
        const QByteArray type = data.mid(at + 4, 4);
        if (type == "ftyp")
            reference += data.mid(at, size);
        else if (type == "moov")
            reference += rewrite(data, at, size, fileName);
        at += size;
    }
    if (!reference.contains("moov"))
        return false;
    QFile output(referencePath);
    return output.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           output.write(reference) == reference.size();
}

} // namespace ReferenceMovie
