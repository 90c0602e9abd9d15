// A second start of Kestrane (a movie opened from the file manager while Kestrane runs) hands the movie to
// the Kestrane that runs, which shows its main window and loads it; the second start ends. Real programs on a
// real socket, named for the test so that a user's Kestrane is never met.
#include "AlertRecorder.h"
#include "MovieFixtures.h"
#include "TestSettings.h"
#include "app/KestraneCTRL.h"
#include "platform/InstanceChannel.h"
#include "platform/InstanceProtocol.h"
#include "platform/Strings.h"

#include <QLocalSocket>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

constexpr int kProgramTimeoutMs = 60000;

} // namespace

class TestSecondStart final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_movie;
    QString m_socket;

    // Starts the real program with `arguments`, in `folder` when given.
    std::unique_ptr<QProcess> start(const QStringList& arguments, const QString& folder = {}) {
        auto program = std::make_unique<QProcess>();
        program->setProcessChannelMode(QProcess::ForwardedChannels);
        if (!folder.isEmpty())
            program->setWorkingDirectory(folder);
        program->start(QStringLiteral(KESTRANE_BINARY), arguments);
        return program;
    }

    // Whether a Kestrane listens on the socket; a connection that sends no request asks it for nothing.
    bool answers() const {
        QLocalSocket probe;
        probe.connectToServer(m_socket);
        return probe.waitForConnected(1000);
    }

    static bool ended(QProcess& program) {
        return QTest::qWaitFor([&program] { return program.state() == QProcess::NotRunning; },
                               kProgramTimeoutMs);
    }

private slots:
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        QVERIFY(m_folder.isValid());
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("opened again.mov");
        m_movie = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_movie.isEmpty());
        m_socket = m_folder.filePath(QStringLiteral("kestrane.socket"));
        // This test and the programs it starts use a socket of their own.
        qputenv(InstanceProtocol::kSocketVariable, m_socket.toUtf8());
        QCOMPARE(InstanceChannel::socketName(), m_socket);
    }

    void movieGoesToTheRunningKestrane_data() {
        QTest::addColumn<bool>("mainClosed");
        QTest::addColumn<QString>("argument"); // "MOVIE": the movie's absolute path
        QTest::addColumn<bool>("fromItsFolder");
        QTest::newRow("main window open") << false << "MOVIE" << false;
        QTest::newRow("main window closed") << true << "MOVIE" << false;
        QTest::newRow("a name relative to the folder it was started in")
            << true << "opened again.mov" << true;
        QTest::newRow("no movie: the main window comes back") << true << "" << false;
    }

    void movieGoesToTheRunningKestrane() {
        QFETCH(bool, mainClosed);
        QFETCH(QString, argument);
        QFETCH(bool, fromItsFolder);
        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();
        QVERIFY(controller.listenForOtherStarts(m_socket));
        if (mainClosed)
            controller.mainWindow()->close();
        QCOMPARE(controller.mainWindow()->isVisible(), !mainClosed);

        const QStringList arguments =
            argument.isEmpty() ? QStringList()
                               : QStringList{argument == QLatin1String("MOVIE") ? m_movie : argument};
        const auto second = start(arguments, fromItsFolder ? m_folder.path() : QString());
        QVERIFY(ended(*second));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);

        QTRY_VERIFY(controller.mainWindow()->isVisible());
        if (argument.isEmpty()) {
            QTest::qWait(50);
            QVERIFY(controller.loadedSourcePath().isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(controller.loadedSourcePath(), m_movie, kProgramTimeoutMs);
        }
        QVERIFY(alerts.shown.isEmpty());
    }

    // A Kestrane that crashed leaves its socket behind; it answers nobody, and the next Kestrane takes its
    // place. One that runs keeps its socket.
    void socketOfACrashedKestrane() {
        const auto first = start({});
        QTRY_VERIFY_WITH_TIMEOUT(answers(), kProgramTimeoutMs);
        {
            KestraneCTRL controller;
            QVERIFY(!controller.listenForOtherStarts(m_socket)); // the first one runs
        }
        QVERIFY(first->state() == QProcess::Running);
        first->kill(); // as a crash would: nothing of the program's own runs
        QVERIFY(ended(*first));
        QVERIFY(QFileInfo::exists(m_socket));
        QVERIFY(!answers());
        QVERIFY(!InstanceChannel::handOver(m_socket, {m_movie}));

        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();
        QVERIFY(controller.listenForOtherStarts(m_socket));
        const auto second = start({m_movie});
        QVERIFY(ended(*second));
        QCOMPARE(second->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(controller.loadedSourcePath(), m_movie, kProgramTimeoutMs);
    }
};

QTEST_MAIN(TestSecondStart)
#include "tst_secondstart.moc"
