#pragma once

class QAbstractButton;
class QWidget;

// The keys a Linux desktop user expects of a window.
namespace WindowKeys {

// Escape and the desktop's Close keys (Ctrl+W) close `window`, as its close button does.
void closeOnEscape(QWidget* window);

// Return and Enter that no control of `window` has used press `button`: a field first takes what was typed
// in it (its editingFinished runs), then the button is pressed, once.
void pressOnReturn(QWidget* window, QAbstractButton* button);

} // namespace WindowKeys
