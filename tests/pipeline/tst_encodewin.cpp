// The job window as a view of a real job: what it shows, its stop button, the low-space sheet and the
// failure alert.
#include "DamagedMovie.h"
#include "MovieFixtures.h"
#include "RecordingView.h"
#include "TestSettings.h"
#include "pipeline/EncodeWin.h"
#include "platform/Alerts.h"
#include "platform/Defaults.h"
#include "platform/Strings.h"
#include "ui_EncodeWin.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kJobTimeoutMs = 60000;

EncodeWin* newestJobWindow() {
    EncodeWin* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<EncodeWin*>(widget); window && window->isVisible())
            found = window;
    }
    return found;
}

bool writeScript(const QString& path, const QByteArray& body) {
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\n" + body);
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestEncodeWin final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_short;
    QString m_long;

    QString destination(const QString& name) const {
        return m_folder.filePath(QStringLiteral("out/") + name);
    }
    QStringList leftovers() const { return projectFolders(m_folder.filePath(QStringLiteral("out"))); }

private slots:
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        EncodingProcess::setTiming({200, 100, 3000});
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("out")));
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("Holiday-in-the-mountains.mov");
        request.audioRate = 0;
        request.seconds = 3.0;
        m_short = MovieFixtures::make(m_folder.path(), request);
        request.fileName = QStringLiteral("long.mov");
        request.width = 640;
        request.height = 480;
        request.seconds = 20.0;
        m_long = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_short.isEmpty() && !m_long.isEmpty());
    }

    void init() {
        Defaults::shared().remove(QStringLiteral("SizeMax"));
        Defaults::shared().remove(QStringLiteral("animated"));
        Alerts::setTestResponder({});
    }

    void cleanup() { QCOMPARE(leftovers(), QStringList()); }

    void followsTheJob_data() {
        QTest::addColumn<bool>("still"); // the "animated" preference: the bar that never animates
        QTest::newRow("animated bar") << false;
        QTest::newRow("still bar") << true;
    }

    void followsTheJob() {
        QFETCH(bool, still);
        if (still)
            Defaults::shared().setBool(QStringLiteral("animated"), true);
        launchEncodingJob(plainJob(m_short, destination(QStringLiteral("shown.avi")), QStringLiteral("3")));
        QPointer<EncodeWin> window = newestJobWindow();
        QVERIFY(window);
        Ui::EncodeWin& form = window->form();
        QCOMPARE(window->windowTitle(), QStringLiteral("Holiday-in-the-mountains.mov"));
        QCOMPARE(form.titleEncoding->text(), QStringLiteral("Converting Holiday...ins.mov"));
        QCOMPARE(form.etapeField->text(), QStringLiteral("Step 1 of 1"));
        QCOMPARE(form.statusField->text(), Strings::text("EncodingProcess4"));
        QCOMPARE(form.stopBTN->text(), Strings::text("EncodingProcess20"));
        QProgressBar* active = still ? form.progressBarStat : form.progressBar;
        QProgressBar* other = still ? form.progressBar : form.progressBarStat;
        QVERIFY(active->isVisible() && !other->isVisible());

        int highest = 0;
        QTRY_VERIFY_WITH_TIMEOUT((highest = qMax(highest, active->value()), !window->isVisible()),
                                 kJobTimeoutMs);
        QVERIFY(highest >= active->maximum() * 2 / 3);
        QVERIFY(QFileInfo::exists(destination(QStringLiteral("shown.avi"))));
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 2000); // released with its job
    }

    void stopButton() {
        // A tool that works slowly and steadily until it is stopped.
        QTemporaryDir tools;
        QVERIFY(writeScript(tools.filePath("ffmpeg"),
                            "for last; do :; done\n"
                            "printf partial > \"$last\"\n"
                            "i=0\n"
                            "while [ $i -lt 600 ]; do\n"
                            "  printf 'frame=%d time=00:00:%02d.00\\r' $i $((i / 20))\n"
                            "  i=$((i + 1)); sleep 0.05\n"
                            "done\n"));
        const QString movie = destination(QStringLiteral("stopped.avi"));
        const QByteArray previous = qgetenv("KESTRANE_RESOURCES_DIR");
        qputenv("KESTRANE_RESOURCES_DIR", tools.path().toUtf8());
        launchEncodingJob(plainJob(m_short, movie, QStringLiteral("30")));
        qputenv("KESTRANE_RESOURCES_DIR", previous);
        EncodeWin* window = newestJobWindow();
        QVERIFY(window);
        // Closing the window does not hide a running job.
        window->close();
        QVERIFY(window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(window->form().progressBar->value() > 0, kJobTimeoutMs);
        QVERIFY(QFileInfo::exists(movie));
        QTest::mouseClick(window->form().stopBTN, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
        QVERIFY(!QFileInfo::exists(movie));
    }

    void lowSpaceSheet() {
        Defaults::shared().setValue(QStringLiteral("SizeMax"), 2000000000);
        const QString movie = destination(QStringLiteral("nospace.avi"));
        JobSettings settings = plainJob(m_long, movie, QStringLiteral("20"));
        settings.insert("dimensions", "640x480");
        launchEncodingJob(settings);
        EncodeWin* window = newestJobWindow();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->lowSpaceSheet() && window->lowSpaceSheet()->isVisible(), 10000);
        QDialog* sheet = window->lowSpaceSheet();
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->parentWidget(), window);
        Ui::EncodeWin& form = window->form();
        QCOMPARE(form.alertMessage->text(), Strings::text("EncodingProcess17"));
        QVERIFY(form.alertInformative->text().contains(QStringLiteral("2,000,000,000")) ||
                form.alertInformative->text().contains(QStringLiteral("2000000000")));
        QVERIFY(!form.imgVolume2->pixmap().isNull());
        QVERIFY(form.alertSpace->isVisibleTo(sheet));
        QTRY_COMPARE_WITH_TIMEOUT(leftovers(), QStringList(), 10000);
        QVERIFY(window->isVisible()); // until the user has read the sheet

        QTest::mouseClick(form.alertOK, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 2000);
        QVERIFY(!QFileInfo::exists(movie));
    }

    void failureAlert() {
        QTemporaryDir tools;
        QVERIFY(writeScript(tools.filePath("ffmpeg"), "echo 'Unknown encoder'\nexit 1\n"));
        QList<AlertSpec> shown;
        Alerts::setTestResponder([&shown](const AlertSpec& request) {
            shown << request;
            return 1;
        });
        const int beeps = Alerts::beepCount();
        const QByteArray previous = qgetenv("KESTRANE_RESOURCES_DIR");
        qputenv("KESTRANE_RESOURCES_DIR", tools.path().toUtf8());
        launchEncodingJob(plainJob(m_short, destination(QStringLiteral("failed.avi")), QStringLiteral("3")));
        qputenv("KESTRANE_RESOURCES_DIR", previous);
        QPointer<EncodeWin> window = newestJobWindow();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), kJobTimeoutMs);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().critical);
        QCOMPARE(shown.first().message,
                 QStringLiteral("The conversion of Holiday-in-the-mountains.mov failed"));
        QVERIFY(shown.first().informative.contains(QStringLiteral("video encoding")));
        QVERIFY(shown.first().informative.contains(QStringLiteral("Unknown encoder")));
        QCOMPARE(Alerts::beepCount(), beeps + 1);
    }

    void realFailureAlert() {
        // A real ffmpeg gives up on a movie whose media is zeroed; the alert a person reads names it.
        const QString zeroed = m_folder.filePath(QStringLiteral("zeroed.mov"));
        QVERIFY(DamagedMovie::withMediaZeroed(m_short, zeroed));
        launchEncodingJob(plainJob(zeroed, destination(QStringLiteral("zeroed.avi")), QStringLiteral("3")));
        QPointer<EncodeWin> window = newestJobWindow();
        QVERIFY(window);
        QPointer<QMessageBox> alert;
        QTRY_VERIFY_WITH_TIMEOUT((alert = window->findChild<QMessageBox*>()) && alert->isVisible(),
                                 kJobTimeoutMs);
        QCOMPARE(alert->windowModality(), Qt::WindowModal);
        QCOMPARE(alert->icon(), QMessageBox::Critical);
        QCOMPARE(alert->text(), QStringLiteral("The conversion of zeroed.mov failed"));
        const QString details = alert->informativeText();
        QVERIFY2(details.startsWith(
                     QStringLiteral("Step 1 of 1 (video encoding): ffmpeg stopped with exit status ")),
                 qPrintable(details));
        QVERIFY2(details.contains(QStringLiteral("The last lines it printed:\n")), qPrintable(details));
        QVERIFY2(details.contains(QStringLiteral("Conversion failed!")), qPrintable(details));
        if (const QByteArray shots = qgetenv("KESTRANE_SCREENSHOT_DIR"); !shots.isEmpty())
            alert->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/job-failure-alert.png"));
        QVERIFY(window->isVisible()); // until the user has read it
        QTRY_COMPARE_WITH_TIMEOUT(leftovers(), QStringList(), 10000);

        alert->defaultButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), 2000);
        QVERIFY(!QFileInfo::exists(destination(QStringLiteral("zeroed.avi"))));
    }
};

QTEST_MAIN(TestEncodeWin)
#include "tst_encodewin.moc"
