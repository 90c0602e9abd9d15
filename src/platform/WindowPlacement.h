#pragma once

class QWidget;

namespace WindowPlacement {

// Sizes the window to its contents, centres it on its screen, shows it in front and gives it the keyboard.
void centreAndBringToFront(QWidget* window);

} // namespace WindowPlacement
