// Finding the installed application for a kind of document, from desktop entries in folders of the test's
// own.
#include "platform/DesktopHandlers.h"

#include <QTemporaryDir>
#include <QtTest>

// Tests of the desktop-entry lookup: the text of one entry checked against a type, a tree of
// folders searched for an entry, and the folder list built from the environment.
class TestDesktopHandlers final : public QObject {
    Q_OBJECT

private slots:
    void entryHandles_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("handles");
        const QString head = QStringLiteral("[Desktop Entry]\nType=Application\nName=Viewer\n");
        QTest::newRow("listed") << head + "MimeType=image/png;application/pdf;\n" << true;
        QTest::newRow("listed last, no final ;") << head + "MimeType=image/png;application/pdf\n" << true;
        // The entry lists a type that only starts with the wanted one, and the row expects false,
        // so the types must be compared as whole items of the semicolon list and not by prefix.
        QTest::newRow("another type") << head + "MimeType=application/pdf-x;image/png;\n" << false;
        QTest::newRow("no MimeType") << head << false;
        QTest::newRow("hidden") << head + "MimeType=application/pdf;\nHidden=true\n" << false;
        // The MimeType key sits under a later group heading; the false result shows that only keys
        // of the [Desktop Entry] group count.
        QTest::newRow("only in an action group")
            << head + "\n[Desktop Action New]\nMimeType=application/pdf;\n"
            << false;
        QTest::newRow("spaces around =") << head + "MimeType = application/pdf;\n" << true;
    }

    void entryHandles() {
        QFETCH(QString, entry);
        QFETCH(bool, handles);
        QCOMPARE(DesktopHandlers::entryHandles(entry, QStringLiteral("application/pdf")), handles);
    }

    void foldersSearchedToTheirDepth() {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("applications/kde")));
        const QString applications = folder.filePath(QStringLiteral("applications"));
        // The first folder does not exist; the lookup must pass over it rather than fail, and with
        // no entry anywhere yet the answer is false.
        const QStringList folders{folder.filePath(QStringLiteral("missing")), applications};
        QVERIFY(!DesktopHandlers::hasApplicationFor(QStringLiteral("inode/directory"), folders));

        // The entry goes one level down, in kde under applications, so the true result shows that
        // subfolders are searched too.
        QFile entry(applications + QStringLiteral("/kde/files.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Files\nMimeType=inode/directory;\n");
        entry.close();
        QVERIFY(DesktopHandlers::hasApplicationFor(QStringLiteral("inode/directory"), folders));
        // Same folders, another type: the entry's own type list decides, not the mere presence of
        // an entry.
        QVERIFY(!DesktopHandlers::hasApplicationFor(QStringLiteral("application/pdf"), folders));
    }

    void folderListFollowsTheEnvironment() {
        // This changes the process environment for the rest of the run. The expected list is the
        // data home first, then each colon-separated data folder in its order, each with
        // /applications appended.
        qputenv("XDG_DATA_HOME", "/h/share");
        qputenv("XDG_DATA_DIRS", "/a:/b/share");
        QCOMPARE(DesktopHandlers::applicationFolders(),
                 (QStringList{"/h/share/applications", "/a/applications", "/b/share/applications"}));
    }
};

QTEST_GUILESS_MAIN(TestDesktopHandlers)
#include "tst_desktophandlers.moc"
