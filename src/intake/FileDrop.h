#pragma once

class QDragEnterEvent;
class QDropEvent;
class QWidget;

// What the two drop targets of the main window share: files only, never a drag from the target itself,
// and a drop that hands its files to whoever observes "newFileOpen" (the first as "path", all of them
// as "paths", see DroppedPaths).
namespace FileDrop {

void dragEnter(QWidget* target, QDragEnterEvent* event);
void drop(QWidget* target, QDropEvent* event);

} // namespace FileDrop
