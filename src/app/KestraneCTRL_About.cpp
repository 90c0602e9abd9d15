// The about box with its gliding credits, the user manual and the two donation pages.
#include "app/KestraneCTRL.h"
#include "platform/Alerts.h"
#include "platform/DesktopHandlers.h"
#include "platform/DockIcon.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"
#include "ui/DonationLinks.h"
#include "ui/URLMutableAttributedString.h"
#include "ui/URLTextView.h"
#include "ui/WhiteView.h"
#include "ui/WindowKeyWatcher.h"
#include "ui/WindowKeys.h"
#include "ui_About.h"
#include "ui_MainWindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QUrl>

namespace {

// Seconds on a clock that never jumps, unlike the wall clock.
double monotonicSeconds() {
    // The timer is started once, on the first call, so every reading is measured from that moment.
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    // Nanoseconds become seconds: 1,500,000,000 ns gives 1.5.
    return double(clock.nsecsElapsed()) / 1e9;
}

// Hands `url` to the desktop's application for `mimeType`. Without one, the user is told what to install.
void openOutside(QWidget* window, const QUrl& url, const QString& mimeType, const char* messageKey,
                 const QString& informative) {
    // When the desktop has a handler that takes the URL, nothing more is needed.
    if (DesktopHandlers::open(url, mimeType))
        return;
    // The dock icon shows the alert image while the sheet is up, and is updated again once it is
    // answered.
    DockIcon::updateDockIconWithImage(QStringLiteral("alert"));
    AlertSpec alert;
    alert.message = Strings::text(messageKey);
    alert.informative = informative;
    Alerts::beginSheet(window, alert, [](int) { DockIcon::updateDockIconWithImage(); });
}

void openDonationPage(QWidget* window, const QString& currency) {
    // The link text is parsed strictly. The informative text includes the page's address, so the
    // user can still open it by hand.
    const QUrl page(donationLinkText(currency), QUrl::StrictMode);
    openOutside(window, page, QStringLiteral("x-scheme-handler/https"), "HelperApps3",
                Strings::text("HelperApps4").arg(page.toString()));
}

} // namespace

void KestraneCTRL::bindAboutCommands() {
    // The window is parented to the main window and is destroyed with it.
    auto* window = new WhiteView(main);
    Ui::About form;
    form.setupUi(window);
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window is fixed at its designed size.
    window->setFixedSize(window->size());
    const QImage logo = ResourcesDir::image(QStringLiteral("Kestrane"));
    // Without a logo image, the label keeps whatever the form gave it.
    if (!logo.isNull())
        form.aboutLogo->setPixmap(
            QPixmap::fromImage(logo.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // The credits inserted below are not recorded for undo.
    form.aboutView->document()->setUndoRedoEnabled(false);
    WindowKeys::closeOnEscape(window);
    aboutWin = window;
    aboutView = form.aboutView;
    aboutVersion = form.aboutVersion;

    // This is the default clock; tests replace it through `setAboutClock`.
    aboutClock = monotonicSeconds;
    scrollTimer = new QTimer(this);
    scrollTimer->setObjectName(QStringLiteral("scrollTimer"));
    scrollTimer->setInterval(CreditsScroller::frameIntervalMs);
    connect(scrollTimer, &QTimer::timeout, this, &KestraneCTRL::scrollCredits);
    // The glide runs only while the about window is the key window. The timer starts when the
    // window becomes key and stops when it resigns, so the credits do not move behind other
    // windows.
    WindowKeyWatcher* keyWatcher = WindowKeyWatcher::watch(aboutWin);
    connect(keyWatcher, &WindowKeyWatcher::becameKey, this, &KestraneCTRL::windowDidBecomeKey);
    connect(keyWatcher, &WindowKeyWatcher::resignedKey, this, &KestraneCTRL::windowDidResignKey);

    connect(m_ui->actionAbout, &QAction::triggered, this, &KestraneCTRL::affAboutBox);
    connect(m_ui->actionHelp, &QAction::triggered, this, &KestraneCTRL::helpMe);
    connect(m_ui->actionDonateEuro, &QAction::triggered, this, &KestraneCTRL::donateEuro);
    connect(m_ui->actionDonateDollar, &QAction::triggered, this, &KestraneCTRL::donateDollar);
}

void KestraneCTRL::loadCredits() {
    aboutView->setAcceptRichText(true);
    // The credits file's name comes from the translated strings, so each language can point at its
    // own file.
    const QString path = ResourcesDir::path(Strings::text("KestraneCTRL35"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Kestrane: no credits in the about box, %s cannot be read: %s", qPrintable(path),
                 qPrintable(file.errorString()));
        return;
    }
    // Any byte that is not valid UTF-8 leaves the box without credits, rather than showing misread
    // text.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString html = utf8(file.readAll());
    if (utf8.hasError()) {
        qWarning("Kestrane: no credits in the about box, %s is not UTF-8 text", qPrintable(path));
        return;
    }
    QTextDocument text;
    text.setHtml(html);
    // Addresses found in the credits are marked as links in blue.
    detectURLs(text, QColor(0, 0, 255));
    QTextCursor end(aboutView->document());
    end.movePosition(QTextCursor::End);
    // The credits go after whatever text the form's view already holds.
    end.insertFragment(QTextDocumentFragment(&text));
    // A text view keeps its insertion point in sight: left at the end, it would pull the credits down.
    aboutView->moveCursor(QTextCursor::Start);
}

void KestraneCTRL::affAboutBox() {
    // The character count, not the height of the laid-out text, is where the glide turns back.
    credits.open(aboutView->document()->characterCount() - 1, aboutClock());
    // Each opening starts from the top-left of the text.
    aboutView->horizontalScrollBar()->setValue(0);
    aboutView->verticalScrollBar()->setValue(0);
    aboutVersion->setText(Strings::text("KestraneCTRL36").arg(QStringLiteral(KESTRANE_VERSION)));
    // With no screen known, the window keeps its current position. Otherwise it is centred on the
    // main window's screen, in the space the desktop leaves free.
    if (const QScreen* screen = main->screen()) {
        QRect frame = aboutWin->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        aboutWin->move(frame.topLeft());
    }
    aboutWin->show();
    aboutWin->raise();
    aboutWin->activateWindow();
}

void KestraneCTRL::windowDidBecomeKey() {
    scrollTimer->start();
}

void KestraneCTRL::windowDidResignKey() {
    scrollTimer->stop();
}

void KestraneCTRL::scrollCredits() {
    // `Stay` means no move is due on this tick. Any other move carries a position to scroll to.
    const CreditsScroller::Move move = credits.fire(aboutClock());
    if (move.kind == CreditsScroller::Move::Stay)
        return;
    // Past the end of the text the scroll bar stops at its maximum: the view rests at the bottom.
    aboutView->horizontalScrollBar()->setValue(0);
    // The scroller's position is rounded to a whole pixel for the scroll bar.
    aboutView->verticalScrollBar()->setValue(qRound(move.position));
}

void KestraneCTRL::helpMe() {
    const QString manual = ResourcesDir::path(QStringLiteral("manuel.pdf"));
    // A missing manual gets only a warning and a beep, with no alert.
    if (!QFileInfo(manual).isFile()) {
        qWarning("Kestrane: the user manual %s is missing", qPrintable(manual));
        Alerts::beep();
        return;
    }
    // The manual goes to the desktop's PDF viewer. Without one, the user is told what to install,
    // with the manual's path.
    openOutside(main, QUrl::fromLocalFile(manual), QStringLiteral("application/pdf"), "HelperApps1",
                Strings::text("HelperApps2").arg(manual));
}

void KestraneCTRL::donateEuro() {
    // The currency code selects which donation link is opened.
    openDonationPage(main, QStringLiteral("EUR"));
}

void KestraneCTRL::donateDollar() {
    openDonationPage(main, QStringLiteral("USD"));
}
