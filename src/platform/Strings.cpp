#include "platform/Strings.h"

#include "platform/ResourcesDir.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace Strings {

QString text(const char* key) { return qtTrId(key); }

bool install(QCoreApplication& application, const QString& localeName) {
    const QLocale locale = localeName.isEmpty() ? QLocale() : QLocale(localeName);
    const QString folder = ResourcesDir::path(QStringLiteral("translations"));
    auto* translator = new QTranslator(&application);
    if (translator->load(locale, QStringLiteral("kestrane"), QStringLiteral("_"), folder) ||
        translator->load(QStringLiteral("kestrane_en"), folder)) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    delete translator;
    qWarning("Kestrane: no texts found in %s", qPrintable(folder));
    return false;
}

} // namespace Strings
