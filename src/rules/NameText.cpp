/*
 * Shortens long file names by cutting out the middle, so both ends stay visible.
 */
#include "rules/NameText.h"

QString shortenedName(const QString& name) {
    if (name.size() <= 17)
        return name;
    return QStringLiteral("%1...%2").arg(name.left(7), name.right(7));
}
