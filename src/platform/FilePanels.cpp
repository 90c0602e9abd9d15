/*
 * Shows Qt file dialogs for opening one or several files, choosing a folder and saving, each set
 * up from a PanelSpec. The begin functions all go through beginSheet, which opens a self-deleting
 * dialog and hands its handler the selected paths, or none on cancel. The single-path variants
 * wrap their handler so it receives the first path or an empty string. In test mode no dialog is
 * built: each request is recorded and answered from a queue of prepared answers in order. The mode
 * is checked at each call, so setTestMode must come before the panels it should answer.
 */
#include "platform/FilePanels.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QTimer>

namespace FilePanels {
namespace {

// Process-wide test state: whether panels are answered from the queue, the queued answers oldest
// first, and the requests seen in test mode since they were last taken.
struct TestState {
    bool enabled = false;
    QList<QStringList> answers;
    QList<PanelSpec> shown;
};

TestState& testState() {
    static TestState state;
    return state;
}

QStringList takeTestAnswers(const PanelSpec& request) {
    TestState& state = testState();
    state.shown.append(request);
    // An empty queue answers as a cancel would.
    return state.answers.isEmpty() ? QStringList() : state.answers.takeFirst();
}

QString takeTestAnswer(const PanelSpec& request) {
    const QStringList answers = takeTestAnswers(request);
    return answers.isEmpty() ? QString() : answers.first();
}

using FilesHandler = std::function<void(const QStringList& paths)>;

void beginSheet(QWidget* window, const PanelSpec& request, QFileDialog::FileMode fileMode,
                QFileDialog::AcceptMode mode, FilesHandler handler) {
    if (testState().enabled) {
        // Answered once the call has returned, as a panel is, and never once its window has gone.
        const QStringList answers = takeTestAnswers(request);
        // Qt drops a single-shot timer whose context object is destroyed, so a handler tied to a
        // closed window never runs; with no window, the application object is the context.
        QObject* context = window ? static_cast<QObject*>(window) : QCoreApplication::instance();
        QTimer::singleShot(0, context, [handler = std::move(handler), answers] { handler(answers); });
        return;
    }
    auto* dialog = new QFileDialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(fileMode);
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    // The Qt option is the inverse: confirmsOverwrite false sets DontConfirmOverwrite.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmsOverwrite);
    if (!request.nameFilters.isEmpty())
        dialog->setNameFilters(request.nameFilters);
    if (!request.directory.isEmpty())
        dialog->setDirectory(request.directory);
    if (!request.proposedFileName.isEmpty())
        dialog->selectFile(request.proposedFileName);
    // Window-modal blocks only the parent window; with no parent, the dialog blocks the whole
    // application.
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    // The dialog is the connection's context, so the handler lives as long as it; WA_DeleteOnClose
    // frees the dialog once it has finished.
    QObject::connect(dialog, &QFileDialog::finished, dialog,
                     [dialog, handler = std::move(handler)](int result) {
                         handler(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
                     });
    dialog->open();
}

FilesHandler firstFileTo(EndHandler handler) {
    return [handler = std::move(handler)](const QStringList& paths) {
        handler(paths.isEmpty() ? QString() : paths.first());
    };
}

} // namespace

void beginOpenSheet(QWidget* window, const PanelSpec& request, EndHandler handler) {
    beginSheet(window, request, QFileDialog::ExistingFile, QFileDialog::AcceptOpen,
               firstFileTo(std::move(handler)));
}

void beginOpenFilesSheet(QWidget* window, const PanelSpec& request, FilesHandler handler) {
    beginSheet(window, request, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen, std::move(handler));
}

void beginFolderSheet(QWidget* window, const PanelSpec& request, EndHandler handler) {
    beginSheet(window, request, QFileDialog::Directory, QFileDialog::AcceptOpen,
               firstFileTo(std::move(handler)));
}

void beginSaveSheet(QWidget* window, const PanelSpec& request, EndHandler handler) {
    beginSheet(window, request, QFileDialog::AnyFile, QFileDialog::AcceptSave,
               firstFileTo(std::move(handler)));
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
    // exec runs a local event loop until the dialog closes; a cancel or an empty selection gives
    // an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void queueTestAnswer(const QString& path) {
    // An empty path queues an empty list, which a single-file handler receives as an empty string,
    // i.e. a cancel.
    testState().answers.append(path.isEmpty() ? QStringList() : QStringList{path});
}

void queueTestAnswer(const QStringList& paths) {
    testState().answers.append(paths);
}

bool hasQueuedTestAnswers() {
    return !testState().answers.isEmpty();
}

QList<PanelSpec> takeShownPanels() {
    // Hands over the recorded requests and leaves the record empty, so each call sees only the
    // panels opened since the previous one.
    return std::exchange(testState().shown, {});
}

// Switching modes drops leftover answers and records, so one test's queue never answers the next.
void setTestMode(bool enabled) {
    testState().enabled = enabled;
    testState().answers.clear();
    testState().shown.clear();
}

} // namespace FilePanels
