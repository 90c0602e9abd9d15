#pragma once

class QString;
class QWidget;

namespace WindowPlacement {

// Sizes the window to its contents, centres it on its screen, shows it in front and gives it the keyboard.
void centreAndBringToFront(QWidget* window);

// A window that keeps its place and size across runs: they are stored in the user defaults under `key`
// whenever it is moved, resized or closed. Shows it in front where it last was, or centred the first time;
// a place on a screen that is gone is not restored.
void showWhereItWas(QWidget* window, const QString& key);
// Stores the window's place and size now (showWhereItWas keeps them stored from then on).
void rememberPlace(const QWidget* window, const QString& key);

} // namespace WindowPlacement
