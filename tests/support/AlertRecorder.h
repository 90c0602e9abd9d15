#pragma once

#include "platform/Alerts.h"
#include "platform/FilePanels.h"
#include "platform/TextPrompts.h"

#include <QList>

// Answers the application's alerts in place of a person and keeps what they said. Answers are taken from
// the queue in order; when it is empty, the default button is chosen. File panels are answered the same
// way through FilePanels' queue, and typed answers through TextPrompts' queue. One recorder at a time.
class AlertRecorder final {
public:
    AlertRecorder() {
        Alerts::setTestResponder([this](const AlertSpec& request) {
            shown.append(request);
            return answers.isEmpty() ? 1 : answers.takeFirst();
        });
        FilePanels::setTestMode(true);
        TextPrompts::setTestMode(true);
    }
    ~AlertRecorder() {
        Alerts::setTestResponder({});
        FilePanels::setTestMode(false);
        TextPrompts::setTestMode(false);
    }
    AlertRecorder(const AlertRecorder&) = delete;
    AlertRecorder& operator=(const AlertRecorder&) = delete;

    QList<AlertSpec> shown;
    QList<int> answers;
};
