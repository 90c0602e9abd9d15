// What a second start of Kestrane says to the first: the socket's name and the framing of its requests,
// however the bytes are cut on the way.
#include "platform/InstanceProtocol.h"

#include <QtTest>

// Round trips of the request a later start sends, through readers fed whole, byte by byte and in
// uneven chunks, plus the choice of the socket's name.
class TestInstanceProtocol final : public QObject {
    Q_OBJECT

private slots:
    void requestsSurviveTheTrip_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("one movie") << QStringList{"/home/anne/Films/été à Nice.mov"};
        QTest::newRow("several movies") << QStringList{"/media/usb/A.MOV", "/home/anne/b.dv"};
        QTest::newRow("no movie: the window only") << QStringList{};
        // A line break in a name would otherwise end that path early, and a literal %0A or a
        // carriage return must come back as written; every name must return exactly as given.
        QTest::newRow("names with line breaks and percent signs")
            << QStringList{"/tmp/two\nlines.mov", "/tmp/100%.mov", "/tmp/cr\r.mov", "/tmp/%0A.mov"};
    }

    void requestsSurviveTheTrip() {
        QFETCH(QStringList, paths);
        const QByteArray request = InstanceProtocol::encodeRequest(paths);
        // A request ends with a blank line; with no paths the encoding is a lone line break, which
        // still reads back as one request with an empty list.
        QVERIFY(request.endsWith("\n\n") || (paths.isEmpty() && request == "\n"));

        InstanceProtocol::RequestReader whole;
        QCOMPARE(whole.feed(request), QList<QStringList>{paths});

        // Byte by byte: nothing before the request's last byte.
        InstanceProtocol::RequestReader bytes;
        // The loop stops one byte short, so the last byte is fed on its own; the reader must keep
        // a partial request across calls and answer only on that byte.
        for (qsizetype i = 0; i + 1 < request.size(); ++i)
            QVERIFY(bytes.feed(request.mid(i, 1)).isEmpty());
        QCOMPARE(bytes.feed(request.right(1)), QList<QStringList>{paths});

        // Two requests in one read, then one cut short.
        InstanceProtocol::RequestReader two;
        // The third copy lacks its final byte, so it stays buffered and only two path lists come
        // out of this read.
        QCOMPARE(two.feed(request + request + request.chopped(1)), (QList<QStringList>{paths, paths}));
    }

    void unfinishedRequestAsksNothing() {
        InstanceProtocol::RequestReader reader;
        // Two paths with no closing blank line yet; the first lone line break only ends the second
        // path's line, and only the next one finishes the request.
        QVERIFY(reader.feed("/home/anne/a.mov\n/home/anne/b.mov").isEmpty());
        QVERIFY(reader.feed("\n").isEmpty());
        QCOMPARE(reader.feed("\n"), (QList<QStringList>{{"/home/anne/a.mov", "/home/anne/b.mov"}}));
    }

    void socketName_data() {
        QTest::addColumn<QString>("overridden");
        QTest::addColumn<QString>("runtimeFolder");
        QTest::addColumn<QString>("name");
        QTest::newRow("the user's runtime folder") << ""
                                                   << "/run/user/1000"
                                                   << "/run/user/1000/kestrane.socket";
        QTest::newRow("no runtime folder") << ""
                                           << ""
                                           << "kestrane-1000";
        QTest::newRow("another socket, for tests") << "/tmp/t/k.socket"
                                                   << "/run/user/1000"
                                                   << "/tmp/t/k.socket";
    }

    void socketName() {
        QFETCH(QString, overridden);
        QFETCH(QString, runtimeFolder);
        QFETCH(QString, name);
        // The user id 1000 is passed in. A non-empty override wins over the runtime folder;
        // without a runtime folder the name is a bare name ending in the user id.
        QCOMPARE(InstanceProtocol::socketName(overridden, runtimeFolder, 1000), name);
    }
};

QTEST_GUILESS_MAIN(TestInstanceProtocol)
#include "tst_instanceprotocol.moc"
