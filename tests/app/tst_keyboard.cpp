// The keyboard as a Linux desktop user expects it: Escape and Ctrl+W close the other windows, Return runs
// Convert once the field being typed in has taken its text, and Tab through the form changes nothing.
#include "AlertRecorder.h"
#include "MovieFixtures.h"
#include "TestSettings.h"
#include "app/KestraneCTRL.h"
#include "crop/CropCTRL.h"
#include "platform/Defaults.h"
#include "platform/Strings.h"
#include "prefs/PrefsControl.h"
#include "search/SpotlightSearch.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The form's controls in the order Tab visits them: top to bottom, left to right.
const QStringList kTabOrder{"typeFile",
                            "codecVideo",
                            "nbPass",
                            "dvInter",
                            "largeur",
                            "ratio",
                            "dimWidth",
                            "dimHeight",
                            "sameSizeButton",
                            "cropBTN",
                            "sizeCheck",
                            "sizeField",
                            "bitrateCheck",
                            "bitrateVideoField",
                            "withAudioCheck",
                            "acodec",
                            "abitrate",
                            "canaux",
                            "hq",
                            "qpel",
                            "trell",
                            "nr",
                            "deinterlace",
                            "bandw",
                            "mv4",
                            "qtCompatibility",
                            "launchButton"};

// Looks up a control of the main window by object name and type. A missing control ends the whole
// run through qFatal rather than failing one row, so a control renamed in the form shows at once
// in every test that touches it.
template <typename T> T* field(KestraneCTRL& controller, const QString& name) {
    auto* widget = controller.mainWindow()->findChild<T*>(name);
    if (!widget)
        qFatal("no field %s", qPrintable(name));
    return widget;
}

// QVERIFY inside a void helper returns only from the helper: a window that never becomes active
// marks the test failed, but the caller still goes on to its next line.
void activate(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Types `text` in place of what a field holds, as a user would.
void typeInto(QLineEdit* edit, const QString& text) {
    // The Tab focus reason and the select-all together make the keystrokes replace the field's
    // whole text instead of being inserted at the cursor, so a field holding "640" becomes "700",
    // not "640700".
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Every value of the form a user can change, by control name, and the two defaults it presents.
QMap<QString, QString> formValues(KestraneCTRL& controller) {
    // Builds the snapshot that tabChangesNothing compares before and after tabbing. Line edits
    // give their text, pop-ups their current item, and checkable buttons "on" or "off"; a push
    // button that is not checkable adds no entry, so only values a user can change take part.
    QMap<QString, QString> values;
    for (const QString& name : kTabOrder) {
        const QWidget* control = field<QWidget>(controller, name);
        if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            values.insert(name, edit->text());
        else if (const auto* popUp = qobject_cast<const QComboBox*>(control))
            values.insert(name, popUp->currentText());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control); button->isCheckable())
            values.insert(name, button->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
    }
    // The two stored defaults go in under their own keys, so a default changed through Tab without
    // the form showing it would still make the two maps differ.
    for (const char* key : {"withAudio", "byTaille"})
        values.insert(QLatin1String(key), Defaults::shared().value(QLatin1String(key)).toString());
    return values;
}

} // namespace

class TestKeyboard final : public QObject {
    Q_OBJECT

private:
    // Holds the fixture movie for the whole test case; QTemporaryDir removes the folder and its
    // contents when the test object is destroyed.
    QTemporaryDir m_folder;
    // Path of the movie made in initTestCase, loaded by most rows and previewed by openWindow.
    QString m_source;

    // Opens one of the windows named in closingKeys_data the way a user would, and returns its
    // top-level widget or nullptr. Any name other than the first three falls through to About.
    QWidget* openWindow(KestraneCTRL& controller, const QString& which) {
        if (which == QLatin1String("preferences")) {
            controller.mainWindow()->findChild<QAction*>(QStringLiteral("actionPreferences"))->trigger();
            return controller.prefsController()->window();
        }
        if (which == QLatin1String("preview")) {
            // The preview window is found among all top-level widgets by its object name; if none
            // has it, nullptr makes the caller's QVERIFY fail.
            controller.previewFile(m_source);
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == QLatin1String("prvWin"))
                    return window;
            }
            return nullptr;
        }
        if (which == QLatin1String("search")) {
            // The search window is returned only once the search has finished, waiting up to 30
            // seconds; a search still running after that yields nullptr.
            controller.mainWindow()->findChild<QAction*>(QStringLiteral("actionSearch"))->trigger();
            SpotlightSearch* search = controller.findChild<SpotlightSearch*>();
            if (!QTest::qWaitFor([search] { return !search->isSearching(); }, 30000))
                return nullptr;
            return search->searchWin();
        }
        controller.mainWindow()->findChild<QAction*>(QStringLiteral("actionAbout"))->trigger();
        return controller.aboutWindow();
    }

private slots:
    // Runs once for the case: settings are kept apart from the user's own, and English strings are
    // installed so Strings::text gives the same text the app puts in its alerts.
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("en")));
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("keys.mov");
        request.audioRate = 44100;
        m_source = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_source.isEmpty());
    }

    // Each test function starts from cleared defaults, so what one row stored cannot change the
    // form the next row opens with.
    void init() { TestSettings::clearDefaults(); }

    void closingKeys_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QKeySequence>("keys");
        // Eight rows in all: each of the four windows with Escape and with Ctrl+W.
        for (const char* window : {"preferences", "preview", "search", "about"}) {
            QTest::addRow("%s, Escape", window) << window << QKeySequence(Qt::Key_Escape);
            QTest::addRow("%s, Ctrl+W", window) << window << QKeySequence(Qt::CTRL | Qt::Key_W);
        }
    }

    void closingKeys() {
        QFETCH(QString, window);
        QFETCH(QKeySequence, keys);
        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();
        controller.fileAnalysis(m_source);
        // A source is loaded first so the later check can show that closing the other window did
        // not unload it.
        QWidget* shown = openWindow(controller, window);
        QVERIFY(shown);
        activate(shown);
        QVERIFY(shown->isVisible());
        // Pressed where the keyboard is, a field of the window included.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : shown;
        // The sequence goes to the focused widget so the key has to travel up from a field to the
        // window, as it would for a user.
        QTest::keySequence(focus, keys);
        // QTRY_VERIFY polls, since the window may close only after the event loop has turned.
        QTRY_VERIFY(!shown->isVisible());
        // Ctrl+W of that window is not the main window's Close: the source stays loaded.
        QVERIFY(controller.mainWindow()->isVisible());
        QCOMPARE(controller.loadedSourcePath(), m_source);
    }

    // Return or Enter anywhere in the form runs Convert, once; in a field, the field first takes what was
    // typed (a width of 700 makes an output width of 700, which Convert then refuses).
    void returnRunsConvert_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("refusal"); // empty: the save panel opens
        // The first row's refusal key names the alert expected for a width of 700; the rows with
        // an empty refusal expect the save panel and no alert.
        QTest::newRow("the width just typed") << "largeur"
                                              << "700" << int(Qt::Key_Return) << "KestraneCTRL9";
        // Enter here is the keypad key, sent with KeypadModifier below.
        QTest::newRow("a width typed, Enter") << "largeur"
                                              << "720" << int(Qt::Key_Enter) << "";
        QTest::newRow("a check box") << "hq"
                                     << "" << int(Qt::Key_Return) << "";
        QTest::newRow("a pop-up") << "typeFile"
                                  << "" << int(Qt::Key_Return) << "";
        QTest::newRow("the Convert button") << "launchButton"
                                            << "" << int(Qt::Key_Return) << "";
    }

    void returnRunsConvert() {
        QFETCH(QString, focus);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, refusal);
        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();
        controller.fileAnalysis(m_source);
        activate(controller.mainWindow());
        auto* target = field<QWidget>(controller, focus);
        // Only a line edit with a non-empty typed value is typed into; for the check box, pop-up
        // and button rows the control only takes focus.
        if (auto* edit = qobject_cast<QLineEdit*>(target); edit && !typed.isEmpty())
            typeInto(edit, typed);
        // Focus is set again after typing so every row presses its key on the target itself, line
        // edit or not.
        target->setFocus(Qt::TabFocusReason);
        // One cancelled answer is queued before the key, so a launch that reaches the save panel
        // consumes it and ends without starting a job.
        FilePanels::queueTestAnswer(QString()); // the panel is cancelled
        // Qt::Key_Enter is the numeric pad key and is sent with KeypadModifier; Return goes with
        // no modifier.
        QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

        // The text typed into largeur must show in dimWidth, e.g. "700" typed gives "700" there,
        // proving the field took its text before Convert ran.
        if (!typed.isEmpty())
            QCOMPARE(field<QLineEdit>(controller, "dimWidth")->text(), typed);
        // Without a refusal the queued answer must be used up, so the panel opened, and no alert
        // was shown; with one, exactly one alert carries the expected informative text.
        if (refusal.isEmpty()) {
            QTRY_VERIFY(!FilePanels::hasQueuedTestAnswers());
            QVERIFY(alerts.shown.isEmpty());
        } else {
            QCOMPARE(alerts.shown.size(), 1);
            QCOMPARE(alerts.shown.first().informative, Strings::text(refusal.toLatin1().constData()));
        }
        // The short wait lets a second launch from the same key press show its panel or alert
        // before the counts are taken.
        QTest::qWait(50); // a second launch would have shown its panel by now
        // Exactly one panel without a refusal and none with it; together with the alert count, a
        // key handled twice would show as two panels or two alerts.
        QCOMPARE(FilePanels::takeShownPanels().size(), refusal.isEmpty() ? 1 : 0);
        QCOMPARE(alerts.shown.size(), refusal.isEmpty() ? 0 : 1);
    }

    // Tab and Shift+Tab through the whole form, twice each way, change no value and ask nothing.
    void tabChangesNothing_data() {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("byBitrate");
        QTest::addColumn<QString>("outputSize"); // typed by the user: "WxH"
        QTest::addColumn<QString>("bitrate");    // typed by the user
        QTest::addColumn<bool>("crop");
        QTest::newRow("a new window") << false << false << ""
                                      << "" << false;
        QTest::newRow("a source loaded") << true << false << ""
                                         << "" << false;
        QTest::newRow("an output size typed") << true << false << "720x400"
                                              << "" << false;
        QTest::newRow("a bitrate typed") << true << true << ""
                                         << "1500" << false;
        QTest::newRow("a crop set") << true << false << ""
                                    << "" << true;
    }

    void tabChangesNothing() {
        QFETCH(bool, loaded);
        QFETCH(bool, byBitrate);
        QFETCH(QString, outputSize);
        QFETCH(QString, bitrate);
        QFETCH(bool, crop);
        AlertRecorder alerts;
        KestraneCTRL controller;
        controller.awakeFromNib();
        if (loaded)
            controller.fileAnalysis(m_source);
        activate(controller.mainWindow());
        // Clicked rather than set, so the form's own handling of the check box runs as it would
        // for a user.
        if (byBitrate)
            field<QAbstractButton>(controller, "bitrateCheck")->click();
        if (!outputSize.isEmpty()) {
            // "720x400" is split at 'x': section 0 gives "720" for dimWidth and section 1 gives
            // "400" for dimHeight.
            typeInto(field<QLineEdit>(controller, "dimWidth"), outputSize.section(QLatin1Char('x'), 0, 0));
            typeInto(field<QLineEdit>(controller, "dimHeight"), outputSize.section(QLatin1Char('x'), 1, 1));
        }
        if (!bitrate.isEmpty())
            typeInto(field<QLineEdit>(controller, "bitrateVideoField"), bitrate);
        if (crop) {
            auto* cropping = new CropCTRL;
            // Eight on each of the four sides, so the row has a crop that is not empty.
            cropping->setAmounts({8, 8, 8, 8});
            controller.setCropController(cropping);
        }
        QWidget* first = field<QWidget>(controller, "typeFile");
        first->setFocus(Qt::TabFocusReason);
        // What the user filled in is committed before the values are read.
        QTest::keyClick(first, Qt::Key_Tab);
        // Backtab brings focus back to the first control; the comparison checks that the round
        // trip landed there before the snapshot is taken.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), first);
        const QMap<QString, QString> before = formValues(controller);
        const int alertsBefore = alerts.shown.size();

        // Starts with the first control's name, then records where each forward step lands.
        QStringList visited{first->objectName()};
        for (int round = 0; round < 2; ++round) {
            // Each pass is twice the number of listed controls, 2 × 27 = 54 steps, so with fewer
            // focusable widgets than that the focus wraps round; the backward pass takes the same
            // number of steps.
            for (int step = 0; step < 2 * kTabOrder.size(); ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                visited << QApplication::focusWidget()->objectName();
            }
            for (int step = 0; step < 2 * kTabOrder.size(); ++step)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        }
        QCOMPARE(formValues(controller), before);
        QCOMPARE(alerts.shown.size(), alertsBefore);

        // The order: top to bottom, left to right, whichever fields are on.
        QStringList order;
        // Keeps the first visit of each listed name, dropping repeats from wrapping and widgets
        // outside kTabOrder.
        for (const QString& name : visited) {
            if (kTabOrder.contains(name) && !order.contains(name))
                order << name;
        }
        // kTabOrder is filtered to the names actually reached, so only their relative order is
        // compared, whichever controls were disabled or hidden.
        QStringList expected;
        for (const QString& name : kTabOrder) {
            if (order.contains(name))
                expected << name;
        }
        QCOMPARE(order, expected);
        // Guards against an order that matches only because almost nothing was reached: the width
        // field and the Convert button must both be in it.
        QVERIFY(order.contains(QStringLiteral("largeur")) && order.contains(QStringLiteral("launchButton")));
    }

    // The preferences store each change at once: Tab through them stores nothing the user did not change.
    void tabThroughPreferencesStoresNothing() {
        KestraneCTRL controller;
        controller.awakeFromNib();
        controller.mainWindow()->findChild<QAction*>(QStringLiteral("actionPreferences"))->trigger();
        QWidget* preferences = controller.prefsController()->window();
        activate(preferences);
        // Only whether these three keys exist is checked, not their values, so any Tab that stored
        // one of them makes it appear.
        const auto stored = [] {
            QStringList keys;
            for (const char* key : {"codecInterm", "SizeMax", "animated"}) {
                if (Defaults::shared().has(QLatin1String(key)))
                    keys << QLatin1String(key);
            }
            return keys;
        };
        // With the defaults cleared by init, opening the window alone must store none of them.
        QCOMPARE(stored(), QStringList());
        // Twenty steps each way; while nothing has focus yet, the key goes to the preferences
        // window itself.
        for (int step = 0; step < 20; ++step)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : preferences,
                            Qt::Key_Tab);
        for (int step = 0; step < 20; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // The window is closed before the final check, so anything stored on closing is counted
        // too.
        preferences->close();
        QCOMPARE(stored(), QStringList());
    }
};

// QTEST_MAIN makes the QApplication these windows need and runs every private slot in order.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
