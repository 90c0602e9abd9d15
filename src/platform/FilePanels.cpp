#include "platform/FilePanels.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QTimer>

namespace FilePanels {
namespace {

struct TestState {
    bool enabled = false;
    QStringList answers;
    QList<PanelSpec> shown;
};

TestState& testState() {
    static TestState state;
    return state;
}

QString takeTestAnswer(const PanelSpec& request) {
    TestState& state = testState();
    state.shown.append(request);
    return state.answers.isEmpty() ? QString() : state.answers.takeFirst();
}

void beginSheet(QWidget* window, const PanelSpec& request, QFileDialog::AcceptMode mode, EndHandler handler) {
    if (testState().enabled) {
        // Answered once the call has returned, as a panel is, and never once its window has gone.
        const QString answer = takeTestAnswer(request);
        QObject* context = window ? static_cast<QObject*>(window) : QCoreApplication::instance();
        QTimer::singleShot(0, context, [handler = std::move(handler), answer] { handler(answer); });
        return;
    }
    auto* dialog = new QFileDialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmsOverwrite);
    if (!request.nameFilters.isEmpty())
        dialog->setNameFilters(request.nameFilters);
    if (!request.directory.isEmpty())
        dialog->setDirectory(request.directory);
    if (!request.proposedFileName.isEmpty())
        dialog->selectFile(request.proposedFileName);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(dialog, &QFileDialog::finished, dialog,
                     [dialog, handler = std::move(handler)](int result) {
                         const QStringList files = dialog->selectedFiles();
                         handler(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
                     });
    dialog->open();
}

} // namespace

void beginOpenSheet(QWidget* window, const PanelSpec& request, EndHandler handler) {
    beginSheet(window, request, QFileDialog::AcceptOpen, std::move(handler));
}

void beginSaveSheet(QWidget* window, const PanelSpec& request, EndHandler handler) {
    beginSheet(window, request, QFileDialog::AcceptSave, std::move(handler));
}

QString runModalSave(const PanelSpec& request) {
    if (testState().enabled)
        return takeTestAnswer(request);
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLabelText(QFileDialog::Accept, request.prompt);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmsOverwrite);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (!request.proposedFileName.isEmpty())
        dialog.selectFile(request.proposedFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void queueTestAnswer(const QString& path) {
    testState().answers.append(path);
}

bool hasQueuedTestAnswers() {
    return !testState().answers.isEmpty();
}

QList<PanelSpec> takeShownPanels() {
    return std::exchange(testState().shown, {});
}

void setTestMode(bool enabled) {
    testState().enabled = enabled;
    testState().answers.clear();
    testState().shown.clear();
}

} // namespace FilePanels
