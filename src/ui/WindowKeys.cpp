#include "ui/WindowKeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace {

// A key a control of the window ignored travels up to the window, where this filter sees it.
class ReturnPresser final : public QObject {
public:
    ReturnPresser(QWidget* window, QAbstractButton* button)
        : QObject(window)
        , m_window(window)
        , m_button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || modifiers != Qt::NoModifier)
            return false;
        if (!m_button || !m_button->isEnabled() || !m_button->isVisible())
            return false;
        m_button->click();
        return true;
    }

private:
    QWidget* m_window;
    QPointer<QAbstractButton> m_button;
};

} // namespace

namespace WindowKeys {

void closeOnEscape(QWidget* window) {
    // Escape and Ctrl+W whatever the desktop's key scheme says, and whatever else it says closes a window.
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& key :
         QKeySequence::keyBindings(QKeySequence::Cancel) + QKeySequence::keyBindings(QKeySequence::Close)) {
        if (!keys.contains(key))
            keys << key;
    }
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
}

void pressOnReturn(QWidget* window, QAbstractButton* button) {
    window->installEventFilter(new ReturnPresser(window, button));
}

} // namespace WindowKeys
