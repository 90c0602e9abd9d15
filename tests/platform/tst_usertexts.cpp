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
};

QTEST_GUILESS_MAIN(TestUserTexts)
#include "tst_usertexts.moc"
