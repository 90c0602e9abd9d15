/*
 * Keeps the toolbar's list of item identifiers, rebuilds the actions from it through the delegate,
 * and stores every change in Defaults under the toolbar's identifier. The constructor restores the
 * stored list, and rebuild creates the actions and then asks the delegate which are enabled. The
 * context menu opens the customise dialog, whose result goes through setItemIdentifiers.
 */
#include "platform/CustomToolbar.h"

#include "platform/Defaults.h"
#include "platform/Strings.h"
#include "platform/ToolbarCustomizeDialog.h"
#include "platform/ToolbarItemIds.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

CustomToolbar::CustomToolbar(const QString& identifier, ToolbarDelegate* delegate, QWidget* parent)
    : QToolBar(parent)
    , m_identifier(identifier)
    , m_delegate(delegate) {
    setObjectName(identifier);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(32, 32));
    setContextMenuPolicy(Qt::DefaultContextMenu);

    const QStringList allowed = m_delegate->toolbarAllowedItemIdentifiers();
    // Stored identifiers the delegate no longer allows are dropped. A stored key, even one left
    // empty, wins over the delegate's defaults, which are used only when nothing was ever stored.
    QStringList stored = Defaults::shared().value(identifier).toStringList();
    stored.removeIf([&allowed](const QString& item) { return !allowed.contains(item); });
    m_items = Defaults::shared().has(identifier) ? stored : m_delegate->toolbarDefaultItemIdentifiers();
    rebuild();
}

void CustomToolbar::setItemIdentifiers(const QStringList& identifiers) {
    m_items = identifiers;
    Defaults::shared().setValue(m_identifier, identifiers);
    rebuild();
}

void CustomToolbar::rebuild() {
    // The delegate's actions were created with this toolbar as parent and are deleted here before
    // new ones are made.
    clear();
    qDeleteAll(m_actions);
    m_actions.clear();
    for (const QString& item : std::as_const(m_items)) {
        if (item == ToolbarItemIds::kSeparator) {
            addSeparator();
        } else if (item == ToolbarItemIds::kFlexibleSpace) {
            auto* space = new QWidget(this);
            space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            addWidget(space);
        } else if (!m_actions.contains(item)) {
            QAction* action = m_delegate->toolbarItemForItemIdentifier(item, this);
            action->setObjectName(item);
            m_actions.insert(item, action);
            addAction(action);
        }
    }
    validateVisibleItems();
}

void CustomToolbar::validateVisibleItems() {
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        it.value()->setEnabled(m_delegate->validateToolbarItem(it.key()));
}

QAction* CustomToolbar::actionForIdentifier(const QString& identifier) const {
    return m_actions.value(identifier, nullptr);
}

void CustomToolbar::runCustomizeDialog() {
    // A throwaway unparented action is made only to read its label and is deleted at once; an
    // action without text is labelled by its identifier.
    const auto labelFor = [this](const QString& identifier) {
        QAction* probe = m_delegate->toolbarItemForItemIdentifier(identifier, nullptr);
        const QString label = probe->text().isEmpty() ? identifier : probe->text();
        delete probe;
        return label;
    };
    ToolbarCustomizeDialog dialog(m_delegate->toolbarAllowedItemIdentifiers(),
                                  m_delegate->toolbarDefaultItemIdentifiers(), m_items, labelFor, this);
    if (dialog.exec() == QDialog::Accepted)
        setItemIdentifiers(dialog.chosenItems());
}

void CustomToolbar::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(Strings::text("Toolbar1"), this, &CustomToolbar::runCustomizeDialog);
    menu.exec(event->globalPos());
}
