#pragma once

#include <QString>

#include <functional>

class QWidget;

struct AlertSpec {
    QString message;
    QString informative;
    QString defaultButton = QStringLiteral("OK");
    QString alternateButton; // empty: a single button
    bool critical = false;
};

// Every alert of the application goes through here: sheets (window-modal, answered later through a
// handler) and application-modal alerts (answered before the call returns). Return code 1 is the default
// button, 0 the alternate one. Tests install a responder that answers instead of a person.
namespace Alerts {

using EndHandler = std::function<void(int returnCode)>;

int runModal(const AlertSpec& request);
void beginSheet(QWidget* window, const AlertSpec& request, EndHandler handler = {});
void beep();

using Responder = std::function<int(const AlertSpec&)>;
void setTestResponder(Responder responder);
int beepCount();

} // namespace Alerts
