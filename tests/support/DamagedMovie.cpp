#include "DamagedMovie.h"

#include <QFile>
#include <QtEndian>

namespace DamagedMovie {

bool withMediaZeroed(const QString& movie, const QString& copy, double keptFraction) {
    QFile source(movie);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = source.readAll();
    const qsizetype type = data.indexOf("mdat");
    if (type < 4)
        return false;
    const qsizetype boxSize = qFromBigEndian<quint32>(data.constData() + type - 4);
    const qsizetype contentStart = type + 4;
    const qsizetype contentEnd = qMin<qsizetype>(type - 4 + boxSize, data.size());
    const qsizetype zeroFrom =
        contentStart + static_cast<qsizetype>((contentEnd - contentStart) * keptFraction);
    std::fill(data.begin() + zeroFrom, data.begin() + contentEnd, '\0');
    QFile target(copy);
    return target.open(QIODevice::WriteOnly | QIODevice::Truncate) && target.write(data) == data.size();
}

} // namespace DamagedMovie
