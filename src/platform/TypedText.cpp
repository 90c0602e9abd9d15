#include "platform/TypedText.h"

#include <QLineEdit>

namespace TypedText {

void onCommit(QLineEdit* field, QObject* context, std::function<void()> commit) {
    // The modified flag is set by the user's edits only, and cleared by setText.
    QObject::connect(field, &QLineEdit::editingFinished, context, [field, commit = std::move(commit)] {
        if (!field->isModified())
            return;
        field->setModified(false);
        commit();
    });
}

} // namespace TypedText
