// Every window of the program started on a French desktop: no English text is left on a widget, a menu, a
// tooltip, a list or a header, in Kestrane's own windows and in the panels and dialogs Qt draws for it.
#include "AlertRecorder.h"
#include "LocalHttpServer.h"
#include "MovieFixtures.h"
#include "TestSettings.h"
#include "UpdateListSamples.h"
#include "app/KestraneCTRL.h"
#include "app/MainToolbarItems.h"
#include "copy/DiskSpaceNotice.h"
#include "pipeline/RunningJobs.h"
#include "platform/FilePanels.h"
#include "platform/Strings.h"
#include "search/SpotlightSearch.h"
#include "update/UpdateControl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Where a text was found, as class name and object name, and the text as a reader would see it.
struct ShownText {
    QString where;
    QString text;
};

// What a reader sees of a text: no mnemonic marks, no markup, one space between words.
QString asRead(QString text) {
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    // Removes each & not followed by another &: "&File" reads "File", and "A && B" keeps one &,
    // reading "A & B".
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    text.remove(mnemonic);
    return text.simplified();
}

// For example, QLabel “aboutVersion”; an unnamed object shows empty quotes.
QString placeOf(const QObject* object) {
    const QString name = object->objectName();
    return QStringLiteral("%1 “%2”").arg(QLatin1String(object->metaObject()->className()), name);
}

// Every text a window holds, shown now or when the user gets there: titles, labels, buttons, group titles,
// tooltips, pop-up items, placeholders, column headers, menus and the commands of menus and toolbars.
QList<ShownText> textsOf(QWidget* window) {
    QList<ShownText> texts;
    const auto add = [&texts](const QObject* object, const QString& text) {
        if (!asRead(text).isEmpty())
            texts.append({placeOf(object), asRead(text)});
    };
    add(window, window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // The window itself is put first so its own tooltip is read too; findChildren only returns
    // descendants.
    widgets.prepend(window);
    for (QWidget* widget : std::as_const(widgets)) {
        add(widget, widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(label, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button, button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(group, group->title());
        else if (auto* menu = qobject_cast<QMenu*>(widget))
            add(menu, menu->title());
        else if (auto* field = qobject_cast<QLineEdit*>(widget))
            add(field, field->placeholderText());
        if (auto* popUp = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < popUp->count(); ++i)
                add(popUp, popUp->itemText(i));
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            for (int column = 0; column < view->model()->columnCount(); ++column)
                add(view, view->model()->headerData(column, Qt::Horizontal).toString());
    }
    // An action's tooltip is listed only when it differs from its text, so one text is not
    // reported twice.
    for (const QAction* action : window->findChildren<QAction*>()) {
        add(action, action->text());
        if (action->toolTip() != action->text())
            add(action, action->toolTip());
    }
    return texts;
}

// KESTRANE_SOURCE_DIR must name the source tree; a file that cannot be read stops the whole run.
QString readSource(const QString& relative) {
    QFile file(qEnvironmentVariable("KESTRANE_SOURCE_DIR") + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

// Decodes the XML escapes of a .ts entry, such as &amp;, into plain text.
QString unescaped(const QString& xml) {
    return QTextDocumentFragment::fromHtml(xml).toPlainText();
}

// A translation's English text as a pattern a shown text would match, its arguments standing for anything.
std::optional<QRegularExpression> englishPattern(const QString& english) {
    // A text with no two ASCII letters in a row, once its %n arguments are removed, cannot be told
    // apart as English and yields no pattern.
    const QString read = asRead(english);
    static const QRegularExpression argument(QStringLiteral("%\\d"));
    if (!QString(read).remove(argument).contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))))
        return std::nullopt;
    QString pattern = QRegularExpression::escape(read);
    pattern.replace(QRegularExpression(QStringLiteral("%\\d")), QStringLiteral(".+"));
    // Anchored, so a pattern must match a whole shown text, not part of one; the dot option lets a
    // match span several lines.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

// The English texts whose French differs: Kestrane's texts by key, the forms' texts, and the words of Qt's
// own dialogs that a French desktop must not show in English.
QList<QRegularExpression> englishTable() {
    QHash<QString, QString> english;
    QHash<QString, QString> french;
    static const QRegularExpression keyed(QStringLiteral(
        "<message id=\"([^\"]+)\">\\s*<source>([^<]*)</source>\\s*<translation>([^<]*)</translation>"));
    for (const QRegularExpressionMatch& match :
         keyed.globalMatch(readSource(QStringLiteral("resources/translations/kestrane_en.ts"))))
        english.insert(match.captured(1), unescaped(match.captured(3)));
    for (const QRegularExpressionMatch& match :
         keyed.globalMatch(readSource(QStringLiteral("resources/translations/kestrane_fr.ts"))))
        french.insert(match.captured(1), unescaped(match.captured(3)));

    QStringList texts;
    for (auto entry = english.cbegin(); entry != english.cend(); ++entry)
        if (french.value(entry.key()) != entry.value())
            texts << entry.value();
    static const QRegularExpression formMessage(
        QStringLiteral("<source>([^<]*)</source>\\s*<translation>([^<]*)</translation>"));
    for (const QRegularExpressionMatch& match :
         formMessage.globalMatch(readSource(QStringLiteral("resources/translations/kestrane_forms_fr.ts"))))
        if (match.captured(1) != match.captured(2))
            texts << unescaped(match.captured(1));
    // Words of Qt's file, message and button dialogs that must come out in French on a French
    // desktop.
    texts << QStringList{"Cancel",
                         "Open",
                         "Save",
                         "Look in:",
                         "File name:",
                         "Files of type:",
                         "Back",
                         "Forward",
                         "Parent Directory",
                         "Create New Folder",
                         "List View",
                         "Detail View",
                         "Name",
                         "Size",

                         "Date Modified",
                         "Yes",
                         "No",
                         "Close",
                         "Restore Defaults",
                         "Apply",
                         "Show Details...",
                         "Hide Details..."};

    QList<QRegularExpression> table;
    for (const QString& text : std::as_const(texts))
        if (const auto pattern = englishPattern(text))
            table << *pattern;
    return table;
}

// Top-level widgets that are visible now; hidden ones are left out.
QList<QWidget*> openWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            windows << widget;
    return windows;
}

void closeAllWindows() {
    for (QWidget* window : openWindows())
        window->close();
    // Lets the closes be handled before the next test starts.
    QCoreApplication::processEvents();
}

// How a person gets to one window: the steps after the main window is up.
using WindowOpener = std::function<void(KestraneCTRL&, const QString& movie, const QString& folder)>;

// Alerts raised while the movie is analysed go to a recorder that lives only for this call. A
// failing QCOMPARE returns from this helper only.
void load(KestraneCTRL& controller, const QString& movie) {
    AlertRecorder alerts;
    controller.fileAnalysis(movie);
    QCOMPARE(controller.loadedSourcePath(), movie);
}

void trigger(KestraneCTRL& controller, const char* action) {
    QAction* command = controller.mainWindow()->findChild<QAction*>(QLatin1String(action));
    QVERIFY2(command, action);
    command->trigger();
}

} // namespace

// Lets the std::function be a QTest data column.
Q_DECLARE_METATYPE(WindowOpener)

class TestFrenchWindows final : public QObject {
    Q_OBJECT

private slots:
    // French strings are installed for the whole case, and the English table must be large enough
    // to mean something. A short 320 × 240 movie is made for the rows that load one. no_proxy
    // keeps requests to the local server off any proxy, and KESTRANE_UPDATE_URL points the update
    // check at a list naming version 9.9.
    void initTestCase() {
        TestSettings::isolate();
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("fr")));
        m_english = englishTable();
        QVERIFY(m_english.size() > 200);
        QVERIFY(m_folder.isValid());
        MovieFixtures::MovieSpec request;
        request.fileName = QStringLiteral("vacances.mov");
        request.width = 320;
        request.height = 240;
        request.seconds = 2;
        m_movie = MovieFixtures::make(m_folder.path(), request);
        QVERIFY(!m_movie.isEmpty());
        qputenv("no_proxy", "127.0.0.1,localhost");
        m_server = new LocalHttpServer(this);
        m_server->setRoute(QStringLiteral("/list.plist"),
                           LocalHttpServer::Route::page(
                               200, UpdateListSamples::fullList(
                                        "9.9", m_server->url(QStringLiteral("/k.tar.gz")).toString())));
        qputenv("KESTRANE_UPDATE_URL", m_server->url(QStringLiteral("/list.plist")).toEncoded());
    }

    void init() { TestSettings::clearDefaults(); }
    // Each row's windows are closed so the next row's openWindows sees only its own.
    void cleanup() { closeAllWindows(); }

    // The English table must find what it looks for, or the test below proves nothing.
    void englishIsFound() {
        Strings::install(*QCoreApplication::instance(), QStringLiteral("en"));
        {
            KestraneCTRL controller;
            controller.awakeFromNib();
            QStringList english;
            for (const ShownText& shown : textsOf(controller.mainWindow()))
                if (isEnglish(shown.text))
                    english << shown.text;
            QVERIFY2(english.contains(QStringLiteral("Keep the sound")), qPrintable(english.join(" | ")));
            QVERIFY(english.contains(QStringLiteral("File")));
            QVERIFY(english.contains(QStringLiteral("Find Movies")));
        }
        QVERIFY(Strings::install(*QCoreApplication::instance(), QStringLiteral("fr")));
    }

    // Each row opens one window the way a user would, after the main window is up.
    void noEnglishLeft_data() {
        QTest::addColumn<WindowOpener>("open");
        QTest::newRow("main window, no movie")
            << WindowOpener([](KestraneCTRL&, const QString&, const QString&) {});
        QTest::newRow("main window with a movie") << WindowOpener(
            [](KestraneCTRL& controller, const QString& movie, const QString&) { load(controller, movie); });
        QTest::newRow("preferences") << WindowOpener(
            [](KestraneCTRL& controller, const QString&, const QString&) {
                trigger(controller, "actionPreferences");
            });
        QTest::newRow("about") << WindowOpener([](KestraneCTRL& controller, const QString&, const QString&) {
            trigger(controller, "actionAbout");
        });
        QTest::newRow("find movies") << WindowOpener(
            [](KestraneCTRL& controller, const QString&, const QString&) {
                controller.spotlightFromMenu();
                const auto search = controller.findChildren<SpotlightSearch*>();
                QCOMPARE(search.size(), 1);
                // The search may take up to 60 s before its window can be read.
                QTRY_VERIFY_WITH_TIMEOUT(!search.first()->isSearching(), 60000);
            });
        QTest::newRow("crop") << WindowOpener(
            [](KestraneCTRL& controller, const QString& movie, const QString&) {
                load(controller, movie);
                controller.mainWindow()->findChild<QPushButton*>(QStringLiteral("cropBTN"))->click();
                // The crop window may be its own top-level window or a dialog named CropWin inside
                // the main window.
                QTRY_VERIFY(openWindows().size() > 1 ||
                            controller.mainWindow()->findChild<QDialog*>(QStringLiteral("CropWin")));
            });
        QTest::newRow("preview") << WindowOpener(
            [](KestraneCTRL& controller, const QString& movie, const QString&) {
                load(controller, movie);
                controller.toolbar()->actionForIdentifier(MainToolbarItems::kPreview)->trigger();
                QTRY_VERIFY(openWindows().size() > 1);
            });
        QTest::newRow("open panel") << WindowOpener(
            [](KestraneCTRL& controller, const QString&, const QString&) {
                controller.openMov();
                QTRY_VERIFY(controller.mainWindow()->findChild<QDialog*>());
            });
        QTest::newRow("save panel") << WindowOpener(
            [](KestraneCTRL& controller, const QString& movie, const QString&) {
                load(controller, movie);
                controller.mainWindow()->findChild<QPushButton*>(QStringLiteral("launchButton"))->click();
                QTRY_VERIFY(controller.mainWindow()->findChild<QDialog*>());
            });
        QTest::newRow("job window, running and ended")
            << WindowOpener([](KestraneCTRL& controller, const QString& movie, const QString& folder) {
                   load(controller, movie);
                   AlertRecorder alerts;
                   // The save panel will answer with sortie.avi in the test folder, so the launch
                   // starts a real job.
                   FilePanels::queueTestAnswer(folder + QStringLiteral("/sortie.avi"));
                   controller.mainWindow()->findChild<QPushButton*>(QStringLiteral("launchButton"))->click();
                   QTRY_VERIFY_WITH_TIMEOUT(openWindows().size() > 1, 30000);
               });
        QTest::newRow("update") << WindowOpener([](KestraneCTRL& controller, const QString&, const QString&) {
            // Owned by the controller, so it goes with the controller at the end of the row.
            auto* update = new UpdateControl(&controller);
            update->startUpdate(1);
            QTRY_VERIFY(update->window() && update->window()->isVisible());
        });
        QTest::newRow("disk full notice")
            << WindowOpener([](KestraneCTRL& controller, const QString&, const QString& folder) {
                   (new DiskSpaceNotice(controller.mainWindow()))->showForPath(folder);
               });
        QTest::newRow("compatibility explanation") << WindowOpener([](KestraneCTRL& controller,
                                                                      const QString&, const QString&) {
            controller.mainWindow()->findChild<QAbstractButton*>(QStringLiteral("qtCompatibility"))->click();
            QTRY_VERIFY(controller.mainWindow()->findChild<QDialog*>());
        });
    }

    void noEnglishLeft() {
        QFETCH(WindowOpener, open);
        KestraneCTRL controller;
        controller.awakeFromNib();
        open(controller, m_movie, m_folder.path());
        // A failure inside the opener returns from the lambda only; the row stops here instead of
        // reading windows that never opened.
        if (QTest::currentTestFailed())
            return;
        QStringList english = englishIn(openWindows());
        // A job window is read again once its job has ended and it shows the outcome.
        if (QString(QTest::currentDataTag()).startsWith(QLatin1String("job window"))) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_folder.filePath(QStringLiteral("sortie.avi"))), 60000);
            QTRY_VERIFY_WITH_TIMEOUT(RunningJobs::shared().working().isEmpty(), 10000);
            english << englishIn(openWindows());
        }
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
    }

    // runCustomizeDialog does not return until its dialog closes, so the check is queued to run
    // inside its event loop. It reads the modal dialog and rejects it. If no modal widget is up by
    // then, seen stays false and the test fails.
    void toolbarCustomizing() {
        KestraneCTRL controller;
        controller.awakeFromNib();
        QStringList english;
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            seen = true;
            english = englishIn({dialog});
            static_cast<QDialog*>(dialog)->reject();
        });
        controller.toolbar()->runCustomizeDialog();
        QVERIFY(seen);
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
    }

private:
    bool isEnglish(const QString& text) const {
        // A text is English when any pattern of the table matches it as a whole.
        return std::any_of(m_english.cbegin(), m_english.cend(), [&text](const QRegularExpression& pattern) {
            return pattern.match(text).hasMatch();
        });
    }

    // Each finding names its place, and a text repeated in several windows or passes is reported
    // once.
    QStringList englishIn(const QList<QWidget*>& windows) const {
        QStringList found;
        for (QWidget* window : windows)
            for (const ShownText& shown : textsOf(window))
                if (isEnglish(shown.text))
                    found << QStringLiteral("%1: “%2”").arg(shown.where, shown.text);
        found.removeDuplicates();
        return found;
    }

    // Filled once in initTestCase and read by every row.
    QList<QRegularExpression> m_english;
    QTemporaryDir m_folder;
    QString m_movie;
    // Parented to the test object, so it lives for the whole case.
    LocalHttpServer* m_server = nullptr;
};

QTEST_MAIN(TestFrenchWindows)
#include "tst_frenchwindows.moc"
