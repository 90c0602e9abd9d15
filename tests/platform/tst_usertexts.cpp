// Every text a user reads, in the forms and in the translations, speaks of this desktop: no word of another
// desktop, no codec Kestrane does not use, no name of an internal call.
#include <QDir>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QStringList kForeignWords{"Spotlight",    "Finder",        "Sorenson",
                                "k/sec",        "OpenMovieFile", "NewMovieFromFile",
                                "GetMoviePict", "GetHandleSize", "movieWrapperFromPath"};

QString sourceFolder(const QString& relative) {
    return qEnvironmentVariable("KESTRANE_SOURCE_DIR") + QLatin1Char('/') + relative;
}

// The texts of a form (its <string> elements, leaving out those marked not to translate) or of a
// translation file (its <translation> elements).
QStringList shownTexts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(unreadable %1)").arg(path)};
    const QString content = QString::fromUtf8(file.readAll());
    static const QRegularExpression element(
        QStringLiteral("<(string|translation)(?![^>]*notr=\"true\")[^>]*>([^<]*)</\\1>"));
    QStringList texts;
    for (const QRegularExpressionMatch& match : element.globalMatch(content))
        texts << match.captured(2);
    return texts;
}

QString unescaped(QString xml) {
    return xml.replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// Each message of a translation file: its key (the id, or the form and English text) and its translation.
QHash<QString, QString> messages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString content = QString::fromUtf8(file.readAll());
    static const QRegularExpression context(QStringLiteral("<name>([^<]*)</name>"));
    static const QRegularExpression message(QStringLiteral(
        "<message(?: "
        "id=\"([^\"]+)\")?>\\s*<source>([^<]*)</source>\\s*<translation([^>]*)>([^<]*)</translation>"));
    QHash<QString, QString> found;
    QString form;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : message.globalMatch(content)) {
        for (const QRegularExpressionMatch& name :
             context.globalMatch(content.mid(from, match.capturedStart() - from)))
            form = name.captured(1);
        from = match.capturedStart();
        const QString key = match.captured(1).isEmpty()
                                ? form + QLatin1Char('/') + unescaped(match.captured(2))
                                : match.captured(1);
        found.insert(key,
                     match.captured(3).contains(QLatin1String("unfinished")) ? QString() : match.captured(4));
    }
    return found;
}

} // namespace

class TestUserTexts final : public QObject {
    Q_OBJECT

private slots:
    void noForeignWords_data() {
        QTest::addColumn<QString>("path");
        for (const QString& folder :
             {QStringLiteral("resources/forms"), QStringLiteral("resources/translations")}) {
            const QDir dir(sourceFolder(folder));
            const QStringList files =
                dir.entryList({QStringLiteral("*.ui"), QStringLiteral("*.ts")}, QDir::Files);
            QVERIFY2(!files.isEmpty(), qPrintable(dir.path()));
            for (const QString& name : files)
                QTest::newRow(qPrintable(name)) << dir.filePath(name);
        }
    }

    void noForeignWords() {
        QFETCH(QString, path);
        const QStringList texts = shownTexts(path);
        // A form may set all its texts from code; a translation file never is empty.
        if (path.endsWith(QLatin1String(".ts")))
            QVERIFY(texts.size() > 100);
        for (const QString& text : texts)
            for (const QString& word : kForeignWords)
                QVERIFY2(!text.contains(word), qPrintable(QStringLiteral("%1 in “%2”").arg(word, text)));
    }

    // Every English text has its French: the keyed texts one for one, and every translatable text of a form.
    void frenchIsComplete() {
        const QHash<QString, QString> english =
            messages(sourceFolder(QStringLiteral("resources/translations/kestrane_en.ts")));
        const QHash<QString, QString> french =
            messages(sourceFolder(QStringLiteral("resources/translations/kestrane_fr.ts")));
        QVERIFY(english.size() > 100);
        QCOMPARE(QSet<QString>(french.keyBegin(), french.keyEnd()),
                 QSet<QString>(english.keyBegin(), english.keyEnd()));
        for (auto entry = french.cbegin(); entry != french.cend(); ++entry)
            QVERIFY2(!entry.value().trimmed().isEmpty(), qPrintable(entry.key()));

        const QHash<QString, QString> forms =
            messages(sourceFolder(QStringLiteral("resources/translations/kestrane_forms_fr.ts")));
        const QDir dir(sourceFolder(QStringLiteral("resources/forms")));
        static const QRegularExpression formClass(QStringLiteral("<class>([^<]*)</class>"));
        int checked = 0;
        for (const QString& name : dir.entryList({QStringLiteral("*.ui")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString form = formClass.match(QString::fromUtf8(file.readAll())).captured(1);
            for (const QString& text : shownTexts(dir.filePath(name))) {
                if (text.isEmpty())
                    continue;
                ++checked;
                QVERIFY2(!forms.value(form + QLatin1Char('/') + unescaped(text)).isEmpty(),
                         qPrintable(QStringLiteral("%1: no French for “%2”").arg(name, text)));
            }
        }
        QVERIFY(checked > 100);
    }
};

QTEST_GUILESS_MAIN(TestUserTexts)
#include "tst_usertexts.moc"
