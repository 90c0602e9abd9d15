// The source tree's layers: each folder of src/ includes only the folders below it, as the README's layout
// table says, so that a rule a lower layer needs never lives in the application's top floor.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Each folder and the folders of ours it may include (itself always).
const QHash<QString, QStringList> kAllowed{
    {"platform", {}},
    {"formats", {"platform"}},
    {"rules", {"platform", "formats"}},
    {"intake", {"platform", "formats", "rules", "crop"}},
    {"pipeline", {"platform", "formats", "rules"}},
    {"crop", {"platform", "formats", "rules"}},
    {"search", {"platform", "formats", "rules"}},
    {"copy", {"platform", "formats", "rules", "pipeline"}},
    {"update", {"platform", "formats", "rules", "prefs"}},
    {"prefs", {"platform", "formats", "rules"}},
    {"ui", {"platform", "formats", "rules"}},
    {"queue", {"platform", "formats", "rules", "pipeline", "intake"}},
};

} // namespace

class TestLayers final : public QObject {
    Q_OBJECT

private slots:
    void includesRunDownward() {
        const QString source = qEnvironmentVariable("KESTRANE_SOURCE_DIR") + QStringLiteral("/src");
        QVERIFY(QFileInfo(source).isDir());
        static const QRegularExpression include(QStringLiteral("^#include \"([a-z]+)/"),
                                                QRegularExpression::MultilineOption);
        QStringList upward;
        int read = 0;
        for (QDirIterator it(source, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            const QString folder = QDir(source).relativeFilePath(path).section(QLatin1Char('/'), 0, 0);
            if (!kAllowed.contains(folder))
                continue; // app and cli stand on top
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++read;
            for (auto match = include.globalMatch(QString::fromUtf8(file.readAll())); match.hasNext();) {
                const QString used = match.next().captured(1);
                if (used != folder && !kAllowed.value(folder).contains(used))
                    upward << QStringLiteral("%1 includes %2").arg(QDir(source).relativeFilePath(path), used);
            }
        }
        QVERIFY(read > 50);
        QVERIFY2(upward.isEmpty(), qPrintable(upward.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
