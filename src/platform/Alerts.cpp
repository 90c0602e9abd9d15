#include "platform/Alerts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace Alerts {
namespace {

Responder& testResponder() {
    static Responder responder;
    return responder;
}

int& beeps() {
    static int count = 0;
    return count;
}

QMessageBox* makeBox(QWidget* parent, const AlertSpec& spec, QPushButton** defaultButton) {
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(spec.critical ? QMessageBox::Critical : QMessageBox::Information);
    box->setText(spec.message);
    box->setInformativeText(spec.informative);
    *defaultButton = box->addButton(spec.defaultButton, QMessageBox::AcceptRole);
    if (!spec.alternateButton.isEmpty())
        box->addButton(spec.alternateButton, QMessageBox::RejectRole);
    box->setDefaultButton(*defaultButton);
    return box;
}

} // namespace

int runModal(const AlertSpec& spec) {
    if (testResponder())
        return testResponder()(spec);
    QPushButton* defaultButton = nullptr;
    QMessageBox* box = makeBox(nullptr, spec, &defaultButton);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->exec();
    const int code = box->clickedButton() == defaultButton ? 1 : 0;
    delete box;
    return code;
}

void beginSheet(QWidget* window, const AlertSpec& spec, EndHandler handler) {
    if (testResponder()) {
        // A sheet never answers before the call that showed it has returned.
        const int code = testResponder()(spec);
        QTimer::singleShot(0, [handler = std::move(handler), code] {
            if (handler)
                handler(code);
        });
        return;
    }
    QPushButton* defaultButton = nullptr;
    QMessageBox* box = makeBox(window, spec, &defaultButton);
    box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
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

void setTestResponder(Responder responder) { testResponder() = std::move(responder); }

int beepCount() { return beeps(); }

} // namespace Alerts
