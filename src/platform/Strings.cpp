#include "platform/Strings.h"

#include "platform/ResourcesDir.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Strings {
namespace {

const QString kTranslatorName = QStringLiteral("KestraneTexts");

QTranslator* installed(QCoreApplication& application, QTranslator* translator) {
    translator->setParent(&application);
    translator->setObjectName(kTranslatorName);
    QCoreApplication::installTranslator(translator);
    return translator;
}

// Loads "<name>_<language>.qm" from folder when there is one; English needs none for the forms and Qt.
void installIfFound(QCoreApplication& application, const QLocale& language, const QString& name,
                    const QString& folder) {
    auto* translator = new QTranslator;
    if (translator->load(language, name, QStringLiteral("_"), folder))
        installed(application, translator);
    else
        delete translator;
}

} // namespace

QString text(const char* key) {
    return qtTrId(key);
}

bool install(QCoreApplication& application, const QString& localeName) {
    // A later call replaces the texts of an earlier one, so a language can be changed in one run.
    for (QTranslator* earlier :
         application.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(earlier);
        delete earlier;
    }

    const QLocale locale = localeName.isEmpty() ? QLocale() : QLocale(localeName);
    const QString folder = ResourcesDir::path(QStringLiteral("translations"));
    auto* texts = new QTranslator;
    if (!texts->load(locale, QStringLiteral("kestrane"), QStringLiteral("_"), folder) &&
        !texts->load(QStringLiteral("kestrane_en"), folder)) {
        delete texts;
        qWarning("Kestrane: no texts found in %s", qPrintable(folder));
        return false;
    }
    // The forms and Qt's own dialogs (file panels, the buttons of alerts) speak the language Kestrane's texts
    // were found in, so that a language Kestrane lacks is not shown half in English, half in the other.
    const QLocale language(texts->language());
    if (language.language() != QLocale::English) {
        installIfFound(application, language, QStringLiteral("kestrane_forms"), folder);
        installIfFound(application, language, QStringLiteral("qt"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    installed(application, texts);
    return true;
}

} // namespace Strings
