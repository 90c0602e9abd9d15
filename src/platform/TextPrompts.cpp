/*
 * Shows a one-line text question either as a QInputDialog or, in test mode, answers it from a
 * queue without showing anything. In both paths the handler runs later from the event loop, with
 * the typed text or a null string. Test mode keeps its queued answers and the requests it has seen
 * in one function-local static, and setTestMode resets all of it.
 */
#include "platform/TextPrompts.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QTimer>

namespace TextPrompts {
namespace {

struct TestState {
    bool enabled = false;
    QStringList answers;
    QList<PromptSpec> shown;
};

TestState& testState() {
    static TestState state;
    return state;
}

} // namespace

void beginSheet(QWidget* window, const PromptSpec& request, EndHandler handler) {
    TestState& state = testState();
    if (state.enabled) {
        // Answered once the call has returned, as a sheet is, and never once its window has gone.
        state.shown.append(request);
        // An empty queue gives a null QString, which counts as a cancel, so a prompt the test did
        // not plan for is cancelled rather than left hanging.
        const QString answer = state.answers.isEmpty() ? QString() : state.answers.takeFirst();
        QObject* context = window ? static_cast<QObject*>(window) : QCoreApplication::instance();
        QTimer::singleShot(0, context, [handler = std::move(handler), answer] { handler(answer); });
        return;
    }
    auto* dialog = new QInputDialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(request.title);
    dialog->setLabelText(request.label);
    dialog->setTextValue(request.text);
    // With no parent window there is no window to attach the question to, so the dialog blocks the
    // whole application instead.
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(dialog, &QInputDialog::finished, dialog,
                     [dialog, handler = std::move(handler)](int result) {
                         // Any result other than Accepted (Cancel, Escape, closing the dialog)
                         // reaches the handler as a null string.
                         handler(result == QDialog::Accepted ? dialog->textValue() : QString());
                     });
    dialog->open();
}

// Switching the mode either way also drops queued answers and recorded prompts, so one test's
// leftovers never answer or confuse the next.
void setTestMode(bool enabled) {
    testState().enabled = enabled;
    testState().answers.clear();
    testState().shown.clear();
}

void queueTestAnswer(const QString& answer) {
    testState().answers.append(answer);
}

QList<PromptSpec> takeShownPrompts() {
    return std::exchange(testState().shown, {});
}

} // namespace TextPrompts
