/*
 * Routes every alert either to a test responder or to a QMessageBox built by makeBox. It reduces
 * the answer to 1 for the default button and 0 for anything else. runModal blocks on exec() and
 * answers at once, while beginSheet opens the box and answers later through its handler. The
 * responder and the beep count live in function-local statics shared by all calls.
 */
#include "platform/Alerts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace Alerts {
namespace {

Responder& testResponder() {
    // Empty until setTestResponder installs one; an empty std::function tests false, so real
    // dialogs are shown.
    static Responder responder;
    return responder;
}

int& beeps() {
    static int count = 0;
    return count;
}

// The accept button is handed back through defaultButton so callers can compare it with the
// clicked one; without an alternate text the box has a single button.
QMessageBox* makeBox(QWidget* parent, const AlertSpec& request, QPushButton** defaultButton) {
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(request.critical ? QMessageBox::Critical : QMessageBox::Information);
    box->setText(request.message);
    box->setInformativeText(request.informative);
    *defaultButton = box->addButton(request.defaultButton, QMessageBox::AcceptRole);
    if (!request.alternateButton.isEmpty())
        box->addButton(request.alternateButton, QMessageBox::RejectRole);
    box->setDefaultButton(*defaultButton);
    return box;
}

} // namespace

int runModal(const AlertSpec& request) {
    if (testResponder())
        return testResponder()(request);
    QPushButton* defaultButton = nullptr;
    QMessageBox* box = makeBox(nullptr, request, &defaultButton);
    // exec() deletes a delete-on-close dialog before returning, so the flag is cleared here to
    // keep clickedButton() readable, and the box is deleted by hand.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->exec();
    const int code = box->clickedButton() == defaultButton ? 1 : 0;
    delete box;
    return code;
}

void beginSheet(QWidget* window, const AlertSpec& request, EndHandler handler) {
    if (testResponder()) {
        // A sheet never answers before the call that showed it has returned, nor once its window has gone.
        const int code = testResponder()(request);
        QObject* context = window ? static_cast<QObject*>(window) : QCoreApplication::instance();
        QTimer::singleShot(0, context, [handler = std::move(handler), code] {
            if (handler)
                handler(code);
        });
        return;
    }
    QPushButton* defaultButton = nullptr;
    QMessageBox* box = makeBox(window, request, &defaultButton);
    box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    // The box stays delete-on-close and frees itself after closing; the handler reads the clicked
    // button when finished is emitted.
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, defaultButton, handler = std::move(handler)](int) {
                         if (handler)
                             handler(box->clickedButton() == defaultButton ? 1 : 0);
                     });
    box->open();
}

void beep() {
    ++beeps();
    QApplication::beep();
}

void setTestResponder(Responder responder) {
    testResponder() = std::move(responder);
}

int beepCount() {
    return beeps();
}

} // namespace Alerts
