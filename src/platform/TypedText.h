#pragma once

#include <functional>

class QLineEdit;
class QObject;

namespace TypedText {

// Calls `commit` when the user has finished typing in `field` (Return, or the focus leaving it) and has
// changed its text. editingFinished alone also comes when focus merely passes through a field whose text the
// program wrote: Tab through a form would then recompute or store what nobody changed.
void onCommit(QLineEdit* field, QObject* context, std::function<void()> commit);

} // namespace TypedText
