#pragma once

#include <QHash>
#include <QStringList>
#include <QToolBar>

class QAction;

// What a customisable toolbar asks of its owner.
class ToolbarDelegate {
public:
    virtual ~ToolbarDelegate() = default;
    virtual QStringList toolbarAllowedItemIdentifiers() const = 0;
    virtual QStringList toolbarDefaultItemIdentifiers() const = 0;
    // A new action for one of the owner's own identifiers (the standard space and separator are handled here).
    virtual QAction* toolbarItemForItemIdentifier(const QString& identifier, QObject* parent) = 0;
    virtual bool validateToolbarItem(const QString& identifier) const = 0;
};

// A toolbar whose items the user may choose and order (from its context menu); the choice is stored in the
// defaults under the toolbar's identifier and restored at the next start.
class CustomToolbar final : public QToolBar {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomToolbar)

public:
    CustomToolbar(const QString& identifier, ToolbarDelegate* delegate, QWidget* parent = nullptr);

    QString identifier() const { return m_identifier; }
    QStringList itemIdentifiers() const { return m_items; }
    // Shows these items and stores the choice.
    void setItemIdentifiers(const QStringList& identifiers);
    // Asks the delegate again which items can be used now.
    void validateVisibleItems();
    // The action shown for an identifier, when it is on the toolbar.
    QAction* actionForIdentifier(const QString& identifier) const;

    void runCustomizeDialog();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void rebuild();

    QString m_identifier;
    ToolbarDelegate* m_delegate;
    QStringList m_items;
    QHash<QString, QAction*> m_actions;
};
