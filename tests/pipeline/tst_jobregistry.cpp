// The registry of running jobs: a living job's folder is never removed; a dead job's is, at the next sweep;
// and a sweep deletes nothing but a real project folder, whatever an entry says.
#include "TestSettings.h"
#include "pipeline/JobRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList entries() {
    return QDir(JobRegistry::folder()).entryList(QDir::Files | QDir::Hidden);
}

// An entry as a job that died left it: written, and no process holding its lock (a real death is in
// tst_convertcommand, which kills kestrane-cli).
bool writeDeadEntry(const QString& name, const QByteArray& contents) {
    QDir().mkpath(JobRegistry::folder());
    QFile entry(JobRegistry::folder() + QLatin1Char('/') + name);
    return entry.open(QIODevice::WriteOnly) && entry.write(contents) == contents.size();
}

} // namespace

class TestJobRegistry final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    QString projectFolder(const QString& name) const {
        const QString path = m_folder.filePath(name);
        QDir().mkpath(path);
        QFile(path + QStringLiteral("/sample.avi")).open(QIODevice::WriteOnly);
        return path;
    }

private slots:
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(m_folder.isValid());
    }

    void init() { QDir(JobRegistry::folder()).removeRecursively(); }

    void livingJobKept() {
        const QString folder = projectFolder(QStringLiteral("KestrTMP20261213031500.kestrtmp"));
        auto entry = JobRegistry::hold(folder);
        QVERIFY(entry);
        QCOMPARE(entries().size(), 1);
        QCOMPARE(JobRegistry::removeAbandoned(), QStringList());
        QVERIFY(QFileInfo::exists(folder));
        // Its own end takes the entry away, never the folder: that is the job's to remove.
        entry.reset();
        QCOMPARE(entries(), QStringList());
        QVERIFY(QFileInfo::exists(folder));
    }

    // Whatever a dead entry names, only a real project folder goes; the entry goes in every case.
    void onlyProjectFoldersRemoved_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("untouched"); // a file that must survive the sweep
        const QString project = projectFolder(QStringLiteral("KestrTMP20261213031502-2.kestrtmp"));
        QTest::newRow("a project folder") << project << true << QString();
        const QString other = projectFolder(QStringLiteral("Holiday movies"));
        QTest::newRow("a folder of another name") << other << false << other + QStringLiteral("/sample.avi");
        const QString file = m_folder.filePath(QStringLiteral("KestrTMP20261213031503.kestrtmp"));
        QFile(file).open(QIODevice::WriteOnly);
        QTest::newRow("a project folder's name on a file") << file << false << file;
        const QString target = projectFolder(QStringLiteral("target/KestrTMP20261213031504.kestrtmp"));
        const QString link = m_folder.filePath(QStringLiteral("KestrTMP20261213031505.kestrtmp"));
        QFile::link(target, link);
        QTest::newRow("a link to a project folder")
            << link << false << target + QStringLiteral("/sample.avi");
        QTest::newRow("a relative path") << "KestrTMP20261213031506.kestrtmp" << false << QString();
        QTest::newRow("nothing there")
            << m_folder.filePath(QStringLiteral("KestrTMP20261213031507.kestrtmp")) << false << QString();
    }

    void onlyProjectFoldersRemoved() {
        QFETCH(QString, named);
        QFETCH(bool, removed);
        QFETCH(QString, untouched);
        const bool existed = QFileInfo(named).exists() || QFileInfo(named).isSymLink();
        QVERIFY(writeDeadEntry(QStringLiteral("1-dead.job"), named.toUtf8()));
        QCOMPARE(JobRegistry::removeAbandoned(), removed ? QStringList{named} : QStringList());
        QCOMPARE(QFileInfo(named).exists() || QFileInfo(named).isSymLink(), existed && !removed);
        if (!untouched.isEmpty())
            QVERIFY2(QFileInfo::exists(untouched), qPrintable(untouched));
        QCOMPARE(entries(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestJobRegistry)
#include "tst_jobregistry.moc"
