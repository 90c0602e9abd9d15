// Quitting: File ▸ Quit asks first while conversions run, then stops them as their stop buttons do and
// ends the program once their clean-up is done. The main window closed while jobs run only hides: the
// program ends when its last window and its last job are gone.
#include "app/KestraneCTRL.h"
#include "app/QuitQuestion.h"
#include "pipeline/EncodingProcess.h"
#include "pipeline/RunningJobs.h"
#include "platform/Alerts.h"
#include "platform/InstanceChannel.h"
#include "queue/QueueRunner.h"
#include "ui_MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>

void KestraneCTRL::bindQuitCommands() {
    connect(m_ui->actionQuit, &QAction::triggered, this, &KestraneCTRL::quitApplication);
    connect(&RunningJobs::shared(), &RunningJobs::changed, this, [this] {
        quitOnceJobsHaveStopped();
        endWhenNothingIsLeft();
    });
}

void KestraneCTRL::quitApplication() {
    if (quitting)
        return;
    const QList<EncodingProcess*> working = RunningJobs::shared().working();
    if (!working.isEmpty()) {
        QStringList sources;
        for (const EncodingProcess* job : working)
            sources << job->sourceName();
        const QuitQuestion::Words words = QuitQuestion::question(sources);
        AlertSpec question;
        question.message = words.message;
        question.informative = words.informative;
        question.defaultButton = words.quitButton;
        question.alternateButton = words.cancelButton;
        if (Alerts::runModal(question) != 1)
            return;
    }
    quitting = true;
    // The queue's file keeps its running jobs as running: the next start runs them again.
    if (m_queue)
        m_queue->keepFileForNextStart();
    // A movie opened from now on would be handed to a Kestrane about to end: the next start takes it instead.
    delete instanceServer;
    instanceServer = nullptr;
    // Jobs that ended while the question was up are not stopped again.
    for (EncodingProcess* job : RunningJobs::shared().working())
        job->stopForQuit();
    quitOnceJobsHaveStopped();
}

void KestraneCTRL::quitOnceJobsHaveStopped() {
    if (quitting && RunningJobs::shared().working().isEmpty())
        QCoreApplication::quit();
}

void KestraneCTRL::endWhenNothingIsLeft() {
    // Qt ends the program when its last window is closed; a job window hides at the end of its job instead,
    // which would leave a program without windows running behind a main window the user has closed.
    if (quitting || main->isVisible() || !RunningJobs::shared().jobs().isEmpty())
        return;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        const bool ownWindow = window->windowType() == Qt::Window || window->windowType() == Qt::Dialog;
        if (ownWindow && window->isVisible() && !window->parentWidget())
            return;
    }
    QCoreApplication::quit();
}
