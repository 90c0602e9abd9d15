#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// A one-line question as a sheet ("Name of the preset:"), answered later through a handler with the text
// typed, or a null string when cancelled. Tests queue the answers a person would type.
namespace TextPrompts {

struct PromptSpec {
    QString title;
    QString label;
    QString text; // the text the field starts with
};

using EndHandler = std::function<void(const QString& answer)>;

void beginSheet(QWidget* window, const PromptSpec& request, EndHandler handler);

// Test hooks: the next prompts are answered with these texts, in order (a null QString cancels); the
// requests they were shown with are kept for inspection.
void setTestMode(bool enabled);
void queueTestAnswer(const QString& answer);
QList<PromptSpec> takeShownPrompts();

} // namespace TextPrompts
